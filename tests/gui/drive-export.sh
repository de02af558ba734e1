#!/usr/bin/env bash
# Drives the export dialog like a user, under a private X server: a library of 20 icons, all
# selected, F8, PNG files at 48x48 into a folder typed in; then F8 again and the same icons into
# one icon library. Checks the files written, their size and the library's content.
#   drive-export.sh BIN_DIR [SCREENSHOT]   (SCREENSHOT: where to keep a picture of the dialog)
set -euo pipefail
source "$(dirname "$0")/drive-common.sh"
shot=${2:-}

mkdir "$work/icons"
colours=()
for i in $(seq 0 19); do colours+=("$(printf '%02x%02x%02x' $((i * 12)) $((200 - i * 9)) $((40 + i * 10)))"); done
make_icons "$work/icons" "${colours[@]}"
"$bin/glyphary-cli" extract "$work"/icons/*.ico -o "$work/lib.icl" >/dev/null
[ "$("$bin/glyphary-cli" list "$work/lib.icl" | wc -l)" -eq 20 ] || fail "the library was not built"

start_x
start_program "$work" lib.icl
dialog_title="图标导出 - lib"

# Format entries in the order the dialog lists them: ICO ICL BMP JPG PCX PIC PIX PBM PNG ...
export_with() {  # export_with ARROWS TARGET SIZE_KEYS: the format by arrow keys from the stored one
  refocus
  key ctrl+a
  key F8
  wait_title "^$dialog_title\$"
  local dialog
  dialog=$(window_of "^$dialog_title\$")
  xdotool windowactivate --sync "$dialog" 2>/dev/null || xdotool windowfocus --sync "$dialog"
  sleep 0.3
  # The focus starts on the chosen format; arrows move the choice.
  [ -z "$1" ] || key $1
  key Tab Tab  # the scope, then the destination
  key ctrl+a
  xdotool type --delay 20 "$2"
  sleep 0.3
  if [ -n "$3" ]; then
    key Tab Tab Tab  # browse, history, the size choices
    key $3
  fi
  [ -z "$shot" ] || import -window root "$shot"
  key Return   # OK
  sleep 1
  key Return   # the message
  wait_gone "^$dialog_title\$"
}

# PNG is the ninth entry; 48x48 is below and right of "所有大小" in the size grid.
export_with "Down Down Down Down Down Down Down Down" "$work/out" "Down Right"
pngs=$(find "$work/out" -iname '*.png' | wc -l)
[ "$pngs" -eq 20 ] || fail "20 PNG files expected, found $pngs: $(ls "$work/out")"
sizes=$(identify -format '%wx%h\n' "$work"/out/* | sort -u)
[ "$sizes" = "48x48" ] || fail "the PNG files are not 48x48: $sizes"

# The dialog comes back with PNG; the library format is seven entries up.
export_with "Up Up Up Up Up Up Up" "$work/lib-out/all.icl" ""
listing=$("$bin/glyphary-cli" list "$work/lib-out/all.icl") || fail "no library was written"
[ "$(echo "$listing" | wc -l)" -eq 20 ] || fail "the library should hold 20 icons: $listing"

refocus
key alt+F4
for _ in $(seq 50); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
! kill -0 "$app" 2>/dev/null || fail "the program did not end"
grep -q "^HistPath0=$work/out$" "$GLYPHARY_HOME/glyphary.ini" || fail "the export folder was not remembered"
grep -q "^FormatID=1$" "$GLYPHARY_HOME/glyphary.ini" || fail "the library format was not remembered"
echo "export drive passed"
