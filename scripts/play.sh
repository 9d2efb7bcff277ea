#!/usr/bin/env bash
# Builds the game and runs it; arguments go to the game executable.
# Without arguments it plays the first level from its recorded replay.
# With no display (or --headless) it runs headless and prints a JSON summary.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target trick-levels
if [ "$#" -eq 0 ]; then
  set -- --replay data/replays/level01-finish.json
fi
exec ./build/app/trick-levels --data data "$@"
