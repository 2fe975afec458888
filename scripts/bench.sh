#!/usr/bin/env bash
# Installs what is missing, builds the benchmark and runs it: download and
# upload of a full configuration against the simulated radio at 9600 and
# 115200 baud, and the window's start-up beside a bare Qt window. Prints the
# Markdown tables of the README's "Measured speed" section, and vexr-cli
# uploading into eight simulated radios at once. Takes about two
# minutes; the arguments go to vexr-bench (see scripts/bench.sh --help).
# Not part of the tests: timings depend on the machine.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
scripts/install-deps.sh
# A release build of its own, so the numbers are those of an optimised program.
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEXR_BUILD_TESTS=OFF >/dev/null
cmake --build build-bench -j "$(nproc)" --target vexr-bench >/dev/null
exec build-bench/bench/vexr-bench "$@"
