#!/usr/bin/env bash
# Fuzzes the bitmap reader and the wave rules (which sound files play, and
# the tidy file each platform's sound player is handed) with libFuzzer for
# SECONDS in all (default 60), shared evenly between the targets asked for
# (default both), which run side by side, built with clang, AddressSanitizer
# and UndefinedBehaviorSanitizer into build-fuzz/.
# The corpora grow in build-fuzz/corpus/ (bitmaps) and build-fuzz/corpus-wave/
# from run to run; inputs that crash, hang or eat memory land in
# build-fuzz/findings/ (the wave rules' named wave-...). Exits non-zero on a
# finding.
#   scripts/fuzz.sh [SECONDS] [bitmap|wave]...
set -euo pipefail
seconds="${1:-60}"
shift || true
targets=("$@")
if ((${#targets[@]} == 0)); then
  targets=(bitmap wave)
fi
# At least a second each: libFuzzer takes 0 for no limit at all.
share=$((seconds / ${#targets[@]}))
if ((share < 1)); then
  share=1
fi
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-fuzz"

# Warnings stay warnings here: clang warns about things g++ does not. Only the
# fuzzer is asked for, and a clang that cannot link libFuzzer fails here.
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DROOFJUMP_FUZZ=ON -DROOFJUMP_SANITIZE=ON -DROOFJUMP_SDL=OFF -DROOFJUMP_TESTS=OFF \
  -DROOFJUMP_BENCH=OFF -DROOFJUMP_WERROR=OFF -DROOFJUMP_REQUIRE_ALL=ON >/dev/null
cmake --build "$build" --parallel 2 --target bitmap_fuzz wave_fuzz fuzz_seeds roofjump_assets

# Seeds: our hand-made files and the built-in pictures, the game's own files,
# the good files of the BMP suite (tests/bitmap/bmpsuite), and any more .bmp
# files in the folder ROOFJUMP_BMPSUITE_DIR names (by default the suite's g/
# folder beside the checkout, when it is there).
seeds="$build/seeds"
rm -rf "$seeds"
"$build/fuzz_seeds" "$seeds"
cp "$build"/assets/*.bmp "$root"/tests/bitmap/bmpsuite/*.bmp "$seeds"/
more="${ROOFJUMP_BMPSUITE_DIR:-$root/../shared/bmpsuite/g}"
if [ -d "$more" ]; then
  find "$more" -maxdepth 1 -iname '*.bmp' -exec cp -t "$seeds"/ {} +
fi

# The wave rules' seeds: the wave corpus test's files, short (whatever of
# sox and ffmpeg is here), with its hand-made, cut-off and broken headers.
wave_seeds="$build/seeds-wave"
rm -rf "$wave_seeds"
python3 "$root/tests/platform/sdl/wave_corpus_test.py" --write "$wave_seeds" --seconds 0.05

# One job per target, side by side: each takes one core for its share of
# the time. Their lines go to build-fuzz/fuzz-TARGET.log, shown as each ends.
mkdir -p "$build/corpus" "$build/corpus-wave" "$build/findings"
for target in "${targets[@]}"; do
  case "$target" in
    bitmap | wave) ;;
    *)
      echo "fuzz.sh: no target $target (bitmap or wave)" >&2
      exit 2
      ;;
  esac
done
fuzz() {
  case "$1" in
    # A 640 x 480 24-bit file is 900 KB, so inputs may be that long; the
    # reader must never need more than the picture it makes (at most
    # 8192 x 8192 x 4 bytes), so 1 GB of RSS under ASan is a finding, and so
    # is one input taking 10 s.
    bitmap)
      "$build/bitmap_fuzz" "$build/corpus" "$seeds" \
        -max_total_time="$share" -timeout=10 -rss_limit_mb=1024 -max_len=1048576 \
        -artifact_prefix="$build/findings/" -print_final_stats=1
      ;;
    # The game's sounds are a few seconds; 256 KB holds three seconds of
    # 22 kHz stereo. The rules make at most a file's worth of tidy file, so
    # 1 GB is a finding, and so is one input taking 10 s.
    wave)
      "$build/wave_fuzz" "$build/corpus-wave" "$wave_seeds" \
        -max_total_time="$share" -timeout=10 -rss_limit_mb=1024 -max_len=262144 \
        -artifact_prefix="$build/findings/wave-" -print_final_stats=1
      ;;
  esac
}
pids=()
for target in "${targets[@]}"; do
  fuzz "$target" >"$build/fuzz-$target.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  wait "${pids[$i]}" || status=1
  cat "$build/fuzz-${targets[$i]}.log"
done
exit "$status"
