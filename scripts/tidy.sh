#!/usr/bin/env bash
# Runs clang-tidy with the checks of .clang-tidy over every source file of
# the project (generated moc files left out) and fails when it finds
# anything. The program's folders are checked from build-tidy's
# compile_commands.json, fuzz/ from the clang tree that scripts/fuzz.sh uses.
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

tidy() { # build-dir folder...
  local dir="$1"; shift
  [ $# -gt 0 ] || return 0
  # The moc files must exist before the sources that include them parse.
  cmake --build "$dir" -j "$jobs" >/dev/null
  run-clang-tidy -quiet -j "$jobs" -p "$dir" "^$root/($(echo "$*" | tr ' ' '|'))/.*\.cpp$" 2>/dev/null \
    | sed 's/\x1b\[[0-9;]*m//g' >>"$out" || true
}

program=() fuzz=()
for f in $folders; do
  if [ "$f" = fuzz ]; then fuzz+=("$f"); else program+=("$f"); fi
done
if [ ${#program[@]} -gt 0 ]; then
  cmake -S . -B build-tidy -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
  tidy build-tidy "${program[@]}"
fi
if [ ${#fuzz[@]} -gt 0 ]; then
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DVEXR_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  tidy build-fuzz "${fuzz[@]}"
fi

findings="$(grep -E '(warning|error): ' "$out" | sort -u || true)"
if [ -n "$findings" ]; then
  echo "$findings"
  echo "clang-tidy: $(echo "$findings" | wc -l) findings (whole output in $out)"
  exit 1
fi
echo "clang-tidy: no findings in $folders"
