#!/usr/bin/env bash
# Lighthouse's four scores for the page (performance, accessibility, best
# practices, SEO), as a phone (its simulated slow 4G and slow CPU) and as a
# desktop, with the figures behind the performance score: build-web/ served
# as scripts/web.sh serves it (precompressed files sent as they are), in
# Debian's Chromium. A measuring script, not a test: the scores move a
# little from run to run.
#   bench/lighthouse.sh [URL]   (default: build-web/, built when missing)
# Lighthouse comes from tests/web (npm ci, pinned by its lock file).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
site="$root/build-web"
lighthouse="$root/tests/web/node_modules/.bin/lighthouse"
export CHROME_PATH="${CHROME_PATH:-/usr/bin/chromium}"

[ -x "$lighthouse" ] || npm ci --prefix "$root/tests/web" --no-audit --no-fund
url="${1:-}"
if [ -z "$url" ]; then
  [ -f "$site/index.html" ] || "$root/scripts/web.sh" build
  # shellcheck source-path=SCRIPTDIR source=serve_site.sh
  source "$root/bench/serve_site.sh"
  serve_site "$site"
fi
work="$(mktemp -d)"

for form in mobile desktop; do
  preset=()
  [ "$form" = desktop ] && preset=(--preset=desktop)
  "$lighthouse" "$url" "${preset[@]}" --quiet --output=json --output-path="$work/$form.json" \
    --only-categories=performance,accessibility,best-practices,seo \
    --chrome-flags="--headless --no-sandbox --disable-gpu --user-data-dir=$work/profile-$form"
  node - "$form" "$work/$form.json" <<'JS'
const [form, file] = process.argv.slice(2);
const report = JSON.parse(require('fs').readFileSync(file, 'utf8'));
const score = (c) => Math.round(report.categories[c].score * 100);
const audit = (a) => report.audits[a].displayValue;
console.log(
  `${form}: performance ${score('performance')}, accessibility ${score('accessibility')}, ` +
    `best practices ${score('best-practices')}, SEO ${score('seo')}; ` +
    `first contentful paint ${audit('first-contentful-paint')}, ` +
    `largest contentful paint ${audit('largest-contentful-paint')}, ` +
    `total blocking time ${audit('total-blocking-time')}, ` +
    `${audit('total-byte-weight')}`,
);
for (const [id, a] of Object.entries(report.audits)) {
  if (a.score !== null && a.score < 0.9 && a.scoreDisplayMode === 'binary') {
    console.log(`  failed: ${id}: ${a.title}`);
  }
}
JS
done
rm -rf "$work"
