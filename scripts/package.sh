#!/usr/bin/env bash
# Builds the Debian package as a distribution would: in build-deb/, with
# Debian's hardening flags, only the game and bmpcheck (no tests), installed
# under /usr. Prints the package's path on the last line.
#   scripts/package.sh [CMAKE_OPTION...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source-path=SCRIPTDIR source=packages.sh
source "$root/scripts/packages.sh"
install_missing_packages "${play_packages[@]}" dpkg-dev file

build="$root/build-deb"
# dpkg-buildflags gives what Debian builds every package with (optimisation,
# fortified functions, stack protector, full RELRO and immediate binding:
# all of its hardening); CMake's "None" build type adds nothing on top. Given
# as cache values, so that they also reach a build folder configured before.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
  -DROOFJUMP_SDL=ON -DROOFJUMP_TESTS=OFF -DROOFJUMP_REQUIRE_ALL=ON "$@"
cmake --build "$build" --parallel "$(nproc)"
(cd "$build" && cpack -G DEB)
ls "$build"/packages/roofjump_*.deb
