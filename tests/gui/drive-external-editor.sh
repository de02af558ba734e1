#!/usr/bin/env bash
# Drives the desktop program like a user, under a private X server: a shell script standing in
# for an icon editor (it paints the icon it is given blue) is chosen through [其它] in the
# program chooser and remembered; a red icon is edited with it and the grid shows it blue; a
# green icon is then double-clicked, and a yellow one edited with Shift+E, with the remembered
# editor without asking.
#   drive-external-editor.sh BIN_DIR [SHOTS_DIR]: with SHOTS_DIR, the chooser, the wait dialog
#   and the window at the end are kept there as pictures.
set -euo pipefail
source "$(dirname "$0")/drive-common.sh"
shots=${2:-}

mkdir "$work/icons"
make_icons "$work/icons" e04020 50c030 d0a020
mv "$work/icons/e04020.ico" "$work/icons/a b;\$(touch pwned).ico"
"$bin/glyphary-cli" extract "$work"/icons/*.ico -o "$work/lib.icl" >/dev/null
# The editor: notes what it was given, takes its time, and paints the icon blue.
cat >"$work/recolor.sh" <<EOF
#!/bin/sh
printf '%s\n' "\$@" >>"$work/editor.log"
sleep 2
convert "\$1" -fill '#1060d0' -colorize 100 "\$1"
EOF
chmod +x "$work/recolor.sh"

start_x
start_program "$work" lib.icl
blue() { count "$window" 1060d0; }
[ "$(blue)" -eq 0 ] || fail "blue before any edit"

read -r x y <<<"$(icon_at "$window" e04020)"
xdotool mousemove --window "$window" "$x" "$y" click 1
sleep 0.3
key alt+shift+e
wait_title "^外部图标编辑软件$"
chooser=$(window_of "^外部图标编辑软件$")
[ -z "$shots" ] || import -window "$chooser" "$shots/chooser.png"
key alt+t
wait_title "^Select program$"
xdotool type --delay 20 "$work/recolor.sh"
key Return
wait_gone "^Select program$"
xdotool windowactivate --sync "$chooser" 2>/dev/null || xdotool windowfocus --sync "$chooser"
key alt+u
[ -z "$shots" ] || import -window "$chooser" "$shots/chooser-chosen.png"
key Return
wait_title "^等待外部编辑完成$"
sleep 0.6
[ -z "$shots" ] || import -window "$(window_of "^等待外部编辑完成$")" "$shots/wait.png"
wait_gone "^等待外部编辑完成$"
wait_count "$window" 1060d0 1000 || fail "the edited icon did not turn blue"
[ "$(count "$window" e04020)" -lt 100 ] || fail "the red icon is still shown"
[ "$(wc -l <"$work/editor.log")" -eq 1 ] || fail "the editor did not get one argument: $(cat "$work/editor.log")"
grep -q "^$work/glyphary-edit-[^/]*/ab;\$(touchpwned)\.ico$" "$work/editor.log" ||
  fail "the editor got another file: $(cat "$work/editor.log")"
[ ! -e "$work/pwned" ] || fail "the icon's name ran as a command"
wait_title "晶墨 4.0 -- lib.icl"

# The editor is remembered: a double-click edits the green icon at once.
before=$(blue)
read -r x y <<<"$(icon_at "$window" 50c030)"
xdotool mousemove --window "$window" "$x" "$y" click 1
sleep 0.3
xdotool click --repeat 2 --delay 80 1
wait_title "^等待外部编辑完成$"
! xdotool search --onlyvisible --name "^外部图标编辑软件$" >/dev/null 2>&1 || fail "the chooser came again"
wait_gone "^等待外部编辑完成$"
wait_count "$window" 1060d0 $((before + 1000)) || fail "the double-clicked icon did not turn blue"
[ "$(count "$window" 50c030)" -lt 100 ] || fail "the green icon is still shown"

# Shift+E edits the selected icon with it too.
before=$(blue)
read -r x y <<<"$(icon_at "$window" d0a020)"
xdotool mousemove --window "$window" "$x" "$y" click 1
sleep 0.3
key shift+e
wait_title "^等待外部编辑完成$"
wait_gone "^等待外部编辑完成$"
wait_count "$window" 1060d0 $((before + 1000)) || fail "Shift+E did not edit the icon"
[ -z "$(find "$work" -maxdepth 1 -name 'glyphary-edit-*')" ] || fail "temporary folders were left behind"
[ -z "$shots" ] || import -window "$window" "$shots/after.png"
echo "external-editor drive passed"
