#!/usr/bin/env bash
# Drives the desktop program like a user, under a private X server: a library of 45 icons
# becomes a web gallery through the HTML generator (PNG, 4 columns x 5 rows) and a picture of
# the grid through the camera (PNG, 300 x 200). Checks that the gallery has three pages whose
# every link and image names a file in the gallery's folder, and the picture's size and depth.
# With DRIVE_SHOTS set to a folder, screenshots of both dialogs, the gallery and
# the picture are left there.
#   drive-gallery.sh BIN_DIR
set -euo pipefail
source "$(dirname "$0")/drive-common.sh"

shot() {  # shot NAME: the screen as it is, when screenshots are wanted
  [ -z "${DRIVE_SHOTS:-}" ] || import -window root "$DRIVE_SHOTS/$1.png"
}

mkdir "$work/icons"
colours=$(python3 -c 'import colorsys
for i in range(45):
    r, g, b = colorsys.hsv_to_rgb(i / 45, 0.8, 0.55 + 0.4 * (i % 3) / 2)
    print("%02x%02x%02x" % (int(r * 255), int(g * 255), int(b * 255)))')
# shellcheck disable=SC2086
make_icons "$work/icons" $colours
"$bin/glyphary-cli" extract "$work"/icons/*.ico -o "$work/lib.icl" >/dev/null

start_x
start_program "$work" lib.icl
wait_title "晶墨 4.0 -- lib.icl"

# The HTML generator: the format picked by typing the start of its name (a space would open the
# list: "Portable" finds the bitmap format, PNG is the next), the folder typed, the browser left
# closed. Columns and rows start at 4 x 5.
gallery="$work/web gallery"  # xdotool cannot type every character
key ctrl+shift+h
wait_title "^HTML文件生成器$"
sleep 0.5
xdotool type --delay 20 "Portable"
key Down
for _ in 1 2 3 4 5 6; do key Tab; done  # width, height, title, columns, rows, folder
key ctrl+a
xdotool type --delay 10 "$gallery"
key Tab Tab                              # past the browse button to the browser check
key space
shot html-dialog
key Return
# The progress dialog closes by itself, and the generator with it.
wait_gone "^HTML文件生成器$"
xdotool search --onlyvisible --name "^HTML文件生成中$" >/dev/null 2>&1 && fail "the progress dialog stayed open"

python3 - "$gallery" <<'PY'
import os, re, sys, urllib.parse
folder = os.path.realpath(sys.argv[1])
names = os.listdir(folder)
pages = sorted(n for n in names if n.endswith(".htm"))
images = [n for n in names if n.endswith(".PNG")]
if pages != ["lib_1.htm", "lib_2.htm", "lib_3.htm"]:
    sys.exit(f"pages written: {pages}")
if len(images) != 45:
    sys.exit(f"{len(images)} images written, not 45")
for page, cells in zip(pages, (20, 20, 5)):
    text = open(os.path.join(folder, page), "rb").read().decode("gb18030")
    if text.count("<IMG SRC=") != cells:
        sys.exit(f"{page} shows {text.count('<IMG SRC=')} icons, not {cells}")
    refs = re.findall(r'(?:HREF|SRC)="([^"]*)"', text)
    if len(refs) < cells + 2:
        sys.exit(f"{page} has only {len(refs)} links")
    for ref in refs:
        target = os.path.realpath(os.path.join(folder, urllib.parse.unquote(ref)))
        if os.path.dirname(target) != folder or not os.path.isfile(target):
            sys.exit(f"{page}: {ref} does not name a file of the gallery")
PY
[ -z "${DRIVE_SHOTS:-}" ] || cp -r "$gallery" "$DRIVE_SHOTS/gallery"
refocus

# The camera: PNG at 300 x 200 into a folder that does not exist yet, not opened afterwards.
picture="$work/pictures/grid.png"
key ctrl+shift+c
wait_title "^照相机$"
sleep 0.5
xdotool type --delay 20 "Portable"
key Down
key Tab                                  # width
key ctrl+a
xdotool type --delay 10 300
key Tab                                  # height
key ctrl+a
xdotool type --delay 10 200
key Tab                                  # target
key ctrl+a
xdotool type --delay 10 "$picture"
key Tab Tab                              # past the browse button to the open check
key space
shot camera-dialog
key Return
wait_gone "^照相机$"
[ -z "${DRIVE_SHOTS:-}" ] || cp "$picture" "$DRIVE_SHOTS/camera-picture.png"
[ "$(identify -format '%m %w %h %[channels]' "$picture")" = "PNG 300 200 srgb" ] ||
  fail "the picture is $(identify -format '%m %w %h %[channels]' "$picture")"
# The grid is in it: the icons' colours survive the scaling in their middles.
shown=$(convert "$picture" -format %c histogram:info:- |
  awk -v colours="$colours" 'BEGIN { n = split(colours, c, "\n"); for (i = 1; i <= n; ++i) want["#" toupper(c[i])] = 1 }
    { for (i = 1; i <= NF; ++i) if (toupper($i) in want) { ++found[toupper($i)] } }
    END { print length(found) }')
[ "$shown" -ge 10 ] || fail "the picture shows $shown of the icons"

refocus
key alt+F4
for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app" 2>/dev/null && { shot at-exit; fail "the program did not end"; }
ini="$GLYPHARY_HOME/glyphary.ini"
[ "$(grep -cix "Format=png" "$ini")" -eq 2 ] || fail "the formats chosen were not kept"
echo "gallery drive passed"
