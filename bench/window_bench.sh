#!/usr/bin/env bash
# The window against the console on a generated script of about 100,000
# lines (bench/gen_script.py), headless:
#   bench/window_bench.sh [RUNS]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build-window-bench"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j2 --target tarvelin_window_bench >"$build/bench-build.log" 2>&1 \
  || { cat "$build/bench-build.log"; exit 1; }
input="$root/bench/out/inputs/gen_100000.j"
mkdir -p "$(dirname "$input")"
[ -f "$input" ] || python3 "$root/bench/gen_script.py" 100000 "$input"
# The console driver prints its progress lines; only the figures are kept.
QT_QPA_PLATFORM=offscreen "$build/tests/window/tarvelin_window_bench" "$input" "${1:-5}" 2>&1 \
  | grep -E "^(console|window|input|progress)"
