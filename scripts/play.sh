#!/usr/bin/env bash
# Installs what building and playing need if anything is missing, builds the
# game, its pictures and sounds, and bmpcheck (for your own pictures) into
# build/, and plays it in the folder that holds them. ROOFJUMP_NO_PLAY=1 stops after the build;
# ROOFJUMP_CMAKE_ARGS adds options to the configure step.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source-path=SCRIPTDIR source=packages.sh
source "$root/scripts/packages.sh"
install_missing_packages "${play_packages[@]}"

# Only the desktop is asked for, and it must be there: a clear error at
# configure rather than a missing target later.
# shellcheck disable=SC2086
cmake -S "$root" -B "$root/build" -G Ninja -DROOFJUMP_TESTS=OFF -DROOFJUMP_BENCH=OFF \
  -DROOFJUMP_FUZZ=OFF -DROOFJUMP_SDL=ON -DROOFJUMP_REQUIRE_ALL=ON ${ROOFJUMP_CMAKE_ARGS:-}
cmake --build "$root/build" --parallel "$(nproc)" --target roofjump roofjump_assets bmpcheck

if [ -n "${ROOFJUMP_NO_PLAY:-}" ]; then
  exit 0
fi
cd "$root/build/assets"
exec "$root/build/roofjump"
