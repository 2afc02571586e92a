#!/usr/bin/env bash
# Installs what building, playing and testing roofjump need, if anything is
# missing, then configures and builds into build/. Sourced by play.sh and test.sh.
set -euo pipefail

packages=(
  cmake g++ ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev libstb-dev
  libsdl2-dev libsdl2-ttf-dev libfontconfig-dev fonts-liberation
  libx11-dev python3 xvfb xauth xdotool imagemagick x11-utils sox
  clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cmake -S "$root" -B "$root/build" -G Ninja ${ROOFJUMP_CMAKE_ARGS:-}
cmake --build "$root/build" --parallel "$(nproc)"
