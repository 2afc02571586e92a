# shellcheck shell=bash disable=SC2034
# Debian packages: what playing needs, what testing needs besides, and a way
# to install the ones missing (with sudo when not root). Sourced by the other
# scripts; on a system without dpkg it only says what to install.

# Building and playing the game.
play_packages=(
  cmake g++ ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libfontconfig-dev fonts-liberation libx11-dev libasound2-dev
)

# Building the browser page (scripts/web.sh) and serving it: Debian's
# emscripten (which brings Node.js), terser for the page's modules, the
# score's face, Python's web server, Brotli for the precompressed files.
web_packages=(
  cmake g++ ninja-build emscripten terser fonts-liberation python3 brotli
)

# Windows: cross-building with mingw-w64 (the posix thread model), the
# installer (NSIS), and Wine to run the tests (Debian's wine64 is run through
# wine).
windows_packages=(
  cmake g++ ninja-build g++-mingw-w64-x86-64-posix nsis zip wine wine64
)

# The tests, benchmarks, sanitizer and fuzzer builds, and the format checks;
# then building and checking the Debian package (CPack's dependency list
# needs file and dpkg-shlibdeps); the picture tools whose files the reader
# is checked on; last, the unit tests in WebAssembly and the page in a
# headless browser.
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev libstb-dev
  python3 xvfb xauth xdotool imagemagick x11-utils sox
  clang libclang-rt-14-dev clang-format
  dpkg-dev file lintian desktop-file-utils appstream man-db librsvg2-bin
  graphicsmagick netpbm ffmpeg python3-pil
  # A window manager and its tools for the window on small, large and full
  # screens, and a Wayland desktop nested in Xvfb with libdecor's plugin for
  # the title bars SDL draws there.
  openbox wmctrl x11-xserver-utils weston libdecor-0-plugin-1-cairo
  # The page's tests: Debian's browser, and npm for the tool that drives it.
  nodejs chromium
  # The Python's formatter and linter (scripts/check_js_python.sh).
  black flake8
  # The release (scripts/release.sh) and its check: the web zip, and where
  # two builds of one commit differ.
  zip unzip diffoscope-minimal
  # A minimal Debian 12 made by mmdebstrap, cached as a zstd tarball, to
  # install the package where nothing else is (the clean_root test).
  mmdebstrap zstd
)
# Debian's npm, unless npm is here already: a Node.js from elsewhere (such as
# NodeSource's) brings its own, and Debian's npm cannot be installed beside it.
if ! command -v npm >/dev/null; then
  test_packages+=(npm)
fi

# install_missing_packages PACKAGE...
install_missing_packages() {
  if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
    echo "No dpkg or apt-get here: make sure these are installed: $*" >&2
    return 0
  fi
  local missing=() p
  for p in "$@"; do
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
