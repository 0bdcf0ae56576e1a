#!/usr/bin/env bash
# The test command. Checks that every .h/.cpp file is formatted as .clang-format says, then builds and
# runs every test suite (one test program per layer; the program's suite includes a hundred-level soak
# under random ad failures, left out of the sanitizer build) three times: a plain build; the same
# build under a German locale (LANG=de_DE.UTF-8, decimal comma: no test may depend on the machine's
# locale); and a build under AddressSanitizer and UndefinedBehaviorSanitizer. The plain build also
# builds the benchmarks (not run). Last, the player stand-in plays fifty seeds (scripts/sweep.sh).
#
# It prints one line per step and per suite, every failure in full (a build's errors, a failing test's
# output), and last a total "total: N passed, N failed" of the tests run; the full logs are kept under
# build/test-logs/. It goes on past a failing step, so one run shows every failure, and exits non-zero
# when any step failed. JOBS sets the parallel jobs (default: every core).
set -uo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh || exit 1
jobs=${JOBS:-$(nproc)}
logs=build/test-logs
rm -rf "$logs" && mkdir -p "$logs"
failed=0
passed_total=0
failed_total=0

# step NAME COMMAND...: runs the command with its output in a log; prints one line, and the log in full
# when the command fails.
step() {
  local name=$1; shift
  local log="$logs/${name// /-}.log"
  if "$@" >"$log" 2>&1; then
    echo "$name: ok"
  else
    echo "$name: FAILED"
    cat "$log"
    failed=1
  fi
}

# The files clang-format would change; none is the passing result.
check_format() {
  local files
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files -- '*.h' '*.cpp')
  else
    mapfile -t files < <(find . -path ./build -prune -o \( -name '*.h' -o -name '*.cpp' \) -print)
  fi
  local bad=0
  for f in "${files[@]}"; do
    if ! clang-format --dry-run --Werror "$f" >/dev/null 2>&1; then
      echo "not formatted (run clang-format -i $f):"
      clang-format "$f" | diff -u "$f" - | head -40
      bad=1
    fi
  done
  return $bad
}

# build NAME DIR CMAKE-ARGS...: configures and builds; on failure prints the build's messages without
# its progress lines.
build() {
  local name=$1 dir=$2; shift 2
  local log="$logs/build-$name.log"
  if cmake -S . -B "$dir" -G Ninja "$@" >"$log" 2>&1 && cmake --build "$dir" -j "$jobs" >>"$log" 2>&1; then
    echo "build $name: ok"
    return 0
  fi
  echo "build $name: FAILED"
  grep -v -E '^\[[0-9]+/[0-9]+\] ' "$log"
  failed=1
  return 1
}

# run NAME DIR [ENV-ASSIGNMENTS...]: runs each suite of the build; one line per suite, and the output
# of each failing test in full.
run() {
  local name=$1 dir=$2; shift 2
  local suite log summary total bad suites
  # One label per test program; a layer without tests has none. The label "long" (the thousand-level
  # soak) is no suite: it runs only when asked for (ctest -L long).
  mapfile -t suites < <(ctest --test-dir "$dir" --print-labels | sed -n 's/^  *\([A-Za-z0-9_]*\)$/\1/p' |
    grep -vx long)
  if [ ${#suites[@]} -eq 0 ]; then
    echo "$name: FAILED (no test suite found in $dir)"
    failed=1
    return
  fi
  for suite in "${suites[@]}"; do
    log="$logs/$name-$suite.log"
    env "$@" ctest --test-dir "$dir" -j "$jobs" -L "^$suite\$" --output-on-failure --no-tests=error \
      >"$log" 2>&1
    local status=$?
    summary=$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -1)
    if [ -z "$summary" ]; then
      printf '%-6s %-14s FAILED (no test ran)\n' "$name" "$suite"
      cat "$log"
      failed=1
      continue
    fi
    total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$summary")
    bad=$(sed -E 's/.*, ([0-9]+) tests? failed.*/\1/' <<<"$summary")
    passed_total=$((passed_total + total - bad))
    failed_total=$((failed_total + bad))
    printf '%-6s %-14s %d passed, %d failed\n' "$name" "$suite" $((total - bad)) "$bad"
    if [ "$bad" -ne 0 ] || [ "$status" -ne 0 ]; then
      failed=1
      # Each failing test's result line with the output that follows it, then ctest's list.
      awk '/^ *[0-9]+\/[0-9]+ Test +#[0-9]+: /{ show = ($0 !~ / Passed +[0-9.]+ sec$/) }
           /^ *Start +[0-9]+: /{ show = 0 }
           /^[0-9]+% tests passed/{ show = 0 }
           /^The following tests FAILED:/{ show = 1 }
           show' "$log"
    fi
  done
}

step "format" check_format
if build plain build/test -DCMAKE_BUILD_TYPE=RelWithDebInfo; then
  run plain build/test
  run de_DE build/test -u LC_ALL LANG=de_DE.UTF-8
fi
if build asan build/asan -DCMAKE_BUILD_TYPE=Debug -DVELMORA_SANITIZE=ON -DVELMORA_BUILD_BENCH=OFF; then
  run asan build/asan ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
    UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
fi
# Fifty seeds of the player stand-in, thirty levels each, on the Release build of scripts/run.sh.
step "sweep" scripts/sweep.sh 1 50 30

echo "total: $passed_total passed, $failed_total failed"
exit $failed
