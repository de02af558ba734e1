#!/usr/bin/env bash
# Starts the desktop program once under a private X server and data folder, then asks the desktop
# what our files are: an icon library (which begins like a DOS program), a library of the older
# kind and a package (whose extension the shared database gives to Flash movies) must name our
# types. Opening a library the way a file manager does reaches the running program.
#   drive-file-types.sh BIN_DIR
set -euo pipefail
source "$(dirname "$0")/drive-common.sh"

make_icons "$work" e04020
"$bin/glyphary-cli" extract "$work/e04020.ico" -o "$work/lib.icl" >/dev/null
printf 'ILB-bytes' >"$work/old.ilb"
printf 'SPL-bytes' >"$work/pack.spl"

start_x
start_program "$work"
type_of() { gio info -a standard::content-type "$1" 2>/dev/null | sed -n 's/^ *standard::content-type: //p'; }
for _ in $(seq 50); do
  [ "$(type_of "$work/pack.spl")" = application/x-glyphary-publish-library ] && break
  sleep 0.2
done
for pair in lib.icl:application/x-icon-library old.ilb:application/x-glyphary-library \
  pack.spl:application/x-glyphary-publish-library; do
  file=${pair%%:*} want=${pair#*:}
  [ "$(type_of "$work/$file")" = "$want" ] || fail "$file is $(type_of "$work/$file"), not $want"
done
grep -q '^MimeType=.*application/x-icon-library;' "$work/data/applications/glyphary.desktop" ||
  fail "the desktop entry does not open libraries"

# As a file manager opens it: through the desktop entry, handed to the running program.
for _ in $(seq 50); do
  gio mime application/x-icon-library 2>/dev/null | grep -q glyphary.desktop && break
  sleep 0.2
done
gio open "$work/lib.icl"
wait_title "晶墨 4.0 -- lib.icl"
echo "file types drive passed"
