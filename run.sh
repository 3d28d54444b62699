#!/usr/bin/env bash
# Builds the program and translates the bundled example scripts.
# With arguments, builds and passes them on to the program instead:
#   ./run.sh maps/war3map.j out/war3map.lua
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DTARVELIN_TESTS=OFF >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target tarvelin
if [ "$#" -gt 0 ]; then
  exec "$root/build/tarvelin" "$@"
fi
mkdir -p "$root/out"
cd "$root/out"
"$root/build/tarvelin" "$root/examples" "$root/out/lua"
echo "Lua written to $root/out/lua/ (settings: $root/out/config.ini, log: $root/out/tarvelin.log)"
