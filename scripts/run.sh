#!/usr/bin/env bash
# Builds the program and runs it headless. Extra arguments go to the program (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_TESTS=OFF -DVELMORA_BUILD_BENCH=OFF >/dev/null
cmake --build build/release --target emoji-shooter
# By default a player stand-in plays three levels, stepped as fast as the machine goes.
if [ $# -eq 0 ]; then set -- --fast --autoplay --levels 3; fi
exec build/release/emoji-shooter "$@"
