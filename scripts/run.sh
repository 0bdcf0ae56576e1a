#!/usr/bin/env bash
# Builds the program (build/release/emoji-shooter) and runs it headless. Its defaults are
# --fast --autoplay --levels 3; arguments given here are added to them (see --help), and a default is
# left out where an argument says otherwise: --autoplay and --levels 3 go when --input or --frames is
# given (a recording, or a set number of frames, plays instead of the stand-in), --levels 3 when
# --levels is given, and --autoplay when it is given already.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_TESTS=OFF -DVELMORA_BUILD_BENCH=OFF >/dev/null
cmake --build build/release --target emoji-shooter >/dev/null
given() {
  local a
  for a in "${args[@]}"; do
    for name in "$@"; do
      [ "$a" = "$name" ] || [ "${a%%=*}" = "$name" ] && return 0
    done
  done
  return 1
}
args=("$@")
defaults=()
given --fast || defaults+=(--fast)
if ! given --input --frames; then
  given --autoplay || defaults+=(--autoplay)
  given --levels || defaults+=(--levels 3)
fi
exec build/release/emoji-shooter "${defaults[@]}" "$@"
