#!/usr/bin/env bash
# Plays seeds FIRST to LAST with the player stand-in, side by side, each on a fresh data folder, and
# prints every seed that did not win LEVELS levels (default 30) with the last lines it printed.
# Exits 1 when any seed failed, 2 on a usage error.
#
# Environment:
#   SWEEP_JOBS   how many seeds run at once (default: the number of processors)
#   SWEEP_BUILD  the Release build folder of the program (default: build/release, as scripts/run.sh)
#   SWEEP_LINES  how many last lines are shown per failed seed (default 12)
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  echo "usage: scripts/sweep.sh FIRST LAST [LEVELS]" >&2
  exit 2
}
is_count() { [[ $1 =~ ^[0-9]+$ ]]; }
[ $# -ge 2 ] && [ $# -le 3 ] || usage
first=$1 last=$2 levels=${3:-30}
jobs=${SWEEP_JOBS:-$(nproc)}
lines=${SWEEP_LINES:-12}
build=${SWEEP_BUILD:-build/release}
for n in "$first" "$last" "$levels" "$jobs" "$lines"; do is_count "$n" || usage; done
first=$((10#$first)) last=$((10#$last)) levels=$((10#$levels)) jobs=$((10#$jobs))
[ "$first" -le "$last" ] && [ "$levels" -ge 1 ] && [ "$jobs" -ge 1 ] || usage

scripts/deps.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_TESTS=OFF \
  -DVELMORA_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target emoji-shooter >/dev/null
work=$(mktemp -d "${TMPDIR:-/tmp}/emoji-sweep.XXXXXX")
trap 'rm -rf "$work"' EXIT
# A copy of the program: a build made while the sweep runs does not change what it plays.
program="$work/emoji-shooter"
cp "$build/emoji-shooter" "$program"

# One seed: its own data folder, its output and its exit status kept for the report below.
play_seed() {
  local seed=$1 dir="$work/$1"
  mkdir -p "$dir/data"
  local status=0
  "$program" --fast --autoplay --levels "$levels" --offline --seed "$seed" --data-dir "$dir/data" \
    >"$dir/out" 2>&1 </dev/null || status=$?
  echo "$status" >"$dir/status"
}
export -f play_seed
export work levels program

started=$SECONDS
seq "$first" "$last" | xargs -P "$jobs" -I{} bash -c 'play_seed {}'

failed=()
for seed in $(seq "$first" "$last"); do
  status=$(cat "$work/$seed/status" 2>/dev/null || echo "none")
  if [ "$status" = 0 ] && grep -q "^summary: $levels levels won" "$work/$seed/out"; then continue; fi
  failed+=("$seed")
  echo "== seed $seed: exit status $status"
  tail -n "$lines" "$work/$seed/out" 2>/dev/null | sed 's/^/   /'
done
count=$((last - first + 1))
echo "sweep: seeds $first to $last, $levels levels each: $((count - ${#failed[@]})) won, ${#failed[@]} failed ($((SECONDS - started)) s)"
if [ ${#failed[@]} -gt 0 ]; then
  echo "failed seeds: ${failed[*]}"
  exit 1
fi
