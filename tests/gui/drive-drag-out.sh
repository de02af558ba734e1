#!/usr/bin/env bash
# Drives the desktop program like a user, under a private X server: an icon is dragged from the
# library onto the favourites; all icons are dragged onto another program's window that copies
# dropped files as a file manager's folder does; a drag over that window is cancelled with
# Escape. Checks the names the files arrive under, that none exists before the drop, and that
# none is left behind.
#   drive-drag-out.sh BIN_DIR DROP_TARGET
set -euo pipefail
source "$(dirname "$0")/drive-common.sh"
target_bin=$2
target=""
trap '[ -z "$target" ] || kill $target 2>/dev/null || true; drive_cleanup' EXIT

mkdir "$work/icons" "$work/dropped"
make_icons "$work/icons" e04020 50c030 1060d0
mv "$work/icons/e04020.ico" "$work/icons/文件夹.ico"
mv "$work/icons/50c030.ico" "$work/icons/Folder.ico"
"$bin/glyphary-cli" extract "$work"/icons/*.ico -o "$work/lib.icl" >/dev/null

start_x
start_program "$work" lib.icl
# The drag goes in small steps, as a hand would move.
drag() {  # drag FROM_X FROM_Y TO_X TO_Y [cancel]: window coordinates
  xdotool mousemove --window "$window" "$1" "$2" mousedown 1
  for step in 1 2 3 4 5 6 7 8; do
    xdotool mousemove --window "$window" $(($1 + ($3 - $1) * step / 8)) $(($2 + ($4 - $2) * step / 8))
    sleep 0.1
  done
  sleep 0.3
  [ "${5:-}" != cancel ] || { xdotool key Escape; sleep 0.3; }
  xdotool mouseup 1
  sleep 1.5
}
leftovers() { find "$work" -path "$work/glyphary-drag-*" -type f | wc -l; }

# Onto the favourites: the icon arrives under its Chinese name.
xdotool mousemove --window "$window" 198 72 click 1     # the favourites tab, after the search tab
sleep 0.3
read -r x y <<<"$(icon_at "$window" e04020)"
xdotool mousemove --window "$window" "$x" "$y" click 1  # select it
sleep 0.3
drag "$x" "$y" 140 250
[ "$(count "$window" e04020 280x500+2+110)" -ge 1024 ] || fail "the favourites did not take the icon"
wait_title "晶墨 4.0 -- lib.icl"
[ "$(leftovers)" -eq 0 ] || fail "the drag onto the favourites left files behind"

# Onto another program, a window above the grid's empty part.
"$target_bin" "$work/dropped" >"$work/target.log" 2>/dev/null &
target=$!
wait_title "^drop target$"
xdotool mousemove --window "$window" "$x" "$y" click 1
sleep 0.3
key ctrl+a
drag "$x" "$y" 800 490
grep -q "looked at 3 names, 0 files" "$work/target.log" || fail "the files existed before the drop: $(cat "$work/target.log")"
for name in 文件夹.ico Folder.ico 1060d0.ico; do
  [ "$(head -c 4 "$work/dropped/$name" | od -An -tx1 | tr -d ' ')" = 00000100 ] || fail "$name did not arrive as an icon"
done
[ "$(leftovers)" -eq 0 ] || fail "the drop left files behind"

# Cancelled with Escape over the target: nothing is written, nothing arrives.
rm "$work"/dropped/*
: >"$work/target.log"
drag "$x" "$y" 800 490 cancel
grep -q "looked at 3 names, 0 files" "$work/target.log" || fail "the target did not see the cancelled drag"
! grep -q copied "$work/target.log" || fail "a cancelled drag dropped files"
[ -z "$(ls "$work/dropped")" ] || fail "a cancelled drag delivered files"
[ "$(leftovers)" -eq 0 ] || fail "the cancelled drag left files behind"
echo "drag-out drive passed"
