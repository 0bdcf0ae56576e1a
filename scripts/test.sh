#!/usr/bin/env bash
# Builds and runs every test suite twice: a plain build, and one under AddressSanitizer and
# UndefinedBehaviorSanitizer. The benchmarks are built (not run) by the plain build. The plain suite
# runs once more under a German locale (decimal comma): no test may depend on the machine's locale.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs=$(nproc)
run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" -j "$jobs" --output-on-failure --no-tests=error
}
echo "== plain build =="
run_suite build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo
echo "== plain build under LANG=de_DE.UTF-8 =="
env -u LC_ALL LANG=de_DE.UTF-8 ctest --test-dir build/test -j "$jobs" --output-on-failure --no-tests=error
echo "== sanitizer build =="
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_suite build/asan -DCMAKE_BUILD_TYPE=Debug -DVELMORA_SANITIZE=ON -DVELMORA_BUILD_BENCH=OFF
