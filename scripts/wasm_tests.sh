#!/usr/bin/env bash
# The core's and the game's unit tests compiled to WebAssembly with Debian's
# emscripten and run under node, then checked against the native run: the
# same tests must pass in both, name for name.
#
#   scripts/wasm_tests.sh [NATIVE_BUILD]
#
# NATIVE_BUILD (default build/) is a native build folder: its assetgen draws
# the built-in pictures for the wasm build too (built to wasm it draws
# differently), and its test programs give the native results. The wasm build
# goes into build-wasm-tests/. The suites are those of the code the page runs:
# the scene, the game, the bitmap reader and the web platform's rules; those
# of the desktop, the null platform, the command line, the asset generator and
# the tools stay native only.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
native="$(cd "${1:-$root/build}" && pwd)"
wasm="$root/build-wasm-tests"
suites=(scene_tests game_tests bitmap_tests web_tests)

for tool in emcmake node python3; do
  if ! command -v "$tool" >/dev/null; then
    echo "wasm_tests: $tool is not installed (scripts/packages.sh lists it)" >&2
    exit 1
  fi
done
# Debian's emscripten finds its JavaScript modules (acorn) only through
# NODE_PATH; node 20's fetch trips up emscripten's loader.
export NODE_PATH=/usr/share/nodejs
node=(node --no-experimental-fetch)

cmake --build "$native" --target roofjump_builtin "${suites[@]}"

# -O0: the tests run in seconds either way, and optimising doubles the build.
emcmake cmake -S "$root" -B "$wasm" -G Ninja -DROOFJUMP_SDL=OFF -DROOFJUMP_TESTS=ON \
  -DROOFJUMP_WERROR=ON -DROOFJUMP_REQUIRE_ALL=ON -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_CXX_FLAGS_RELEASE=-O0 "-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node);--no-experimental-fetch" \
  -DROOFJUMP_GTEST_SOURCE=/usr/src/googletest \
  -DROOFJUMP_BUILTIN_PICTURES_CPP="$native/assets-gen/BuiltinPictures.cpp" >/dev/null
cmake --build "$wasm" --target "${suites[@]}"

results="$wasm/results"
rm -rf "$results"
mkdir -p "$results"
status=0
for suite in "${suites[@]}"; do
  # Each run in its own folder: the tests make temporary folders of their own.
  (cd "$native" && "./$suite" --gtest_brief=1 "--gtest_output=xml:$results/$suite.native.xml") \
    >"$results/$suite.native.txt" 2>&1 || true
  (cd "$wasm" && "${node[@]}" "$suite.js" --gtest_brief=1 "--gtest_output=xml:$results/$suite.wasm.xml") \
    >"$results/$suite.wasm.txt" 2>&1 || true
done

python3 - "$results" "${suites[@]}" <<'EOF' || status=1
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

results, suites = Path(sys.argv[1]), sys.argv[2:]


def outcomes(path):
    """Every test of a gtest XML report: name -> passed, failed or skipped."""
    if not path.exists():
        return None
    # gtest writes parameters' bytes as they are, not always UTF-8.
    text = path.read_bytes().decode("utf-8", "replace")
    text = text[text.index("?>") + 2:] if text.startswith("<?xml") else text
    tests = {}
    for case in ET.fromstring(text).iter("testcase"):
        name = f"{case.get('classname')}.{case.get('name')}"
        if case.find("failure") is not None or case.find("error") is not None:
            tests[name] = "failed"
        elif case.get("result") == "skipped" or case.find("skipped") is not None:
            tests[name] = "skipped"
        else:
            tests[name] = "passed"
    return tests


failed = False
for suite in suites:
    native = outcomes(results / f"{suite}.native.xml")
    wasm = outcomes(results / f"{suite}.wasm.xml")
    if native is None or wasm is None:
        which = "native" if native is None else "wasm"
        print(f"{suite}: the {which} run wrote no report; it said:")
        print((results / f"{suite}.{which}.txt").read_text(errors="replace")[-3000:])
        failed = True
        continue
    passed = sorted(n for n, o in wasm.items() if o == "passed")
    problems = []
    for name in sorted(set(native) | set(wasm)):
        n, w = native.get(name, "absent"), wasm.get(name, "absent")
        if n != w or n == "failed":
            problems.append(f"  {name}: native {n}, wasm {w}")
    if problems:
        failed = True
        print(f"{suite}: {len(problems)} test(s) differ or fail")
        print("\n".join(problems))
        print((results / f"{suite}.wasm.txt").read_text(errors="replace")[-3000:])
    else:
        print(f"{suite}: the same {len(passed)} tests pass natively and in wasm")
sys.exit(1 if failed else 0)
EOF
exit "$status"
