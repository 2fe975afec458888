#!/usr/bin/env bash
# Installs what is missing, builds and runs every test:
#   1. the whole suite under AddressSanitizer + UndefinedBehaviorSanitizer,
#   2. each libFuzzer target for a short fixed time (when clang is present),
#   3. the whole suite on the normal build (its summary closes the output).
# Steps 1 and 2 share one clang tree, build-asan (see scripts/fuzz.sh), so
# two trees are built in all; without clang, step 1 builds with g++.
# Options: --quick runs step 3 only; --sanitize runs step 1 only.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

mode="all"
case "${1:-}" in
  --quick) mode="quick" ;;
  --sanitize) mode="sanitize" ;;
  "") ;;
  *) echo "usage: $0 [--quick|--sanitize]" >&2; exit 2 ;;
esac

scripts/install-deps.sh

jobs="$(nproc)"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# Each step's wall and CPU time, so a slow run shows where the time went.
timed() { # label command...
  local TIMEFORMAT="   ($1: %0R s, CPU %0U s user + %0S s system)"
  shift
  time "$@"
}

run_suite() { # build-dir extra-cmake-args...
  local dir="$1"; shift
  timed configure cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  timed build cmake --build "$dir" -j "$jobs"
  timed tests ctest --test-dir "$dir" -j "$jobs" --output-on-failure --timeout 300
}

fuzz=no
if [ "$mode" = "all" ] && command -v clang++ >/dev/null; then
  fuzz=yes
fi

if [ "$mode" = "all" ] || [ "$mode" = "sanitize" ]; then
  echo "== Test suite under ASan + UBSan"
  if command -v clang++ >/dev/null; then
    # The same configuration as scripts/fuzz.sh's, so the fuzz targets come
    # out of this build.
    run_suite build-asan -DCMAKE_CXX_COMPILER=clang++ -DVEXR_FUZZ=ON -DCMAKE_BUILD_TYPE=Debug
  else
    run_suite build-asan -DVEXR_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
  fi
fi

if [ "$fuzz" = yes ]; then
  echo "== Fuzzing (${VEXR_FUZZ_SECONDS:-15} s per target)"
  timed fuzzing scripts/fuzz.sh "${VEXR_FUZZ_SECONDS:-15}"
fi

if [ "$mode" = "all" ] || [ "$mode" = "quick" ]; then
  echo "== Test suite"
  run_suite build
fi
