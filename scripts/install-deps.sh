#!/usr/bin/env bash
# Puts every Debian package that the build, the tests and the screenshots need
# on this machine. Runs apt-get only when something is missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config        # build tools
  qt6-base-dev qt6-serialport-dev         # Qt 6 Core/Widgets/Test and SerialPort
  libgl-dev                               # OpenGL headers that Qt6Gui's CMake files look for
  libsimpleini-dev                        # Settings.ini with Windows profile-file semantics
  libgtest-dev                            # GoogleTest
  clang libclang-rt-14-dev                # libFuzzer targets and their sanitizer runtimes
  xvfb socat                              # screenshots; serial links for the simulator
  ser2net                                 # the serial server the network-port tests run against
  dbus-daemon                             # a private bus for the file-manager test
  dpkg-dev file                           # the Debian package: computed dependencies, checks of its files
  help2man librsvg2-bin                   # manual pages from --help; the icon's bitmaps
  lintian desktop-file-utils appstream    # checks of the package, its menu entry and metadata
  bash-completion                         # the test of vexr-cli's completion
  rtklib                                  # str2str as a real NTRIP caster for the caster test's tests
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
