#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (ASan + UBSan) and runs each from
# its seed corpus; a crash, a sanitizer report or a broken check fails the run.
#   scripts/fuzz.sh [SECONDS]        each target for SECONDS (default 15)
#   scripts/fuzz.sh --runs N         each target until N inputs have run
# The corpus grows in build-fuzz/corpus/<target>; the seeds in fuzz/corpus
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

CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DVEXR_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j "$(nproc)" >/dev/null

for target in build-fuzz/fuzz/fuzz_*; do
  [ -f "$target" ] && [ -x "$target" ] || continue
  name="$(basename "$target")"
  corpus="build-fuzz/corpus/$name"
  mkdir -p "$corpus"
  cp -n fuzz/corpus/"${name#fuzz_}"/* "$corpus"/ 2>/dev/null || true
  echo "-- $name (${limit[*]})"
  start=$SECONDS
  "$target" "${limit[@]}" -print_final_stats=1 "$corpus" 2>"build-fuzz/$name.log" \
    || { tail -n 60 "build-fuzz/$name.log"; exit 1; }
  runs="$(grep -aE 'stat::number_of_executed_units' "build-fuzz/$name.log" | awk '{print $2}')"
  cov="$(grep -aE '(DONE|INITED) +cov' "build-fuzz/$name.log" | tail -n 1 | sed -E 's/.*cov: ([0-9]+).*corp: ([0-9]+).*/\1 edges, \2 inputs in the corpus/')"
  echo "   ${runs:-?} inputs in $((SECONDS - start)) s, no failure; $cov"
done
