#!/usr/bin/env bash
# Prints how the per-item cost of the benchmarks that must not grow with the work grows from 1k to
# 100k items: for each, the median of REPS runs (default 5) at every size and the 100k / 1k ratio.
# Each benchmark runs in a process of its own, so what an earlier one left in the allocator and the
# caches does not weigh on it. Exits 2 on a usage error.
#
# Environment:
#   GROWTH_BUILD  the build folder with the benchmarks (default: build/test, as scripts/test.sh)
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  echo "usage: scripts/growth.sh [REPS]" >&2
  exit 2
}
[ $# -le 1 ] || usage
reps=${1:-5}
[[ $reps =~ ^[0-9]+$ ]] && [ $((10#$reps)) -ge 1 ] || usage
reps=$((10#$reps))
build=${GROWTH_BUILD:-build/test}

scripts/deps.sh
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target engine_bench >/dev/null

# Each benchmark with its floors: per object (scene), per tween (tweens) or per round (pool).
benchmarks=(
  SceneFloorAllocateFillFree SceneInstantiateDestroy SceneLoadUnload
  TweenFloorSetLocalPositions TweenStepFloatTweens TweenStepLocalMoves
  PoolFloorOldestInstanceTouch PoolGetReturnAmongInUse PoolGetReturn
)
for name in "${benchmarks[@]}"; do
  "$build/engine_bench" --benchmark_filter="^$name/(1000|10000|100000)\$" \
    --benchmark_repetitions="$reps" --benchmark_report_aggregates_only=true 2>/dev/null |
    awk -v name="$name" '
      # "NAME/SIZE_median  TIME UNIT  CPU UNIT  N [per_object=Xns | per_item=Xns]"
      $1 ~ /_median$/ {
        size = $1; sub(/^[^\/]*\//, "", size); sub(/_median$/, "", size)
        ns = $2 * ($3 == "us" ? 1000 : $3 == "ms" ? 1e6 : 1)
        for (i = 6; i <= NF; ++i)
          if ($i ~ /^per_(object|item)=/) { ns = $i; sub(/^[^=]*=/, "", ns); sub(/ns$/, "", ns) }
        cost[size] = ns
      }
      END {
        printf "%-30s", name
        for (s = 1000; s <= 100000; s *= 10) printf "  %6s %8.2f ns", s, cost[s]
        if (cost[1000] > 0) printf "   100k/1k %.2fx", cost[100000] / cost[1000]
        printf "\n"
      }'
done
