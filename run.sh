#!/usr/bin/env bash
# Installs what is missing, builds the release and starts the desktop program (any arguments
# are files to open). GLYPHARY_CLI=1 runs the command line instead.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DGLYPHARY_BENCH=OFF >/dev/null
if [ "${GLYPHARY_CLI:-0}" = 1 ]; then
  cmake --build build-release -j "$(nproc)" --target glyphary-cli glyphary-magick glyphary-svg
  if [ $# -eq 0 ]; then set -- info samples/glyphary.ico; fi
  exec build-release/bin/glyphary-cli "$@"
fi
cmake --build build-release -j "$(nproc)" --target glyphary glyphary-magick glyphary-svg
exec build-release/bin/glyphary "$@"
