#!/usr/bin/env bash
# Builds the game and runs it; arguments go to the game executable.
# Without arguments it launches the game as a phone does (start-up scene,
# resource check, game scene): in a window when there is a display; without
# one it plays the first level from its recorded replay, headless, and prints
# a JSON summary.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target trick-levels
if [ "$#" -eq 0 ]; then
  if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    set -- --from-launch
  else
    set -- --from-launch --replay data/replays/level01-finish.json
  fi
fi
exec ./build/app/trick-levels --data data "$@"
