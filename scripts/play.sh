#!/usr/bin/env bash
# Builds the game and runs it; arguments go to the game executable.
# With no display (or --headless) it runs headless and prints a JSON summary.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target trick-levels
exec ./build/app/trick-levels --data data "$@"
