# What every drive script needs, sourced after `set -euo pipefail` with the binary folder as $1:
# a private work folder and home, a private X server, the program started in a folder, and
# waiting for windows, keys, pixels.
#   bin      the folder holding glyphary and glyphary-cli
#   work     a private folder, removed at exit with everything started here
bin=$(cd "$1" && pwd)
work=$(mktemp -d)
app=""
xserver=""
drive_cleanup() {
  [ -z "$app" ] || kill "$app" 2>/dev/null || true
  [ -z "$xserver" ] || kill "$xserver" 2>/dev/null || true
  rm -rf "$work"
}
trap drive_cleanup EXIT
# TMPDIR keeps the single-instance socket and temporary files private to this run.
export GLYPHARY_HOME="$work/home" XDG_RUNTIME_DIR="$work/run" TMPDIR="$work" XDG_DATA_HOME="$work/data"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

fail() { echo "$1" >&2; exit 1; }

start_x() {  # a private X server on a free display
  display=:$((RANDOM % 400 + 200))
  Xvfb "$display" -screen 0 1280x900x24 >/dev/null 2>&1 &
  xserver=$!
  export DISPLAY=$display
  sleep 1
}

start_program() {  # start_program FOLDER [ARG...]: runs the program there and waits for its window
  local folder=$1
  shift
  (cd "$folder" && exec "$bin/glyphary" "$@") &
  app=$!
  wait_title "^晶墨 4.0 -- "
  window=$(xdotool search --onlyvisible --name "^晶墨 4.0 -- " | head -1)
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
  sleep 0.5
}

wait_title() {  # waits until a shown window carries this title
  for _ in $(seq 300); do  # half a minute: a loaded machine is slow
    if xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; then return 0; fi
    sleep 0.1
  done
  fail "no window titled '$1'"
}
wait_gone() {  # waits until no shown window carries this title
  for _ in $(seq 300); do  # half a minute: a loaded machine is slow
    if ! xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; then return 0; fi
    sleep 0.1
  done
  fail "the window titled '$1' stayed"
}
window_of() { xdotool search --onlyvisible --name "$1" | head -1; }
key() { xdotool key --clearmodifiers "$@"; sleep 0.5; }
# Without a window manager nothing gives the focus back after a dialog: click into the grid.
refocus() { xdotool mousemove --window "$window" 700 600 click 1; sleep 0.3; }

# Pixels of a colour in a window, or in a part of it ("WxH+X+Y").
count() {  # count WINDOW COLOUR [CROP]
  import -window "$1" "$work/shot.png"
  convert "$work/shot.png" ${3:+-crop "$3" +repage} -fill black +opaque "#$2" -fill white -opaque "#$2" \
    -format '%[fx:int(mean * w * h + 0.5)]' info:
}
wait_count() {  # wait_count WINDOW COLOUR MIN: until the window shows that much of the colour
  for _ in $(seq 50); do
    [ "$(count "$1" "$2")" -ge "$3" ] && return 0
    sleep 0.1
  done
  return 1
}

# ICO files of one opaque colour each, 32x32 at 32 bits: make_icons FOLDER COLOUR...
make_icons() {
  python3 - "$@" <<'PY'
import struct, sys
for colour in sys.argv[2:]:
    n = 32
    r, g, b = bytes.fromhex(colour)
    block = struct.pack("<IiiHHIIiiII", 40, n, 2 * n, 1, 32, 0, 0, 0, 0, 0, 0)
    block += bytes((b, g, r, 255)) * (n * n) + bytes(4 * n)
    head = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", n, n, 0, 0, 1, 32, len(block), 22)
    open(f"{sys.argv[1]}/{colour}.ico", "wb").write(head + block)
PY
}

# Where the icon of this colour is shown, as "X Y" of its middle in the window; nothing when it
# is not shown.
icon_at() {  # icon_at WINDOW COLOUR
  import -window "$1" "$work/shot.png"
  convert "$work/shot.png" -fill black +opaque "#$2" -fill white -opaque "#$2" -trim \
    -format '%[fx:page.x + w / 2] %[fx:page.y + h / 2] %w' info: 2>/dev/null |
    awk '$3 >= 16 { print int($1), int($2) }'
}
