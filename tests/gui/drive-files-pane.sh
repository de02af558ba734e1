#!/usr/bin/env bash
# Drives the folder tab like a user, under a private X server: name a folder in the file
# pane's folder box, tick every file listed through the list's menu and extract; the icons of
# the folder's icon files must show in the grid and nothing else may come up. Extracting with
# nothing ticked must bring up the message that says so. At the end the folder is in the
# settings.
#   drive-files-pane.sh BIN_DIR
set -euo pipefail
bin=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'kill $app 2>/dev/null || true; kill $xserver 2>/dev/null || true; rm -rf "$work"' EXIT
# TMPDIR keeps the single-instance socket private to this run.
export GLYPHARY_HOME="$work/home" XDG_RUNTIME_DIR="$work/run" TMPDIR="$work" XDG_DATA_HOME="$work/data"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# Three icons, each of one opaque colour that nothing else on the screen has, so a screenshot
# tells how many are shown; a text file beside them that the pane must not list.
colours="e04020 50c030 1060d0"
mkdir "$work/icons"
python3 - "$work/icons" $colours <<'PY'
import struct, sys
for i, colour in enumerate(sys.argv[2:]):
    n = 32
    r, g, b = bytes.fromhex(colour)
    block = struct.pack("<IiiHHIIiiII", 40, n, 2 * n, 1, 32, 0, 0, 0, 0, 0, 0)
    block += bytes((b, g, r, 255)) * (n * n) + bytes(4 * n)
    head = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", n, n, 0, 0, 1, 32, len(block), 22)
    open(f"{sys.argv[1]}/icon{i}.ico", "wb").write(head + block)
PY
echo "not an icon" > "$work/icons/notes.txt"

display=:$((RANDOM % 400 + 200))
Xvfb "$display" -screen 0 1280x900x24 >/dev/null 2>&1 &
xserver=$!
export DISPLAY=$display
sleep 1

wait_title() {  # waits until a window of the program carries this title
  for _ in $(seq 100); do
    if xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; then return 0; fi
    sleep 0.1
  done
  echo "no window titled '$1'" >&2
  xdotool search --name "晶墨" getwindowname %@ >&2 || true
  return 1
}
# A message box carries the product's name alone as its title.
message_box() { xdotool search --name "^晶墨 4.0\$" 2>/dev/null | head -1; }
key() { xdotool key --clearmodifiers "$@"; sleep 0.7; }
# How many of the three icons the window shows whole (32x32 pixels of the icon's colour).
icons_shown() {
  import -window "$window" "$work/shot.png"
  convert "$work/shot.png" -format %c histogram:info:- |
    awk -v colours="$colours" 'BEGIN { split(colours, c, " "); for (i in c) want["#" toupper(c[i])] = 1 }
      { for (i = 1; i <= NF; ++i) if (toupper($i) in want && $1 + 0 >= 1024) ++n } END { print n + 0 }'
}
expect_shown() {  # expect_shown COUNT STEP
  local shown
  shown=$(icons_shown)
  [ "$shown" -eq "$1" ] || { echo "after $2 the window shows $shown icons, not $1" >&2; exit 1; }
}

(cd "$work" && exec "$bin/glyphary") &
app=$!
wait_title "晶墨 4.0 -- 未命名"
window=$(xdotool search --onlyvisible --name "晶墨 4.0 -- 未命名" | head -1)
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
sleep 0.5
expect_shown 0 "starting"

# The folder tab is the second; the file pane's folder box then heads the right side.
xdotool mousemove --window "$window" 90 72 click 1
sleep 0.5
xdotool mousemove --window "$window" 500 69 click 1
sleep 0.3
xdotool type --delay 10 "$work/icons"
key Return
sleep 1
# The list's menu: select all, then its first entry, extract.
list_menu() { xdotool mousemove --window "$window" 500 150 click 3; sleep 0.5; }
list_menu
key a
list_menu
key Down Return
sleep 1
[ -z "$(message_box)" ] || { echo "extracting brought up a message" >&2; exit 1; }
expect_shown 3 "extracting the ticked files"

# Invert the ticks: none is left, and extracting says so.
list_menu
key i
list_menu
key Down Return
wait_title "^晶墨 4.0\$"
key Return
[ -z "$(message_box)" ] || { echo "the message did not go" >&2; exit 1; }
expect_shown 3 "extracting with nothing ticked"

# Closing asks about the untitled library; no. Without a window manager nothing gives the
# focus back after a message: click into the grid first.
xdotool mousemove --window "$window" 700 600 click 1
sleep 0.3
key alt+F4
wait_title "^晶墨 4.0\$"
key alt+n
for _ in $(seq 50); do kill -0 $app 2>/dev/null || break; sleep 0.1; done
! kill -0 $app 2>/dev/null || { echo "the program did not end" >&2; exit 1; }
grep -qF "HistFolder1=$work/icons" "$GLYPHARY_HOME/glyphary.ini" || { echo "the folder is not in the history" >&2; exit 1; }
grep -q "^FolderPane=1" "$GLYPHARY_HOME/glyphary.ini" || { echo "the folder tab's setting was not written" >&2; exit 1; }
echo "files pane drive passed"
