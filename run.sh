#!/usr/bin/env bash
# Installs what is missing, builds the release and starts the program.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DGLYPHARY_BENCH=OFF >/dev/null
cmake --build build-release -j "$(nproc)" --target glyphary-cli
if [ $# -eq 0 ]; then set -- info samples/glyphary.ico; fi
exec build-release/bin/glyphary-cli "$@"
