#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over every source file of
# the project (generated moc files left out) and fails when it finds
# anything. The program's folders are checked from build-tidy's
# compile_commands.json, fuzz/ from the clang sanitizer tree that
# scripts/fuzz.sh uses (only the fuzz targets and what they link are built).
#   scripts/tidy.sh [FOLDER...]   only the files under these folders
# A whole run takes about half an hour on two cores.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
folders="${*:-util radio config channels filewrite files caster app sim cli bench tests fuzz}"
jobs="$(nproc)"
mkdir -p build-tidy
out=build-tidy/tidy.txt
: >"$out"

tidy() { # build-dir target folder...
  local dir="$1" target="$2"; shift 2
  [ $# -gt 0 ] || return 0
  # The moc files must exist before the sources that include them parse.
  cmake --build "$dir" -j "$jobs" --target "$target" >/dev/null
  run-clang-tidy -quiet -j "$jobs" -p "$dir" "^$root/($(echo "$*" | tr ' ' '|'))/.*\.cpp$" 2>/dev/null \
    | sed 's/\x1b\[[0-9;]*m//g' >>"$out" || true
}

program=() fuzz=()
for f in $folders; do
  if [ "$f" = fuzz ]; then fuzz+=("$f"); else program+=("$f"); fi
done
if [ ${#program[@]} -gt 0 ]; then
  # clang-tidy cannot read g++'s precompiled headers; each file is read whole.
  cmake -S . -B build-tidy -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON >/dev/null
  tidy build-tidy all "${program[@]}"
fi
if [ ${#fuzz[@]} -gt 0 ]; then
  cmake -S . -B build-asan -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DVEXR_FUZZ=ON -DCMAKE_BUILD_TYPE=Debug >/dev/null
  tidy build-asan vexr_fuzzers "${fuzz[@]}"
fi

findings="$(grep -E '(warning|error): ' "$out" | sort -u || true)"
if [ -n "$findings" ]; then
  echo "$findings"
  echo "clang-tidy: $(echo "$findings" | wc -l) findings (whole output in $out)"
  exit 1
fi
echo "clang-tidy: no findings in $folders"
