#!/usr/bin/env bash
# Builds the libFuzzer targets in the clang sanitizer tree (ASan + UBSan,
# build-asan, the tree scripts/test.sh runs the sanitizer tests in) and runs
# each from its seed corpus, as many at once as there are cores; a crash, a
# sanitizer report or a broken check fails the run.
#   scripts/fuzz.sh [SECONDS]        each target for SECONDS (default 15)
#   scripts/fuzz.sh --runs N         each target until N inputs have run
# The corpus grows in build-asan/corpus/<target>; the seeds in fuzz/corpus
# come from the known answers of the tests.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
limit=(-max_total_time="${1:-15}")
# The quarantine of freed memory would otherwise fill a long run's memory.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=64"
if [ "${1:-}" = "--runs" ]; then
  limit=(-runs="${2:?--runs wants a number}")
  # Short allocation stacks make a long run half again as fast; a failure
  # is reproduced from its saved input with full stacks.
  export ASAN_OPTIONS="$ASAN_OPTIONS:malloc_context_size=2"
fi

tree=build-asan
# The same configuration as scripts/test.sh's sanitizer tree: another one
# would rebuild the whole tree.
cmake -S . -B "$tree" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DVEXR_FUZZ=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build "$tree" -j "$(nproc)" --target vexr_fuzzers >/dev/null

fuzz_one() { # target: runs it; its output and exit status go to $tree/fuzz/
  local target="$1" name corpus status=0
  name="$(basename "$target")"
  corpus="$tree/corpus/$name"
  mkdir -p "$corpus"
  cp -n fuzz/corpus/"${name#fuzz_}"/* "$corpus"/ 2>/dev/null || true
  "$target" "${limit[@]}" -print_final_stats=1 "$corpus" >"$tree/fuzz/$name.log" 2>&1 || status=$?
  echo "$status" >"$tree/fuzz/$name.status"
}

# libFuzzer runs a target on one core: the targets run side by side, one per
# core, each for its whole time, and report in a fixed order at the end.
targets=()
for target in "$tree"/fuzz/fuzz_*; do
  [ -f "$target" ] && [ -x "$target" ] && targets+=("$target")
done
for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do wait -n || true; done
  rm -f "$tree/fuzz/$(basename "$target").status"
  fuzz_one "$target" &
done
wait

failed=0
for target in "${targets[@]}"; do
  name="$(basename "$target")"
  log="$tree/fuzz/$name.log"
  echo "-- $name (${limit[*]})"
  if [ "$(cat "$tree/fuzz/$name.status" 2>/dev/null)" != 0 ]; then
    tail -n 60 "$log"
    failed=1
    continue
  fi
  runs="$(grep -aE 'stat::number_of_executed_units' "$log" | awk '{print $2}')"
  secs="$(grep -aE '^Done [0-9]+ runs in [0-9]+ second' "$log" | sed -E 's/.* in ([0-9]+) second.*/\1/')"
  cov="$(grep -aE '(DONE|INITED) +cov' "$log" | tail -n 1 | sed -E 's/.*cov: ([0-9]+).*corp: ([0-9]+).*/\1 edges, \2 inputs in the corpus/')"
  echo "   ${runs:-?} inputs in ${secs:-?} s, no failure; $cov"
done
exit "$failed"
