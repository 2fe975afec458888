#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it.
#   scripts/run.sh        the window, for a radio on a serial port
#   scripts/run.sh demo   a simulated radio as "COM 1", then the window
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
scripts/install-deps.sh
cmake -S . -B build -G Ninja >/dev/null
jobs="$(nproc)"

if [ "${1:-}" = "demo" ]; then
  cmake --build build -j "$jobs" --target vexr-programmer vexr-radiosim
  # The simulator makes the link ports/COM1 in the settings folder and
  # removes it when it ends.
  build/sim/vexr-radiosim --com 1 >/dev/null &
  sim=$!
  trap 'kill "$sim" 2>/dev/null || true' EXIT
  sleep 0.5
  build/app/gui/vexr-programmer
else
  cmake --build build -j "$jobs" --target vexr-programmer
  exec build/app/gui/vexr-programmer "$@"
fi
