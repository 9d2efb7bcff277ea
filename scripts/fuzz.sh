#!/usr/bin/env bash
# Longer fuzz runs on request: builds the harnesses of tests/fuzz with clang in
# build-fuzz/ and runs each for SECONDS (default 300), or only the named ones:
#   scripts/fuzz.sh [SECONDS] [harness ...]
# The corpus each run grows is kept in build-fuzz/corpus/<harness>/ for the
# next run; crash inputs land in build-fuzz/fuzz-artifacts/.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
seconds=${1:-300}
[ $# -gt 0 ] && shift
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTL_FUZZ=ON -DTL_BENCH=OFF \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target fuzz_all
harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
  # Every harness the build made (a seed folder whose harness has no tl_fuzz line yet is skipped).
  for seeds in tests/fuzz/corpus/*/; do
    h=$(basename "$seeds")
    if [ -x "build-fuzz/tests/fuzz/$h" ]; then harnesses+=("$h"); else echo "skipped $h: not in tests/fuzz/CMakeLists.txt"; fi
  done
fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}
for h in "${harnesses[@]}"; do
  echo "=== $h: ${seconds} s ==="
  tests/fuzz/run.sh "build-fuzz/tests/fuzz/$h" "tests/fuzz/corpus/$h" "$seconds" build-fuzz/fuzz-artifacts \
    "build-fuzz/corpus/$h"
done
echo "No crash in ${#harnesses[@]} harnesses."
