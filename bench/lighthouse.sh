#!/usr/bin/env bash
# Lighthouse's four scores for the page (performance, accessibility, best
# practices, SEO), as a phone (its simulated slow 4G and slow CPU) and as a
# desktop, with the figures behind the performance score, the layout shift
# (and what shifted) and the element Lighthouse took for the largest
# contentful paint: build-web/ served as scripts/web.sh serves it
# (precompressed files sent as they are), in Debian's Chromium. RUNS runs of
# each form (3 by default), each printed, then their medians. A measuring
# script, not a test: the scores move a little from run to run.
#   bench/lighthouse.sh [RUNS] [URL]   (default: build-web/, built when missing)
# Lighthouse comes from tests/web (npm ci, pinned by its lock file), its
# settings from bench/lighthouse-config.mjs (the phone's defaults or the
# desktop preset, read through the trace of this Chromium).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
site="$root/build-web"
lighthouse="$root/tests/web/node_modules/.bin/lighthouse"
export CHROME_PATH="${CHROME_PATH:-/usr/bin/chromium}"

runs=3
url=""
for arg in "$@"; do
  if [[ "$arg" =~ ^[0-9]+$ ]]; then
    runs="$arg"
  else
    url="$arg"
  fi
done
if ((runs < 1)); then
  echo "usage: bench/lighthouse.sh [RUNS (1 or more)] [URL]" >&2
  exit 2
fi

[ -x "$lighthouse" ] || npm ci --prefix "$root/tests/web" --no-audit --no-fund
work="$(mktemp -d)"
if [ -z "$url" ]; then
  [ -f "$site/index.html" ] || "$root/scripts/web.sh" build
  # shellcheck source-path=SCRIPTDIR source=serve_site.sh
  source "$root/bench/serve_site.sh"
  serve_site "$site"
  remove_on_exit+=("$work")
else
  trap 'rm -rf "$work"' EXIT
fi

for form in mobile desktop; do
  reports=()
  for run in $(seq "$runs"); do
    report="$work/$form-$run.json"
    ROOFJUMP_LIGHTHOUSE_FORM="$form" "$lighthouse" "$url" \
      --config-path="$root/bench/lighthouse-config.mjs" --quiet --output=json --output-path="$report" \
      --only-categories=performance,accessibility,best-practices,seo \
      --chrome-flags="--headless --no-sandbox --disable-gpu --user-data-dir=$work/profile-$form-$run"
    reports+=("$report")
  done
  node - "$form" "${reports[@]}" <<'JS'
const [form, ...files] = process.argv.slice(2);
const reports = files.map((f) => JSON.parse(require('fs').readFileSync(f, 'utf8')));
const CATEGORIES = ['performance', 'accessibility', 'best-practices', 'seo'];
const score = (report, c) => Math.round(report.categories[c].score * 100);
const value = (report, a) => report.audits[a].numericValue;
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};
const seconds = (v) => `${(v / 1000).toFixed(2)} s`;
const scores = (get) => CATEGORIES.map((c) => `${c} ${get(c)}`).join(', ');
const figures = (get) =>
  `first contentful paint ${seconds(get('first-contentful-paint'))}, ` +
  `largest contentful paint ${seconds(get('largest-contentful-paint'))}, ` +
  `total blocking time ${get('total-blocking-time').toFixed(0)} ms, ` +
  `layout shift ${get('cumulative-layout-shift').toFixed(3)}, ` +
  `${(get('total-byte-weight') / 1024).toFixed(0)} KB`;
// The nodes an audit's details name, at any depth (the LCP element's
// audit holds a table of one node inside a list).
function nodes(details, found = []) {
  if (details && typeof details === 'object') {
    if (details.type === 'node') {
      found.push(details);
    } else {
      for (const v of Object.values(details)) {
        nodes(v, found);
      }
    }
  }
  return found;
}
const describe = (node) => `${node.selector} ("${(node.nodeLabel || node.snippet).slice(0, 60)}")`;

reports.forEach((report, i) => {
  const get = (a) => value(report, a);
  console.log(`${form} ${i + 1}: ${scores((c) => score(report, c))}`);
  console.log(`  ${figures(get)}`);
  const lcp = nodes(report.audits['largest-contentful-paint-element']?.details);
  console.log(`  largest contentful paint element: ${lcp.length ? describe(lcp[0]) : 'none'}`);
  if (get('cumulative-layout-shift') > 0) {
    for (const item of report.audits['layout-shifts']?.details?.items || []) {
      const shifted = nodes(item)[0];
      console.log(`  shifted: ${shifted ? describe(shifted) : 'unnamed'} by ${item.score?.toFixed(3)}`);
    }
  }
  for (const [id, a] of Object.entries(report.audits)) {
    if (a.score !== null && a.score < 0.9 && a.scoreDisplayMode === 'binary') {
      console.log(`  failed: ${id}: ${a.title}`);
    }
  }
});
const all = (get) => median(reports.map(get));
console.log(`${form}, median of ${reports.length}: ${scores((c) => all((r) => score(r, c)))}`);
console.log(`  ${figures((a) => all((r) => value(r, a)))}`);
JS
done
