#!/usr/bin/env bash
# Drives the desktop program like a user, under a private X server: with three libraries in the
# catalogue, Ctrl+F opens the search tab, a blank keyword is refused, a keyword typed there
# finds its icons in every library and the grid shows them and nothing else; then library
# discovery walks a folder tree and the new libraries reach the catalogue file. Screenshots of
# the search tab and the discovery dialog are left in $SHOTS when that is set.
#   drive-search.sh BIN_DIR
set -euo pipefail
source "$(dirname "$0")/drive-common.sh"
shot() {  # shot WINDOW NAME
  [ -z "${SHOTS:-}" ] || import -window "$1" "$SHOTS/$2.png"
}

# Icons of one opaque colour each, named after what they show; "star" is in three of them, in
# three libraries, in other letter cases.
mkdir "$work/icons"
make_icons "$work/icons" e04020 50c030 1060d0 c0a010 a020c0 20c0c0
declare -A names=([e04020]=star [50c030]=moon [1060d0]=Star2 [c0a010]=sun [a020c0]=bigSTAR [20c0c0]=cloud)
for colour in "${!names[@]}"; do mv "$work/icons/$colour.ico" "$work/icons/${names[$colour]}.ico"; done
found="e04020 1060d0 a020c0"
other="50c030 c0a010 20c0c0"
libs="$work/disk/libs"
mkdir -p "$libs"
"$bin/glyphary-cli" extract "$work/icons/star.ico" "$work/icons/moon.ico" -o "$libs/one.icl" >/dev/null
"$bin/glyphary-cli" extract "$work/icons/Star2.ico" "$work/icons/sun.ico" -o "$libs/two.icl" >/dev/null
"$bin/glyphary-cli" extract "$work/icons/bigSTAR.ico" "$work/icons/cloud.ico" -o "$libs/three.icl" >/dev/null
"$bin/glyphary-cli" catalogue add "$libs/one.icl" "$libs/two.icl" >/dev/null
"$bin/glyphary-cli" catalogue add "$libs/three.icl" --folder '\More' >/dev/null

start_x
start_program "$work"
for colour in $found $other; do
  [ "$(count "$window" "$colour")" -eq 0 ] || fail "$colour is shown before any search"
done

# Ctrl+F: the search tab comes up with the keyword box ready. A blank keyword is refused.
key ctrl+f
key Return
wait_title "^晶墨 4.0$"
key Return          # the refusal's OK
wait_gone "^晶墨 4.0$"
# Nothing hands the focus back after a message box here; the keyword box had it.
xdotool windowfocus --sync "$window"
sleep 0.3

xdotool type --delay 30 "STAR"
shot "$window" search-tab
key Return          # 搜索(&S)
wait_title "^搜索图标$"
progress=$(window_of "^搜索图标$")
sleep 1
shot "$progress" search-progress
key Return          # 退出(&C) once the search has ended
wait_gone "^搜索图标$"
for colour in $found; do
  wait_count "$window" "$colour" 1024 || fail "the search result does not show $colour"
done
for colour in $other; do
  [ "$(count "$window" "$colour")" -eq 0 ] || fail "the search result shows $colour, which does not match"
done
wait_title "^晶墨 4.0 -- 未命名$"
shot "$window" search-result

# Library discovery over the tree holding the three listed libraries, two new ones, one in a
# hidden folder and a link to a listed one.
mkdir -p "$work/disk/new/deeper" "$work/disk/.hidden"
cp "$libs/one.icl" "$work/disk/new/a.icl"
cp "$libs/two.icl" "$work/disk/new/deeper/b.ICL"
cp "$libs/three.icl" "$work/disk/.hidden/c.icl"
ln -s "$libs/one.icl" "$work/disk/linked.icl"
refocus
key alt+t
key l               # 搜索图标库(&L)...
wait_title "^从本机硬盘中搜索图标库$"
discovery=$(window_of "^从本机硬盘中搜索图标库$")
xdotool type --delay 10 "$work/disk"
sleep 0.3
shot "$discovery" discovery
key Return          # 搜索(&S)
# The counts come in a message box of the dialog's own title.
for _ in $(seq 100); do
  [ "$(xdotool search --onlyvisible --name "^从本机硬盘中搜索图标库$" | wc -l)" -ge 2 ] && break
  sleep 0.1
done
sleep 0.3
for message in $(xdotool search --onlyvisible --name "^从本机硬盘中搜索图标库$"); do
  [ "$message" = "$discovery" ] || shot "$message" discovery-message
done
key Return          # the counts' OK
sleep 0.5
shot "$discovery" discovery-idle
xdotool windowfocus --sync "$discovery"
sleep 0.3
key Escape          # 退出(&C)
wait_gone "^从本机硬盘中搜索图标库$"

# Saved at once: the catalogue file holds the two new libraries, not the hidden one, and the
# listed one once.
listed=$("$bin/glyphary-cli" catalogue list)
for library in new/a.icl new/deeper/b.ICL; do
  grep -qF "$work/disk/$library" <<<"$listed" || fail "discovery did not add $library: $listed"
done
! grep -qF ".hidden" <<<"$listed" || fail "discovery went into a hidden folder: $listed"
[ "$(grep -c "\.icl\|\.ICL" <<<"$listed")" -eq 5 ] || fail "the catalogue does not hold five libraries: $listed"
echo "search drive passed"
