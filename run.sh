#!/usr/bin/env bash
# Builds the program and translates the bundled example scripts.
# With arguments, builds and passes them on to the program instead:
#   ./run.sh maps/war3map.j out/war3map.lua
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
"$root/scripts/install-deps.sh"
# A folder of its own: ./test.sh builds (and keeps) its test build in build/.
build="$root/build-release"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DTARVELIN_TESTS=OFF -DTARVELIN_WINDOW=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target tarvelin
if [ "$#" -gt 0 ]; then
  exec "$build/tarvelin" "$@"
fi
mkdir -p "$root/out"
cd "$root/out"
"$build/tarvelin" "$root/examples" "$root/out/lua"
echo "Lua written to $root/out/lua/ (settings: $root/out/config.ini, log: $root/out/tarvelin.log)"
