#!/usr/bin/env bash
# Builds everything and runs every test: unit, golden and end-to-end tests
# (translated programs run in lua5.3) and the window tests (headless), the
# conformance kit when it is present, then the same suite under
# AddressSanitizer + UndefinedBehaviorSanitizer, and a short fuzzing run.
# The Windows program is cross-built and tested under Wine in between.
#   FUZZ_SECONDS=0 ./test.sh    skips fuzzing; SANITIZE=0 skips the sanitizer run
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
jobs="$(nproc)"
"$root/scripts/install-deps.sh" xvfb clang libclang-rt-14-dev lua5.3

echo "== build and test =="
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j"$jobs"
status=0
QT_QPA_PLATFORM=offscreen ctest --test-dir "$root/build" -j"$jobs" --output-on-failure || status=1

conformance="$root/../shared/conformance/check.py"
if [ -f "$conformance" ]; then
  echo "== conformance kit =="
  (cd "$root" && python3 "$conformance" build/tarvelin) || status=1
fi

# The Windows program, cross-built and tested under Wine (WINDOWS=0 skips).
if [ "${WINDOWS:-1}" != "0" ]; then
  echo "== the Windows program under Wine =="
  "$root/scripts/test-windows.sh" "$root/build" || status=1
fi

if [ "${SANITIZE:-1}" != "0" ]; then
  echo "== tests under AddressSanitizer + UndefinedBehaviorSanitizer =="
  cmake -S "$root" -B "$root/build-asan" -DCMAKE_BUILD_TYPE=Debug -DTARVELIN_SANITIZE=ON \
    -DTARVELIN_WINDOW=OFF >/dev/null
  cmake --build "$root/build-asan" -j"$jobs"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir "$root/build-asan" -j"$jobs" --output-on-failure || status=1
fi

if [ "${FUZZ_SECONDS:-60}" != "0" ] && [ -x "$root/fuzz/run.sh" ]; then
  echo "== fuzzing for ${FUZZ_SECONDS:-60} s =="
  "$root/fuzz/run.sh" "${FUZZ_SECONDS:-60}" || status=1
fi

if [ "$status" -eq 0 ]; then echo "ALL TESTS PASSED"; else echo "SOME TESTS FAILED"; fi
exit "$status"
