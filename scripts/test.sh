#!/usr/bin/env bash
# Installs what is missing, builds and runs every test:
#   1. the whole suite under AddressSanitizer + UndefinedBehaviorSanitizer,
#   2. each libFuzzer target for a short fixed time (when clang is present),
#   3. the whole suite on the normal build (its summary closes the output).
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

run_suite() { # build-dir extra-cmake-args...
  local dir="$1"; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" -j "$jobs" --output-on-failure --timeout 300
}

if [ "$mode" = "all" ] || [ "$mode" = "sanitize" ]; then
  echo "== Test suite under ASan + UBSan"
  run_suite build-asan -DVEXR_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
fi

if [ "$mode" = "all" ] && command -v clang++ >/dev/null; then
  echo "== Fuzzing (${VEXR_FUZZ_SECONDS:-15} s per target)"
  scripts/fuzz.sh "${VEXR_FUZZ_SECONDS:-15}"
fi

if [ "$mode" = "all" ] || [ "$mode" = "quick" ]; then
  echo "== Test suite"
  run_suite build
fi
