#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what lands there: exactly the expected
# files, each valid by the desktop's own checkers, the MIME types known once the database is
# rebuilt, the thumbnailer entry runnable as a file manager runs it, the command line finding
# its image module from the installed layout (also after the prefix moved), the installed
# program writing the same file-type registration at start, and uninstalling removing it all.   check-install.sh SOURCE_DIR BUILD_DIR GUI(ON|OFF)
set -euo pipefail
source_dir=$1 build=$2 gui=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
prefix=$work/prefix

# A component of its own keeps the build's install_manifest.txt (a real install's) untouched.
cmake --install "$build" --prefix "$prefix" --component Unspecified >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "install failed"; }
cp "$build/install_manifest_Unspecified.txt" "$work/manifest"

expected=(bin/glyphary-cli bin/glyphary-thumbnailer lib/glyphary/glyphary-magick.so lib/glyphary/glyphary-svg
  share/mime/packages/glyphary-icl.xml share/mime/packages/glyphary-ilb.xml share/mime/packages/glyphary-spl.xml
  share/thumbnailers/glyphary.thumbnailer)
sizes=(16 24 32 48 64 128 256)
if [ "$gui" = ON ]; then
  expected+=(bin/glyphary share/applications/glyphary.desktop share/metainfo/com.quillmere.Glyphary.metainfo.xml
    share/glyphary/help/help.css share/glyphary/help/index.en.html share/glyphary/help/index.html share/icons/hicolor/scalable/apps/glyphary.svg)
  for s in "${sizes[@]}"; do expected+=("share/icons/hicolor/${s}x$s/apps/glyphary.png"); done
fi
printf '%s\n' "${expected[@]/#/$prefix/}" | sort >"$work/want"
sort "$work/manifest" >"$work/got"
diff -u "$work/want" "$work/got" || fail "the installed files differ from the expected list"
while IFS= read -r f; do [ -f "$f" ] || fail "$f is in the manifest but missing"; done <"$work/manifest"

# Each file checked by the tool the desktop itself uses.
xmllint --noout "$prefix"/share/mime/packages/glyphary-*.xml || fail "MIME definitions are not well-formed"
if [ "$gui" = ON ]; then
  desktop-file-validate "$prefix/share/applications/glyphary.desktop" || fail "desktop entry invalid"
  grep -qx "Exec=\"$prefix/bin/glyphary\" %F" "$prefix/share/applications/glyphary.desktop" ||
    fail "the desktop entry does not start the installed program"
  grep -qx 'Icon=glyphary' "$prefix/share/applications/glyphary.desktop" || fail "the desktop entry has no icon"
  xmllint --noout "$prefix/share/metainfo/com.quillmere.Glyphary.metainfo.xml" "$prefix/share/icons/hicolor/scalable/apps/glyphary.svg" ||
    fail "metainfo or icon is not well-formed"
  if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$prefix/share/metainfo/com.quillmere.Glyphary.metainfo.xml" >"$work/as.log" ||
      { cat "$work/as.log"; fail "metainfo invalid"; }
  fi
  for s in "${sizes[@]}"; do
    file "$prefix/share/icons/hicolor/${s}x$s/apps/glyphary.png" | grep -q "PNG image data, $s x $s," ||
      fail "the ${s}x$s icon is not a PNG of that size"
  done
fi

# The MIME types, with their Chinese names, once the shared database is rebuilt on the prefix.
update-mime-database "$prefix/share/mime" 2>/dev/null
for pair in icl:application/x-icon-library:图标库 ilb:application/x-glyphary-library:晶墨库 \
  spl:application/x-glyphary-publish-library:晶墨发行库; do
  IFS=: read -r ext type comment <<<"$pair"
  grep -q "^80:$type:\*\.$ext\$" "$prefix/share/mime/globs2" || fail "*.$ext is not $type in the database"
  grep -q "<comment>$comment</comment>" "$prefix/share/mime/$type.xml" || fail "$type is not named $comment"
done

# The command line reads a picture through its image module from the installed layout, and
# from a prefix moved elsewhere.
printf 'P6\n4 3\n255\n%036d' 0 >"$work/grey.ppm"
"$prefix/bin/glyphary-cli" info "$work/grey.ppm" >"$work/info.txt" 2>&1 || { cat "$work/info.txt"; fail "installed glyphary-cli cannot read a PPM"; }
mv "$prefix" "$work/moved"
"$work/moved/bin/glyphary-cli" info "$work/grey.ppm" >/dev/null 2>&1 || fail "glyphary-cli of a moved prefix cannot read a PPM"
mv "$work/moved" "$prefix"
# Without its module beside or below it, the same read fails: the check above means something.
mkdir "$work/lone" && cp "$prefix/bin/glyphary-cli" "$work/lone/"
if "$work/lone/glyphary-cli" info "$work/grey.ppm" >/dev/null 2>&1; then fail "a PPM was read without the module"; fi
# SVG pictures are drawn by the installed drawing program; without it they are not read.
printf '<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"/>' >"$work/dot.svg"
"$prefix/bin/glyphary-cli" info "$work/dot.svg" >"$work/svg.txt" 2>&1 || { cat "$work/svg.txt"; fail "installed glyphary-cli cannot read an SVG"; }
if "$work/lone/glyphary-cli" info "$work/dot.svg" >/dev/null 2>&1; then fail "an SVG was read without the drawing program"; fi

# The thumbnailer entry, run as a file manager runs it; the thumbnailer links no Qt.
entry=$prefix/share/thumbnailers/glyphary.thumbnailer
tryexec=$(sed -n 's/^TryExec=//p' "$entry")
[ -x "$tryexec" ] || fail "TryExec $tryexec is not an installed program"
grep -q '^MimeType=.*image/vnd.microsoft.icon;.*application/x-icon-library;' "$entry" || fail "thumbnailer types"
exec_line=$(sed -n 's/^Exec=//p' "$entry")
icotool -c -o "$work/icon.ico" "$source_dir/data/icons/glyphary-16.png" \
  "$source_dir/data/icons/glyphary-48.png" || fail "cannot make an ICO to thumbnail"
exec_line=${exec_line//%s/128}
exec_line=${exec_line//%i/\'$work/icon.ico\'}
exec_line=${exec_line//%o/\'$work/thumb.png\'}
eval "$exec_line" || fail "the thumbnailer entry's command failed: $exec_line"
file "$work/thumb.png" | grep -q "PNG image data, 48 x 48," || fail "thumbnail is not the 48x48 image"
if ldd "$prefix/bin/glyphary-thumbnailer" | grep -qi 'libQt'; then fail "the thumbnailer links Qt"; fi

# The installed program, started, registers its file types for the user with the very files
# installing put in place: the two ways agree byte for byte.
if [ "$gui" = ON ]; then
  mkdir -p "$work/user/run" && chmod 700 "$work/user/run"
  (
    export GLYPHARY_HOME="$work/user/home" XDG_RUNTIME_DIR="$work/user/run" TMPDIR="$work/user"
    export XDG_DATA_HOME="$work/user/data" QT_QPA_PLATFORM=offscreen
    exec "$prefix/bin/glyphary" >/dev/null 2>&1
  ) &
  program=$!
  for _ in $(seq 100); do
    [ -f "$work/user/data/applications/glyphary.desktop" ] && break
    sleep 0.1
  done
  kill "$program" 2>/dev/null || fail "the installed program did not keep running"
  wait "$program" 2>/dev/null || true
  for f in applications/glyphary.desktop mime/packages/glyphary-icl.xml mime/packages/glyphary-ilb.xml \
    mime/packages/glyphary-spl.xml; do
    cmp "$work/user/data/$f" "$prefix/share/$f" || fail "$f written at start differs from the installed one"
  done
fi

# Uninstalling removes every file and the program's own folders.
cmake -DMANIFEST="$work/manifest" -P "$source_dir/data/Uninstall.cmake" >/dev/null 2>&1
while IFS= read -r f; do [ ! -e "$f" ] || fail "$f is left after uninstalling"; done <"$work/manifest"
for d in lib/glyphary share/glyphary; do [ ! -e "$prefix/$d" ] || fail "$d is left after uninstalling"; done
echo "install check passed"
