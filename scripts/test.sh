#!/usr/bin/env bash
# Builds and runs the whole test suite: a normal build, then the same tests
# under AddressSanitizer + UndefinedBehaviorSanitizer, then the threaded tests
# under ThreadSanitizer, then a short run of every fuzz harness (clang,
# libFuzzer; scripts/fuzz.sh runs them longer). Installs missing Debian packages
# first and checks that no include runs up a layer (scripts/check-layers.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
./scripts/check-layers.sh

jobs=$(nproc)
run_suite() {  # folder, build target ("all" for everything), extra cmake flags..., then ctest args after --
  local dir=$1 target=$2; shift 2
  local cmake_args=() ctest_args=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do cmake_args+=("$1"); shift; done
  [ $# -gt 0 ] && shift
  ctest_args=("$@")
  echo "=== $dir ==="
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${cmake_args[@]}" >/dev/null
  cmake --build "$dir" -j "$jobs" --target "$target"
  ctest --test-dir "$dir" -j "$jobs" --output-on-failure --timeout 600 "${ctest_args[@]}"
}

# Sanitizer builds: light optimisation and line tables only, which compile much
# faster and still give reports with file and line.
sanitizer_flags=(-DCMAKE_BUILD_TYPE=Sanitize "-DCMAKE_CXX_FLAGS_SANITIZE=-O1 -g1" "-DCMAKE_C_FLAGS_SANITIZE=-O1 -g1")

run_suite build all
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
run_suite build-asan all -DTL_SANITIZE=ON -DTL_BENCH=OFF "${sanitizer_flags[@]}"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/scripts/tsan.supp"
run_suite build-tsan threaded_tests -DTL_TSAN=ON -DTL_BENCH=OFF "${sanitizer_flags[@]}" -- -L threads
run_suite build-fuzz fuzz_all -DTL_FUZZ=ON -DTL_BENCH=OFF -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -- -L fuzz
echo "All test suites passed."
