#!/usr/bin/env bash
# Cross-builds the Windows x64 program with MinGW-w64:
# build-windows/tarvelin.exe, one executable with nothing to put beside it.
#   scripts/build-windows.sh [extra cmake -D options]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh" g++-mingw-w64-x86-64-posix cmake
cmake -S "$root" -B "$root/build-windows" \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" \
  -DCMAKE_BUILD_TYPE=Release -DTARVELIN_TESTS=OFF -DTARVELIN_WINDOW=OFF "$@" >/dev/null
cmake --build "$root/build-windows" -j"$(nproc)" --target tarvelin
echo "built $root/build-windows/tarvelin.exe"
