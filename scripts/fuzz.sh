#!/usr/bin/env bash
# Fuzzes the bitmap reader with libFuzzer for SECONDS (default 60), built with
# clang, AddressSanitizer and UndefinedBehaviorSanitizer into build-fuzz/.
# The corpus grows in build-fuzz/corpus/ from run to run; inputs that crash,
# hang or eat memory land in build-fuzz/findings/. Exits non-zero on a finding.
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
seconds="${1:-60}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-fuzz"

# Warnings stay warnings here: clang warns about things g++ does not. Only the
# fuzzer is asked for, and a clang that cannot link libFuzzer fails here.
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DROOFJUMP_FUZZ=ON -DROOFJUMP_SANITIZE=ON -DROOFJUMP_SDL=OFF -DROOFJUMP_TESTS=OFF \
  -DROOFJUMP_BENCH=OFF -DROOFJUMP_WERROR=OFF -DROOFJUMP_REQUIRE_ALL=ON >/dev/null
cmake --build "$build" --parallel 2 --target bitmap_fuzz fuzz_seeds roofjump_assets

# Seeds: our hand-made files and the built-in pictures, the game's own files,
# and the BMP suite when it sits next to the checkout.
seeds="$build/seeds"
rm -rf "$seeds"
"$build/fuzz_seeds" "$seeds"
cp "$build"/assets/*.bmp "$seeds"/
suite="${ROOFJUMP_BMPSUITE_DIR:-$root/../shared/bmpsuite/g}"
if [ -d "$suite" ]; then
  cp "$suite"/*.bmp "$seeds"/
fi
mkdir -p "$build/corpus" "$build/findings"

# One job: the machine has two cores and other work to do. A 640 x 480 24-bit
# file is 900 KB, so inputs may be that long; the reader must never need more
# than the picture it makes (at most 8192 x 8192 x 4 bytes), so 1 GB of RSS
# under ASan is a finding, and so is one input taking 10 s.
exec "$build/bitmap_fuzz" "$build/corpus" "$seeds" \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=1024 -max_len=1048576 \
  -artifact_prefix="$build/findings/" -print_final_stats=1
