#!/usr/bin/env bash
# Installs what is missing, builds and runs every test. No display needed.
#   ./test.sh          the release build's tests, then the same tests and a brief run of
#                      every fuzz harness in a clang build with AddressSanitizer and UBSan
#   ./test.sh --quick  only the first part
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps

jobs=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
ctest --test-dir build --output-on-failure -j "$jobs"

if [ "${1:-}" != "--quick" ]; then
  CC=clang CXX=clang++ cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DGLYPHARY_SANITIZE=ON -DGLYPHARY_FUZZ=ON -DGLYPHARY_BENCH=OFF -DGLYPHARY_GUI=OFF >/dev/null
  cmake --build build-sanitize -j "$jobs"
  ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
fi
