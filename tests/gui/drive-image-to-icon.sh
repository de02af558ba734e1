#!/usr/bin/env bash
# Drives the desktop program like a user, under a private X server: an image file is made into
# a 48x48 icon at 256 colours whose background colour is transparent, through the image-to-icon
# dialog (F4), and into a 256x256 true-colour icon; then two files chosen at once in its open
# dialog are imported whole. Checks what the dialog and the grid show after each step and the
# library saved at the end.
#   drive-image-to-icon.sh BIN_DIR
set -euo pipefail
bin=$(cd "$1" && pwd)
work=$(mktemp -d)
app=""
trap '[ -z "$app" ] || kill $app 2>/dev/null || true; kill $xserver 2>/dev/null || true; rm -rf "$work"' EXIT
export GLYPHARY_HOME="$work/home" XDG_RUNTIME_DIR="$work/run" TMPDIR="$work" XDG_DATA_HOME="$work/data"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# A magenta picture with a cyan square in the middle; two plain ones for the multi-file step.
back=c03090 square=20b0b0
convert -size 256x256 "xc:#$back" -fill "#$square" -draw "rectangle 80,80 175,175" "$work/picture.png"
convert -size 40x40 xc:red "$work/red.png"
convert -size 40x40 xc:blue "$work/blue.png"

display=:$((RANDOM % 400 + 200))
Xvfb "$display" -screen 0 1280x900x24 >/dev/null 2>&1 &
xserver=$!
export DISPLAY=$display
sleep 1

wait_title() {  # waits until a window carries this title
  for _ in $(seq 100); do
    if xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; then return 0; fi
    sleep 0.1
  done
  echo "no window titled '$1'" >&2
  return 1
}
wait_gone() {  # waits until no window carries this title
  for _ in $(seq 100); do
    if ! xdotool search --name "$1" >/dev/null 2>&1; then return 0; fi
    sleep 0.1
  done
  echo "the window '$1' stayed" >&2
  return 1
}
key() { xdotool key --clearmodifiers "$@"; sleep 0.5; }
# Without a window manager nothing gives the focus back after a dialog: click into the grid.
refocus() { xdotool mousemove --window "$window" 700 600 click 1; sleep 0.3; }
fail() { echo "$1" >&2; exit 1; }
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
# The bounding box of a colour in a part of a window: "W H X Y" (X, Y within the part).
bbox() {  # bbox WINDOW COLOUR CROP
  import -window "$1" "$work/shot.png"
  convert "$work/shot.png" -crop "$3" +repage -fill black +opaque "#$2" -fill white -opaque "#$2" -trim \
    -format '%w %h %[fx:page.x] %[fx:page.y]' info:
}

(cd "$work" && exec "$bin/glyphary") &
app=$!
wait_title "晶墨 4.0 -- 未命名"
window=$(xdotool search --onlyvisible --name "晶墨 4.0 -- 未命名" | head -1)
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
sleep 0.5

# F4 with no picture: the open dialog comes first; the picture chosen there is shown.
open_picture() {
  key F4
  wait_title "Open image"
  xdotool type --delay 20 "$work/picture.png"
  key Return
  wait_gone "Open image"
  dialog=$(xdotool search --onlyvisible --name "图像转换图标" | head -1)
  wait_count "$dialog" $back 50000 || fail "the picture is not shown in the converter"
}
open_picture
# The right column, where the preview is.
eval "$(xdotool getwindowgeometry --shell "$dialog")"
column="300x360+$((WIDTH - 300))+0"

xdotool mousemove --window "$dialog" 579 25 click 1   # 将整个图片转成一个图标
sleep 0.4
read -r w h _ _ <<<"$(bbox "$dialog" $back "$column")"
[ "$w $h" = "32 32" ] || fail "after taking the whole picture the preview is ${w}x$h, not 32x32"
xdotool mousemove --window "$dialog" 660 506 click 1  # 48 X 48
sleep 0.4
read -r w h px py <<<"$(bbox "$dialog" $back "$column")"
[ "$w $h" = "48 48" ] || fail "after choosing 48 X 48 the preview is ${w}x$h"
xdotool mousemove --window "$dialog" 660 655 click 1  # 256色 (8bpp)
sleep 0.4
# Its top-left pixel is background: clicking it makes the background transparent.
xdotool mousemove --window "$dialog" $((WIDTH - 300 + px + 1)) $((py + 1)) click 1
sleep 0.4
[ "$(count "$dialog" $back "$column")" -eq 0 ] || fail "the background is still shown in the preview"
[ "$(count "$dialog" $square "$column")" -ge 100 ] || fail "the square is missing from the preview"
key Return                                            # 确认(&O)
wait_gone "图像转换图标"

# The new icon is in the grid: its square shows, its background does not.
[ "$(count "$window" $square)" -ge 100 ] || fail "the new icon is not shown in the grid"
[ "$(count "$window" $back)" -le 10 ] || fail "the icon's background is not transparent in the grid"

# The same picture at 256 X 256 in true colour becomes an icon of that size.
refocus
open_picture
xdotool mousemove --window "$dialog" 579 25 click 1   # 将整个图片转成一个图标
sleep 0.4
xdotool mousemove --window "$dialog" 780 506 click 1  # 256 X 256
sleep 0.4
read -r w h _ _ <<<"$(bbox "$dialog" $back "$column")"
[ "$w $h" = "256 256" ] || fail "after choosing 256 X 256 the preview is ${w}x$h"
key Return                                            # 确认(&O)
wait_gone "图像转换图标"

# Two files chosen at once are imported whole, without the converter.
refocus
key F4
wait_title "Open image"
xdotool type --delay 20 '"red.png" "blue.png"'
key Return
wait_gone "Open image"
wait_gone "图像转换图标"
wait_count "$window" ff0000 1000 || fail "the red picture was not imported"
[ "$(count "$window" 0000ff)" -ge 1000 ] || fail "the blue picture was not imported"

refocus
key ctrl+s
wait_title "保存图标库"
xdotool type --delay 20 "$work/made.icl"
key Return
wait_title "晶墨 4.0 -- made.icl"
refocus
key alt+F4
for _ in $(seq 50); do kill -0 $app 2>/dev/null || break; sleep 0.1; done

listing=$("$bin/glyphary-cli" list "$work/made.icl")
echo "$listing"
echo "$listing" | grep -q "^1 picture: 48x48@8$" || fail "the saved icon is not a 48x48 8-bit image named picture"
echo "$listing" | grep -q "^2 picture: 256x256@32$" || fail "the saved second icon is not one 256x256 image"
[ "$(echo "$listing" | wc -l)" -eq 4 ] || fail "the saved library should hold 4 icons"
# Its mask: the corner see-through, the middle not.
"$bin/glyphary-cli" export "$work/made.icl" --format ico -d "$work/out" >/dev/null
python3 - "$work/out/picture.ico" <<'PY'
import struct, sys
d = open(sys.argv[1], "rb").read()
off = struct.unpack_from("<I", d, 18)[0]
w, h2, _, bits = struct.unpack_from("<iiHH", d, off + 4)
h = h2 // 2
xor = off + 40 + (4 << bits if bits <= 8 else 0)
mask = xor + (w * bits + 31) // 32 * 4 * h
stride = (w + 31) // 32 * 4
see_through = lambda x, y: d[mask + (h - 1 - y) * stride + x // 8] >> (7 - x % 8) & 1
if not (see_through(0, 0) and not see_through(24, 24)):
    sys.exit("the saved icon's mask does not make the background transparent")
PY
echo "image-to-icon drive passed"
