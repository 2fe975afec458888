#!/usr/bin/env bash
# Installs what is missing, builds an optimised tree of its own and makes the
# Debian package: build-package/vexr-programmer_{version}_{arch}.deb.
# Install it with: sudo apt install ./build-package/vexr-programmer_*.deb
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
scripts/install-deps.sh
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DVEXR_BUILD_TESTS=OFF >/dev/null
# Only what the package installs; the benchmark and the tests stay out.
cmake --build build-package -j "$(nproc)" --target vexr-programmer vexr-cli vexr-radiosim vexr_package_files
(cd build-package && cpack -G DEB)
ls build-package/vexr-programmer_*.deb
