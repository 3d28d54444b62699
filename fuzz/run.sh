#!/usr/bin/env bash
# Runs the translation fuzz target for SECONDS (default 60) with libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer, starting from the seed
# scripts in fuzz/seeds, the golden test scripts and the examples. Fails on
# any crash, leak, sanitizer report or timeout; the input that found it is
# left in fuzz/findings/.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
"$root/scripts/install-deps.sh" clang libclang-rt-14-dev
build="$root/build-fuzz"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTARVELIN_FUZZ=ON -DTARVELIN_TESTS=OFF -DTARVELIN_WINDOW=OFF -DTARVELIN_WERROR=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target fuzz_translate >/dev/null

corpus="$build/corpus"
mkdir -p "$corpus" "$root/fuzz/findings"
cp "$root"/fuzz/seeds/* "$corpus"/ 2>/dev/null || true
find "$root/tests/golden" "$root/examples" -type f \( -name '*.j' -o -name '*.cj' \) \
  -exec cp {} "$corpus"/ \; 2>/dev/null || true

export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
"$build/fuzz/fuzz_translate" "$corpus" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
  -max_len=65536 -print_final_stats=1 -artifact_prefix="$root/fuzz/findings/" 2>&1 | tail -25
