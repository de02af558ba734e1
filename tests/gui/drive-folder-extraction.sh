#!/usr/bin/env bash
# Drives the desktop program like a user, under a private X server: pull the icons out of a
# folder tree (F5, the folder picked with the browse button), then add two icon files at once
# from the file dialog (F3). Checks the progress dialog's preview, the icons the grid shows after
# each step and the folder history written at exit.
#   drive-folder-extraction.sh BIN_DIR
set -euo pipefail
bin=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'kill $app 2>/dev/null || true; kill $xserver 2>/dev/null || true; rm -rf "$work"' EXIT
export GLYPHARY_HOME="$work/home" XDG_RUNTIME_DIR="$work/run" TMPDIR="$work" XDG_DATA_HOME="$work/data"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# Icons of one opaque colour each that nothing else on the screen has: three in a tree (one per
# level), two loose files. Files no importer reads, and a picture, sit beside them.
colours="e04020 50c030 1060d0 c0a010 a020c0"
python3 - "$work" $colours <<'PY'
import os, struct, sys
work, colours = sys.argv[1], sys.argv[2:]
places = ["tree/a.ico", "tree/sub/b.ico", "tree/sub/deeper/c.ico", "files/d.ico", "files/e.ico"]
for place, colour in zip(places, colours):
    n = 32
    r, g, b = bytes.fromhex(colour)
    block = struct.pack("<IiiHHIIiiII", 40, n, 2 * n, 1, 32, 0, 0, 0, 0, 0, 0)
    block += bytes((b, g, r, 255)) * (n * n) + bytes(4 * n)
    head = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", n, n, 0, 0, 1, 32, len(block), 22)
    path = os.path.join(work, place)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    open(path, "wb").write(head + block)
open(os.path.join(work, "tree/readme.txt"), "w").write("no icons here\n")
open(os.path.join(work, "tree/sub/picture.png"), "wb").write(b"\x89PNG\r\n\x1a\n")
PY

display=:$((RANDOM % 400 + 200))
Xvfb "$display" -screen 0 1280x900x24 >/dev/null 2>&1 &
xserver=$!
export DISPLAY=$display
sleep 1

wait_title() {  # waits until a window of the program carries this title; prints its id
  for _ in $(seq 100); do
    if id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) && [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.1
  done
  echo "no window titled '$1'" >&2
  return 1
}
wait_gone() {
  for _ in $(seq 100); do
    xdotool search --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  echo "the window '$1' did not close" >&2
  return 1
}
key() { xdotool key --clearmodifiers "$@"; sleep 0.5; }
# How many of the colours a window shows as a whole icon (at least 32x32 pixels of it).
colours_shown() {  # colours_shown WINDOW COLOUR...
  local win=$1
  shift
  import -window "$win" "$work/shot.png"
  convert "$work/shot.png" -format %c histogram:info:- |
    awk -v colours="$*" 'BEGIN { split(colours, c, " "); for (i in c) want["#" toupper(c[i])] = 1 }
      { for (i = 1; i <= NF; ++i) if (toupper($i) in want && $1 + 0 >= 1024) ++n } END { print n + 0 }'
}
# Without a window manager nothing gives the focus back after a dialog: click into the grid.
refocus() { xdotool mousemove --window "$window" 700 500 click 1; sleep 0.3; }
expect_shown() {  # expect_shown COUNT STEP
  local shown
  shown=$(colours_shown "$window" $colours)
  [ "$shown" -eq "$1" ] || { echo "after $2 the window shows $shown icons, not $1" >&2; exit 1; }
}

(cd "$work" && exec "$bin/glyphary") &
app=$!
window=$(wait_title "晶墨 4.0 -- 未命名")
xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
sleep 0.5
expect_shown 0 "starting"

# F5: the folder question. The folder is typed, then confirmed in the picker the browse button
# opens at it, which puts it into the history.
key F5
wait_title "从硬盘文件夹中搜索图标" >/dev/null
xdotool type --delay 10 "$work/tree"
key Tab             # the browse button
key space
picker=$(wait_title "打开目录")
sleep 0.5
[ "$(xdotool getwindowname "$picker")" = "打开目录" ]
key Return          # 确认(&O)
wait_gone "打开目录"
key Return          # 搜索(&S)
progress=$(wait_title "搜索图标")
# The job is small: once it is over the dialog waits with the newest icon (the deepest one, the
# last found) in its preview.
sleep 1.5
[ "$(colours_shown "$progress" 1060d0)" -eq 1 ] || { echo "the progress dialog does not show the newest icon" >&2; exit 1; }
key Return          # 退出(&C)
wait_gone "搜索图标"
sleep 0.5
expect_shown 3 "extracting from the folder tree"
refocus

# F3 with two files: they go through the progress dialog, which closes by itself.
key F3
wait_title "从文件中提取图标" >/dev/null
sleep 0.5
xdotool type --delay 10 "$work/files/"
key Return
xdotool type --delay 10 '"d.ico" "e.ico"'
xdotool key Return  # the progress dialog stays half a second after its job: look at once
wait_title "搜索图标" >/dev/null
wait_gone "搜索图标"
sleep 0.5
expect_shown 5 "adding two files at once"
refocus

key alt+F4
wait_title "晶墨 4.0" >/dev/null
sleep 0.5
key n               # do not save the changed library
for _ in $(seq 50); do kill -0 $app 2>/dev/null || break; sleep 0.1; done
kill -0 $app 2>/dev/null && { echo "the program did not end" >&2; exit 1; }

ini="$GLYPHARY_HOME/glyphary.ini"
grep -qxF "HistFolder1=$work/tree" "$ini" || { echo "the folder picked is not in the history" >&2; exit 1; }
echo "folder extraction drive passed"
