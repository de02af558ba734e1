#!/usr/bin/env bash
# Drives the desktop program like a user, under a private X server: open a library named
# relative to the current folder, select all, delete, undelete, delete from the popup menu,
# rename an icon, save as; then later starts in other folders hand files to the first, one by a
# relative name; then a library larger than the grid's first screen, whose rest is read after it
# is shown, is saved under another name. Checks what the window shows after each change and the
# results in the files written.
#   drive-main-window.sh BIN_DIR
set -euo pipefail
bin=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'kill $app 2>/dev/null || true; kill $xserver 2>/dev/null || true; rm -rf "$work"' EXIT
# TMPDIR keeps the single-instance socket private to this run.
export GLYPHARY_HOME="$work/home" XDG_RUNTIME_DIR="$work/run" TMPDIR="$work" XDG_DATA_HOME="$work/data"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# A library of three icons, each of one opaque colour that nothing else on the screen has, so
# a screenshot tells how many are shown. The first start runs in a, the second in b.
colours="e04020 50c030 1060d0"
python3 - "$work" $colours <<'PY'
import struct, sys
for i, colour in enumerate(sys.argv[2:]):
    n = 32
    r, g, b = bytes.fromhex(colour)
    block = struct.pack("<IiiHHIIiiII", 40, n, 2 * n, 1, 32, 0, 0, 0, 0, 0, 0)
    block += bytes((b, g, r, 255)) * (n * n) + bytes(4 * n)
    head = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", n, n, 0, 0, 1, 32, len(block), 22)
    open(f"{sys.argv[1]}/icon{i}.ico", "wb").write(head + block)
PY
mkdir "$work/a" "$work/b"
"$bin/glyphary-cli" extract "$work"/icon*.ico -o "$work/a/lib.icl" >/dev/null
"$bin/glyphary-cli" extract "$work/icon0.ico" -o "$work/b/other.icl" >/dev/null
big_icons=1000
"$(dirname "$0")/../../bench/make-big-library" "$bin/glyphary-cli" "$work/big.icl" $big_icons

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
key() { xdotool key --clearmodifiers "$@"; sleep 0.7; }
# How many of the three icons the window shows whole (32x32 pixels of the icon's colour).
icons_shown() {
  import -window "$window" "$work/shot.png"
  convert "$work/shot.png" -format %c histogram:info:- |
    awk -v colours="$colours" 'BEGIN { split(colours, c, " "); for (i in c) want["#" toupper(c[i])] = 1 }
      { for (i = 1; i <= NF; ++i) if (toupper($i) in want && $1 + 0 >= 1024) ++n } END { print n + 0 }'
}
# Where the icon of this colour is shown, as "X Y" of its middle in the window; nothing when
# it is not shown.
icon_at() {
  import -window "$window" "$work/shot.png"
  convert "$work/shot.png" -fill black +opaque "#$1" -fill white -opaque "#$1" -trim \
    -format '%[fx:page.x + w / 2] %[fx:page.y + h / 2] %w' info: 2>/dev/null |
    awk '$3 >= 16 { print int($1), int($2) }'
}
expect_shown() {  # expect_shown COUNT STEP
  local shown
  shown=$(icons_shown)
  [ "$shown" -eq "$1" ] || { echo "after $2 the window shows $shown icons, not $1" >&2; exit 1; }
}

(cd "$work/a" && exec "$bin/glyphary" lib.icl) &
app=$!
wait_title "晶墨 4.0 -- lib.icl"
window=$(xdotool search --onlyvisible --name "晶墨 4.0 -- lib.icl" | head -1)
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
sleep 0.5
# Focus the grid: click the first cell's picture.
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove --window "$window" 330 110 click 1
sleep 0.3
# Without a window manager nothing gives the focus back after a dialog: click into the grid.
refocus() { xdotool mousemove --window "$window" 700 600 click 1; sleep 0.3; }
expect_shown 3 "opening"
key ctrl+a          # select all
key Delete          # delete: the question comes up
key Return          # yes
refocus
expect_shown 0 "deleting all"
key ctrl+z          # undelete: the three icons come back at the end
expect_shown 3 "undeleting"

# Select the first icon, then right-click the third and delete from the popup menu: the one
# pointed at goes, the selected one stays.
xdotool mousemove --window "$window" $(icon_at e04020) click 1
sleep 0.3
xdotool mousemove --window "$window" $(icon_at 1060d0) click 3
sleep 0.5
key d               # 删除(&D)
key Return          # yes
refocus
[ -z "$(icon_at 1060d0)" ] || { echo "the icon right-clicked was not deleted" >&2; exit 1; }
[ -n "$(icon_at e04020)" ] || { echo "the selected icon was deleted instead" >&2; exit 1; }
key ctrl+z
expect_shown 3 "undeleting from the popup menu"
# On empty space the popup offers the library's properties.
xdotool mousemove --window "$window" $((WIDTH - 60)) $((HEIGHT - 80)) click 3
sleep 0.5
key p               # 图标库属性(&P)
wait_title "文件属性"
key Escape
refocus
xdotool mousemove --window "$window" 330 110 click 1
sleep 0.3
key F2              # rename the clicked icon
xdotool type --delay 30 "Renamed"
key Return
refocus
key alt+l           # library menu
key a               # save as
sleep 1
xdotool type --delay 20 "$work/saved.icl"
key Return
wait_title "晶墨 4.0 -- saved.icl"

# A second start in another folder hands its file, named relative to that folder, to the first
# and ends.
(cd "$work/b" && "$bin/glyphary" other.icl)
wait_title "晶墨 4.0 -- other.icl"
"$bin/glyphary" "$work/saved.icl"   # reopen
wait_title "晶墨 4.0 -- saved.icl"
# More icons than the first screen holds: shown first, the rest read after; saved under
# another name, the library holds every icon.
"$bin/glyphary" "$work/big.icl"
wait_title "晶墨 4.0 -- big.icl"
refocus
key alt+l
key a
sleep 1
xdotool type --delay 20 "$work/big-saved.icl"
key Return
wait_title "晶墨 4.0 -- big-saved.icl"
refocus
key alt+F4
for _ in $(seq 50); do kill -0 $app 2>/dev/null || break; sleep 0.1; done

# The catalogue, in a home of its own: a start shows the root open on its folders before
# anything is clicked; a library opened from the tree gets its icon count in the "图标数"
# column, its folder staying open, and the count reaches the catalogue file.
cathome="$work/cathome"
cp "$work/saved.icl" "$work/cat.icl"
GLYPHARY_HOME=$cathome "$bin/glyphary-cli" catalogue add "$work/cat.icl" --folder '\Drive' >/dev/null
GLYPHARY_HOME=$cathome "$bin/glyphary" &
app=$!
wait_title "晶墨 4.0 -- 未命名"
window=$(xdotool search --onlyvisible --name "晶墨 4.0 -- 未命名" | head -1)
sleep 1
# How many colours a part of the window shows: one for an empty cell, many where text is.
colours_in() {
  import -window "$window" "$work/tree.png"
  convert "$work/tree.png" -crop "$1" -format %k info:
}
folder_name=100x14+45+161  # the caption of the tree's second row: the folder under the root
library_count=80x12+196+181  # the "图标数" cell of the third row: the library in that folder
[ "$(colours_in $folder_name)" -gt 2 ] || { echo "the catalogue shows no folder at the start" >&2; exit 1; }
xdotool mousemove --window "$window" 70 168 click 1  # the folder
sleep 0.3
key Right  # opens it
[ "$(colours_in $library_count)" -eq 1 ] || { echo "the library has a count before it was opened" >&2; exit 1; }
xdotool mousemove --window "$window" 80 187 click 1  # the library
wait_title "晶墨 4.0 -- cat.icl"
sleep 0.5
[ "$(colours_in $library_count)" -gt 2 ] || { echo "no icon count in the catalogue after the open" >&2; exit 1; }
key alt+F4
for _ in $(seq 50); do kill -0 $app 2>/dev/null || break; sleep 0.1; done
GLYPHARY_HOME=$cathome "$bin/glyphary-cli" catalogue list | grep -q "/cat.icl  3$" ||
  { echo "the catalogue file does not hold the icon count" >&2; exit 1; }

listing=$("$bin/glyphary-cli" list "$work/saved.icl")
echo "$listing"
[ "$(echo "$listing" | wc -l)" -eq 3 ] || { echo "saved library should hold 3 icons" >&2; exit 1; }
echo "$listing" | grep -q " Renamed:" || { echo "the renamed icon is missing" >&2; exit 1; }
big_listed=$("$bin/glyphary-cli" list "$work/big-saved.icl" | wc -l)
[ "$big_listed" -eq $big_icons ] || { echo "the large library was saved with $big_listed of $big_icons icons" >&2; exit 1; }
[ -s "$GLYPHARY_HOME/glyphary.ini" ] || { echo "settings were not written" >&2; exit 1; }
grep -q "saved.icl" "$GLYPHARY_HOME/glyphary.ini" || { echo "recent files were not written" >&2; exit 1; }
grep -qF "=$work/b/other.icl" "$GLYPHARY_HOME/glyphary.ini" || { echo "the library handed over by a relative name is not remembered by its full path" >&2; exit 1; }
echo "main window drive passed"
