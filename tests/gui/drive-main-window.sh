#!/usr/bin/env bash
# Drives the desktop program like a user, under a private X server: open a library, select
# all, delete, undelete, rename an icon, save as, reopen; then a second start hands a file to
# the first; then a library larger than the grid's first screen, whose rest is read after it is
# shown, is saved under another name. Checks the results in the files written.
#   drive-main-window.sh BIN_DIR
set -euo pipefail
bin=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'kill $app 2>/dev/null || true; kill $xserver 2>/dev/null || true; rm -rf "$work"' EXIT
# TMPDIR keeps the single-instance socket private to this run.
export GLYPHARY_HOME="$work/home" XDG_RUNTIME_DIR="$work/run" TMPDIR="$work"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# A library of three icons.
python3 - "$work" <<'PY'
import struct, sys
for i in range(3):
    n = 32
    block = struct.pack("<IiiHHIIiiII", 40, n, 2 * n, 1, 32, 0, 0, 0, 0, 0, 0)
    block += bytes((i * 80 + k) & 0xFF for k in range(n * n * 4)) + bytes(4 * n)
    head = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", n, n, 0, 0, 1, 32, len(block), 22)
    open(f"{sys.argv[1]}/icon{i}.ico", "wb").write(head + block)
PY
"$bin/glyphary-cli" extract "$work"/icon*.ico -o "$work/lib.icl" >/dev/null
"$bin/glyphary-cli" extract "$work/icon0.ico" -o "$work/other.icl" >/dev/null
big_icons=1000
"$(dirname "$0")/../../bench/make-big-library" "$bin/glyphary-cli" "$work/big.icl" $big_icons

display=:$((RANDOM % 400 + 200))
Xvfb "$display" -screen 0 1280x900x24 >/dev/null 2>&1 &
xserver=$!
export DISPLAY=$display
sleep 1

wait_title() {  # waits until a window of the program carries this title
  for _ in $(seq 100); do
    if xdotool search --name "$1" >/dev/null 2>&1; then return 0; fi
    sleep 0.1
  done
  echo "no window titled '$1'" >&2
  xdotool search --name "晶墨" getwindowname %@ >&2 || true
  return 1
}
key() { xdotool key --clearmodifiers "$@"; sleep 0.7; }

"$bin/glyphary" "$work/lib.icl" &
app=$!
wait_title "晶墨 4.0 -- lib.icl"
window=$(xdotool search --name "晶墨 4.0 -- lib.icl" | head -1)
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
sleep 0.5
# Focus the grid: click the first cell's picture.
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove --window "$window" 330 110 click 1
sleep 0.3
# Without a window manager nothing gives the focus back after a dialog: click into the grid.
refocus() { xdotool mousemove --window "$window" 700 600 click 1; sleep 0.3; }
key ctrl+a          # select all
key Delete          # delete: the question comes up
key Return          # yes
refocus
key ctrl+z          # undelete: the three icons come back at the end
xdotool mousemove --window "$window" 330 110 click 1
sleep 0.3
key F2              # rename the clicked icon
xdotool type --delay 30 "Renamed"
key Return
refocus
key alt+f           # file menu
key a               # save as
sleep 1
xdotool type --delay 20 "$work/saved.icl"
key Return
wait_title "晶墨 4.0 -- saved.icl"

# A second start hands its file to the first and ends.
"$bin/glyphary" "$work/other.icl"
wait_title "晶墨 4.0 -- other.icl"
"$bin/glyphary" "$work/saved.icl"   # reopen
wait_title "晶墨 4.0 -- saved.icl"
# More icons than the first screen holds: shown first, the rest read after; saved under
# another name, the library holds every icon.
"$bin/glyphary" "$work/big.icl"
wait_title "晶墨 4.0 -- big.icl"
refocus
key alt+f
key a
sleep 1
xdotool type --delay 20 "$work/big-saved.icl"
key Return
wait_title "晶墨 4.0 -- big-saved.icl"
refocus
key alt+F4
for _ in $(seq 50); do kill -0 $app 2>/dev/null || break; sleep 0.1; done

listing=$("$bin/glyphary-cli" list "$work/saved.icl")
echo "$listing"
[ "$(echo "$listing" | wc -l)" -eq 3 ] || { echo "saved library should hold 3 icons" >&2; exit 1; }
echo "$listing" | grep -q " Renamed:" || { echo "the renamed icon is missing" >&2; exit 1; }
big_listed=$("$bin/glyphary-cli" list "$work/big-saved.icl" | wc -l)
[ "$big_listed" -eq $big_icons ] || { echo "the large library was saved with $big_listed of $big_icons icons" >&2; exit 1; }
[ -s "$GLYPHARY_HOME/glyphary.ini" ] || { echo "settings were not written" >&2; exit 1; }
grep -q "saved.icl" "$GLYPHARY_HOME/glyphary.ini" || { echo "recent files were not written" >&2; exit 1; }
echo "main window drive passed"
