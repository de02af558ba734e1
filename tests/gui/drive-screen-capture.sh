#!/usr/bin/env bash
# Drives screen capture like a user, under a private X server whose desktop is one colour with
# a picture window of another: a desktop capture from the menu, an icon-sized square placed on
# the picture, the picture window picked with the mouse, and a region first dragged the wrong
# way (refused, picked again) then dragged right. Checks the grid after the captures, and the
# saved library's icons and pixels.
#   drive-screen-capture.sh BIN_DIR
set -euo pipefail
bin=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'kill $app $picture 2>/dev/null || true; kill $xserver 2>/dev/null || true; rm -rf "$work"' EXIT
export GLYPHARY_HOME="$work/home" XDG_RUNTIME_DIR="$work/run" TMPDIR="$work" XDG_DATA_HOME="$work/data"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

desktop=6a2cb0   # the desktop's colour
paper=d0a020     # the picture window's colour
python3 - "$work/icon.ico" <<'PY'
import struct, sys
n = 32
block = struct.pack("<IiiHHIIiiII", 40, n, 2 * n, 1, 32, 0, 0, 0, 0, 0, 0)
block += bytes((0x20, 0x40, 0xe0, 255)) * (n * n) + bytes(4 * n)
head = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", n, n, 0, 0, 1, 32, len(block), 22)
open(sys.argv[1], "wb").write(head + block)
PY
"$bin/glyphary-cli" extract "$work/icon.ico" -o "$work/lib.icl" >/dev/null
convert -size 16x16 "xc:#$desktop" "$work/desktop.png"
convert -size 160x100 "xc:#$paper" "$work/paper.png"

# The server takes a display number nobody uses and tells it once it is ready. Without
# -noreset it would forget the desktop's colour whenever its last client goes.
Xvfb -displayfd 3 -screen 0 1280x900x24 -noreset 3>"$work/display-number" >/dev/null 2>&1 &
xserver=$!
for _ in $(seq 100); do [ -s "$work/display-number" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display-number")"
display -geometry +20+20 "$work/paper.png" &
picture=$!
for _ in $(seq 50); do xdotool search --onlyvisible --classname display >/dev/null 2>&1 && break; sleep 0.1; done
want=$(convert "xc:#$desktop" -format '%[pixel:p{0,0}]' info:)
for _ in $(seq 50); do
  display -window root "$work/desktop.png" 2>/dev/null || true
  [ "$(import -window root -format '%[pixel:p{640,890}]' info: 2>/dev/null)" = "$want" ] && break
  sleep 0.2
done

wait_title() {  # waits until a shown window of the program carries this title
  for _ in $(seq 100); do
    if xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; then return 0; fi
    sleep 0.1
  done
  echo "no window titled '$1'" >&2
  return 1
}
wait_gone() {  # waits until no shown window carries this title
  for _ in $(seq 100); do
    if ! xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; then return 0; fi
    sleep 0.1
  done
  echo "the window titled '$1' did not go" >&2
  return 1
}
# Waits until a pick form lies over the whole screen, with the program's window gone from it.
wait_pick() {
  for _ in $(seq 100); do
    for id in $(xdotool search --onlyvisible --classname glyphary 2>/dev/null); do
      if xdotool getwindowgeometry "$id" | grep -q "Geometry: 1280x900"; then
        xwininfo -id "$window" | grep -q IsUnMapped || { echo "the program's window stayed on the screen" >&2; exit 1; }
        sleep 0.2
        return 0
      fi
    done
    sleep 0.1
  done
  echo "no pick form came up" >&2
  exit 1
}
key() { xdotool key --clearmodifiers "$@"; sleep 0.5; }
# Pixels of a colour in the program's window.
pixels_of() {
  import -window "$window" "$work/shot.png"
  convert "$work/shot.png" -fill black +opaque "#$1" -fill white -opaque "#$1" -format '%[fx:int(mean * w * h + 0.5)]' info:
}
# Runs one capture: the dialog, the type chosen with the arrow keys, then the steps on the pick.
capture() {  # capture DOWN-PRESSES
  wait_title "屏幕捕获"
  for _ in $(seq "$1"); do key Down; done
  key Return
  wait_gone "屏幕捕获"
}
wait_hidden() {  # waits until the program's window has left the screen
  for _ in $(seq 100); do
    if xwininfo -id "$window" | grep -q IsUnMapped; then return 0; fi
    sleep 0.05
  done
  echo "the program's window did not leave the screen" >&2
  exit 1
}
back() {  # waits for the program's window to come back
  wait_title "晶墨 4.0 -- lib.icl"
  sleep 0.5
  xdotool windowfocus --sync "$window" 2>/dev/null || true
}
# A capture larger than an icon is shaped in the image-to-icon dialog: the whole picture, as
# the dialog's default size and depth.
shape() {
  wait_title "图像转换图标"
  local dialog
  dialog=$(xdotool search --onlyvisible --name "图像转换图标" | head -1)
  xdotool windowfocus --sync "$dialog" 2>/dev/null || true
  xdotool mousemove --window "$dialog" 579 25 click 1   # 将整个图片转成一个图标
  sleep 0.5
  key Return                                             # 确认(&O)
  wait_gone "图像转换图标"
  back
}

(cd "$work" && exec "$bin/glyphary" lib.icl) &
app=$!
wait_title "晶墨 4.0 -- lib.icl"
window=$(xdotool search --onlyvisible --name "晶墨 4.0 -- lib.icl" | head -1)
xdotool windowfocus --sync "$window"
sleep 0.5
[ "$(pixels_of $desktop)" -eq 0 ] || { echo "the desktop's colour is in the window before any capture" >&2; exit 1; }

# The desktop, from the import menu: the program's window is not in it, so the icon shows the
# desktop's colour.
key alt+e
key s               # 从屏幕捕获创建图标(&S)...
capture 0
wait_hidden
shape
shown=$(pixels_of $desktop)
[ "$shown" -ge 256 ] || { echo "after the desktop capture the window shows $shown pixels of the desktop" >&2; exit 1; }

# An icon-sized square (32 x 32 by default) placed on the picture window.
key F6
capture 3
wait_pick
xdotool mousemove 60 50
sleep 0.3
xdotool click 1
back
shown=$(pixels_of $paper)
[ "$shown" -ge 1024 ] || { echo "after the icon capture the window shows $shown pixels of the picture" >&2; exit 1; }

# The picture window picked with the mouse: its whole rectangle, border included, as the X
# server gives it, shaped in the dialog.
key F6
capture 2
wait_pick
xdotool mousemove 100 70
sleep 0.3
xdotool click 1
shape

# A region dragged up and left is refused; the pick starts again and a region dragged down and
# right is taken.
key F6
capture 1
wait_pick
xdotool mousemove 150 100 mousedown 1 mousemove 100 70 mousemove 40 30 mouseup 1
wait_title "^晶墨 4.0$"   # "Error selecting rectangle, try again!"
xdotool search --onlyvisible --name "^晶墨 4.0$" windowfocus --sync 2>/dev/null || true
key Return
wait_pick
xdotool mousemove 30 30 mousedown 1 mousemove 80 60 mousemove 130 90 mouseup 1
shape
shown=$(pixels_of $paper)
[ "$shown" -ge $((1024 + 2 * 256)) ] || { echo "after the region capture the window shows $shown pixels of the picture" >&2; exit 1; }
import -window root "$work/final.png"
[ -z "${SHOTS:-}" ] || cp "$work/final.png" "$SHOTS/screen-capture.png"

key ctrl+s
key alt+F4
for _ in $(seq 50); do kill -0 $app 2>/dev/null || break; sleep 0.1; done

listing=$("$bin/glyphary-cli" list "$work/lib.icl")
echo "$listing"
[ "$(echo "$listing" | wc -l)" -eq 5 ] || { echo "the library should hold 5 icons" >&2; exit 1; }
[ "$(echo "$listing" | grep -c " 屏幕捕获: ")" -eq 4 ] || { echo "the captures are not named 屏幕捕获" >&2; exit 1; }
# The icon-sized capture is kept as it is; the others took the dialog's size.
echo "$listing" | sed -n 3p | grep -q "32x32@24" || { echo "the icon capture is not 32x32 at 24 bits" >&2; exit 1; }
# The desktop capture is the desktop's colour but for the picture window in its corner.
"$bin/glyphary-cli" export "$work/lib.icl" --format png -d "$work/out" --select 2 >/dev/null
share=$(convert "$work"/out/* -fill black +opaque "#$desktop" -fill white -opaque "#$desktop" -format '%[fx:int(mean * 100)]' info:)
[ "$share" -ge 90 ] || { echo "only $share% of the desktop capture shows the desktop" >&2; exit 1; }
echo "screen capture drive passed"
