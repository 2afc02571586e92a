#!/usr/bin/env bash
# The release of the commit checked out: scripts/release.sh run twice, in
# other folders and at other times, must give the same bytes (diffoscope
# says where they differ); the source archive's members are 644 or 755, and
# its checks run without git; and the notice check refuses downloads that
# lack their notices.
#   release_test.sh ROOT
# Exit 77 (skipped) outside a git checkout: a release is made of a commit.
set -euo pipefail
root="$1"
git -C "$root" rev-parse --verify -q HEAD >/dev/null || { echo "not a git checkout: nothing to release"; exit 77; }

# shellcheck source-path=SCRIPTDIR source=../support/checks.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/checks.sh"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# --- The notice check, on downloads made to lack something ----------------

mkdir -p "$work/fixture/roofjump-0/usr/share/doc/roofjump"
(cd "$work/fixture" && tar -czf "$work/bare.tar.gz" roofjump-0 && zip -qr "$work/bare-web.zip" roofjump-0)
cp "$root/LICENSE" "$work/fixture/roofjump-0/LICENSE.txt"
echo "Liberation GNU General Public License" >"$work/fixture/roofjump-0/NOTICES.txt"
(cd "$work/fixture" && zip -qr "$work/half-web.zip" roofjump-0)
for case in "bare.tar.gz:LICENSE (the MIT licence)" "bare-web.zip:LICENSE.txt" \
  "half-web.zip:the notices of emscripten's C library"; do
  artefact="${case%%:*}" lack="${case#*:}"
  if out="$("$root/scripts/check_notices.sh" "$work/$artefact" 2>&1)"; then
    fail "check_notices accepts $artefact"
  elif [[ "$out" != *"$artefact lacks $lack"* ]]; then
    fail "check_notices on $artefact says: $out"
  fi
done
ok "check_notices refuses downloads without their notices"

# --- Two releases of the same commit ---------------------------------------

for run in first second; do
  start=$SECONDS
  # The Windows downloads are tried apart (scripts/wine_tests.sh), not twice here.
  if ! "$root/scripts/release.sh" --out "$work/$run" --only source,deb,web >"$work/$run.log" 2>&1; then
    tail -n 40 "$work/$run.log" >&2
    echo "FAIL: the $run release did not build" >&2
    exit 1
  fi
  ok "the $run release in $((SECONDS - start)) s: $(cd "$work/$run" && echo *)"
done
for file in "$work"/first/*; do
  name="$(basename "$file")"
  if [ ! -f "$work/second/$name" ]; then
    fail "the second release has no $name"
  elif cmp -s "$file" "$work/second/$name"; then
    ok "$name: the same bytes twice ($(stat -c %s "$file") bytes)"
  else
    fail "$name differs between two releases of the same commit"
    if command -v diffoscope >/dev/null; then
      diffoscope --text - "$file" "$work/second/$name" 2>&1 | head -n 80 >&2 || true
    fi
  fi
done
(cd "$work/first" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not match the files"

# The site is a player's: nothing of the tests' hooks in it.
hooks="$(unzip -l "$work"/first/roofjump-*-web.zip | grep -c 'hooks' || true)"
if [ "$hooks" = 0 ]; then
  ok "the web site has no test hooks"
else
  fail "the web site has $hooks files of the test hooks"
fi

# Nobody but the owner may write what the source archive unpacks.
modes="$(tar -tvzf "$work"/first/roofjump-*.tar.gz | awk '$1 !~ /^(-rw-r--r--|-rwxr-xr-x|drwxr-xr-x)$/')"
if [ -z "$modes" ]; then
  ok "the source archive's members are 644 or 755"
else
  fail "source archive members neither 644 nor 755:"$'\n'"$(head -n 5 <<<"$modes")"
fi

# --- The source archive, unpacked where there is no git --------------------

tar -xzf "$work"/first/roofjump-*.tar.gz -C "$work"
src="$(echo "$work"/roofjump-[0-9]*/)"
for check in check_versions.py check_links.py check_format.sh; do
  (cd / && GIT_CEILING_DIRECTORIES="$work" "$src/scripts/$check" >"$work/$check.log" 2>&1) ||
    { cat "$work/$check.log" >&2; fail "$check fails in the unpacked source"; }
done
listed="$(cd "$src" && GIT_CEILING_DIRECTORIES="$work" scripts/project_files.sh '*' | wc -l)"
tracked="$(git -C "$root" ls-tree -r --name-only HEAD | wc -l)"
[ "$listed" = "$tracked" ] || fail "the unpacked source lists $listed files, the commit has $tracked"
ok "the unpacked source's checks run without git ($listed files)"

if ((failures)); then
  echo "$failures failures" >&2
  exit 1
fi
