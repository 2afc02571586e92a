# shellcheck shell=bash disable=SC2034
# Debian packages: what playing needs, what testing needs besides, and a way
# to install the ones missing (with sudo when not root); and what the scripts
# that build the page and the Windows game share. Sourced by the other
# scripts; on a system without dpkg it only says what to install.

# Building and playing the game.
play_packages=(
  cmake g++ ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libfontconfig-dev fonts-liberation libx11-dev libasound2-dev
)

# Building the browser page (scripts/web.sh) and serving it: Debian's
# emscripten (which brings Node.js), esbuild to bundle the page's script,
# cwebp for the picture of the game's first frame, the score's face, Python's web server, Brotli for the precompressed files.
web_packages=(
  cmake g++ ninja-build emscripten esbuild webp fonts-liberation python3 brotli
)

# Windows: cross-building with mingw-w64 (the posix thread model), the
# installer (NSIS), and Wine to run the tests (Debian's wine64 is run through
# wine).
windows_packages=(
  cmake g++ ninja-build g++-mingw-w64-x86-64-posix nsis zip wine wine64
)

# What testing needs besides, in the groups scripts/test.sh's stages install.
# The test build: GoogleTest, Google Benchmark, stb for the picture
# benchmark, and Python 3 and Node.js, which run the tests written in them.
test_build_packages=(libgtest-dev libgmock-dev libbenchmark-dev libstb-dev python3 nodejs)
# The checks that build nothing: the C++'s layout, the documents' links and
# the versions, the Python's formatter and linter (scripts/check_js_python.sh;
# the JavaScript's come from npm).
check_packages=(python3 clang-format black flake8 nodejs)
# The real program on X servers of its own: keys, the screen read back, a
# window manager and its tools for the window on small, large and full
# screens.
x11_test_packages=(xvfb xauth xdotool imagemagick x11-utils openbox wmctrl x11-xserver-utils)
# A Wayland desktop nested in Xvfb, with libdecor's plugin for the title bars
# SDL draws there.
wayland_test_packages=(weston libdecor-0-plugin-1-cairo)
# The picture and sound tools whose files the reader and the sound player are
# checked on.
file_test_packages=(imagemagick graphicsmagick netpbm ffmpeg python3-pil sox)
# Building and checking the Debian package (CPack's dependency list needs
# file and dpkg-shlibdeps); the release (scripts/release.sh) and its check:
# the web zip, and where two builds of one commit differ; a minimal Debian 12
# made by mmdebstrap, cached as a zstd tarball, to install the package where
# nothing else is (the clean_root test).
package_test_packages=(
  dpkg-dev file lintian desktop-file-utils appstream man-db librsvg2-bin
  zip unzip diffoscope-minimal mmdebstrap zstd
)
# The page's tests: Debian's browser, and npm for the tool that drives it.
browser_test_packages=(nodejs chromium)
# The fuzzers' compiler: clang with libFuzzer.
fuzz_packages=(clang libclang-rt-14-dev)
# Debian's npm, unless npm is here already: a Node.js from elsewhere (such as
# NodeSource's) brings its own, and Debian's npm cannot be installed beside it.
if ! command -v npm >/dev/null; then
  check_packages+=(npm)
  browser_test_packages+=(npm)
fi
# All of them.
test_packages=(
  "${test_build_packages[@]}" "${check_packages[@]}" "${x11_test_packages[@]}"
  "${wayland_test_packages[@]}" "${file_test_packages[@]}" "${package_test_packages[@]}"
  "${browser_test_packages[@]}" "${fuzz_packages[@]}"
)

# install_missing_packages PACKAGE...: each one named once, however many of
# the lists above name it.
install_missing_packages() {
  if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
    echo "No dpkg or apt-get here: make sure these are installed: $*" >&2
    return 0
  fi
  local missing=() p
  local -A seen=()
  for p in "$@"; do
    [ -z "${seen[$p]:-}" ] || continue
    seen[$p]=1
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$p")
    fi
  done
  if ((${#missing[@]} == 0)); then
    return 0
  fi
  echo "Installing: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# build_native_tools [--as-is] FOLDER TARGET...: the native programs that draw
# the game's pictures, sounds and icons for another platform's build, TARGETs
# built in FOLDER. FOLDER is configured first for the tools alone (no
# desktop, tests, benchmarks or fuzzers); with --as-is it is a native build
# already configured (the tests' own, the package's) and is built as it is.
build_native_tools() {
  local as_is=false
  if [ "$1" = --as-is ]; then
    as_is=true
    shift
  fi
  local folder="$1" checkout
  shift
  checkout="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
  if ! $as_is; then
    cmake -S "$checkout" -B "$folder" -G Ninja -DCMAKE_BUILD_TYPE=Release -DROOFJUMP_SDL=OFF \
      -DROOFJUMP_TESTS=OFF -DROOFJUMP_BENCH=OFF -DROOFJUMP_FUZZ=OFF >/dev/null
  fi
  nice -n 10 cmake --build "$folder" --target "$@"
}

# notice TITLE FILE: a heading and FILE's text, for NOTICES.txt.
notice() {
  printf '\n%s\n%s\n\n' "==============================================================================" "$1"
  cat "$2"
}
