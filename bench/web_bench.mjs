// The page in Debian's headless Chromium: its first frame against the least
// a page can do (minimal_page.mjs) on loopback and on a slow link, a
// returning visit in a new tab against a reload, then tick lateness, the
// fall's duration and frame costs.
//   node bench/web_bench.mjs SITE PLAYER_URL HOOKS_URL ATTEMPTS
// (bench/web_bench.sh runs it): SITE is a copy of a player's site, served at
// PLAYER_URL, which the minimal page is written into; the first frames are
// that site's, the rest the tests' site's at HOOKS_URL, with the hooks the
// page is timed through.
import {createRequire} from 'node:module';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {CHROMIUM, CHROMIUM_ARGS} from '../tests/web/chromium.mjs';
import {writeMinimalPage} from './minimal_page.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const require = createRequire(path.join(root, 'tests/web/package.json'));
const {chromium} = require('playwright-core');

const [site, playerUrl, hooksUrl, attemptsArg] = process.argv.slice(2);
const attempts = Number(attemptsArg || 6);
const LOADS = 7; // of each page, each way

function quantile(values, q) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
}
const ms = (v) => `${v.toFixed(2)} ms`;

const minimalUrl = new URL(writeMinimalPage(site), playerUrl).href;
const browser = await chromium.launch({executablePath: CHROMIUM, args: CHROMIUM_ARGS});

// A slow link, as Chromium emulates it: 9 Mbit/s down, 85 ms round trips.
const SLOW = {
  offline: false,
  latency: 85,
  downloadThroughput: (9 * 1000 * 1000) / 8,
  uploadThroughput: (2 * 1000 * 1000) / 8,
};

// The first frame after navigation, as the page marks it (both the real page
// and the minimal one mark `roofjump-first-frame` when they put it on the
// canvas): its time since the navigation began, and the bytes that came over
// the network for it. `go` navigates the page, on the slow link when `slow`.
async function firstFrame(page, slow, go) {
  let bytes = 0;
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Network.enable');
  cdp.on('Network.loadingFinished', (e) => {
    bytes += e.encodedDataLength;
  });
  if (slow) {
    await cdp.send('Network.emulateNetworkConditions', SLOW);
  }
  await go();
  const shown = await page.waitForFunction(
    () =>
      window.minimalPageFailed ||
      performance.getEntriesByName('roofjump-first-frame')[0]?.startTime,
    null,
    {timeout: 30000},
  );
  const frame = await shown.jsonValue();
  if (typeof frame !== 'number') {
    throw new Error(`${page.url()}: ${frame}`);
  }
  await cdp.detach();
  return {frame, bytes};
}

function summary(results) {
  const frames = results.map((r) => r.frame);
  const bytes = quantile(
    results.map((r) => r.bytes),
    0.5,
  );
  return {
    median: quantile(frames, 0.5),
    text:
      `median ${ms(quantile(frames, 0.5))}, worst ${ms(Math.max(...frames))}, ` +
      `${(bytes / 1024).toFixed(0)} KB over the network`,
  };
}
function compare(what, base, baseName, other, otherName) {
  const a = summary(base);
  const b = summary(other);
  console.log(`${what}:`);
  console.log(`  ${baseName.padEnd(20)} ${a.text}`);
  console.log(`  ${otherName.padEnd(20)} ${b.text}`);
  console.log(`  ratio                ${(b.median / a.median).toFixed(2)}`);
}

try {
  // The first frame, the minimal page's and the player's site's in turn,
  // each load in a fresh profile (nothing cached, no service worker): on
  // loopback and on the slow link. After each cold load of the real page,
  // once its service worker holds the files, a returning visit both ways:
  // the page reloaded, and the page's address opened in a new tab (the old
  // one closed), the order changing from round to round.
  const links = {loopback: false, 'the slow link (9 Mbit/s, 85 ms)': true};
  const loads = {};
  for (const what of Object.keys(links)) {
    loads[what] = {minimal: [], real: [], reload: [], tab: []};
  }
  for (let i = 0; i < LOADS; ++i) {
    for (const [what, slow] of Object.entries(links)) {
      const order = i % 2 ? ['real', 'minimal'] : ['minimal', 'real'];
      for (const which of order) {
        const context = await browser.newContext();
        let page = await context.newPage();
        const address = which === 'real' ? playerUrl : minimalUrl;
        loads[what][which].push(await firstFrame(page, slow, () => page.goto(address)));
        if (which === 'real') {
          await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, {
            timeout: 30000,
          });
          for (const again of i % 2 ? ['tab', 'reload'] : ['reload', 'tab']) {
            if (again === 'reload') {
              loads[what].reload.push(await firstFrame(page, slow, () => page.reload()));
            } else {
              const old = page;
              page = await context.newPage();
              await old.close();
              loads[what].tab.push(await firstFrame(page, slow, () => page.goto(playerUrl)));
            }
          }
        }
        await context.close();
      }
    }
  }
  for (const [what, got] of Object.entries(loads)) {
    compare(
      `First frame after navigation on ${what}, ${LOADS} loads each in a fresh profile`,
      got.minimal,
      'minimal page',
      got.real,
      'the page',
    );
  }
  for (const [what, got] of Object.entries(loads)) {
    compare(
      `Returning visit on ${what}, the service worker holding the files`,
      got.reload,
      'reload',
      got.tab,
      'new tab',
    );
  }

  if (attempts < 1) {
    process.exit(0);
  }
  // Whole attempts: a key let go at once jumps with no power as soon as the
  // hero stands at the edge; then the fall, the landing and the restart.
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(hooksUrl);
  await page.evaluate(() => window.roofjump.ready);
  await page.evaluate(() => {
    window.roofjump.record = true;
  });
  for (let a = 1; a <= attempts; ++a) {
    // The hooks keep only the newest sounds: each attempt's from its start.
    await page.evaluate(() => {
      window.roofjump.soundsAsked.length = 0;
    });
    await page.keyboard.press('j');
    await page.waitForFunction(() => window.roofjump.soundsAsked.includes('DEATH.WAV'), null, {
      timeout: 30000,
      polling: 100,
    });
    await page.waitForTimeout(3200); // the street, then the next walk begins
  }
  const {ticks, frameCosts} = await page.evaluate(() => ({
    ticks: window.roofjump.ticks,
    frameCosts: window.roofjump.frameCosts,
  }));
  await context.close();

  const lateness = ticks.map((t) => t.at - t.due);
  // The fall's last ten ticks come every 5 ms (countdown 9 to 0 after them).
  const fiveMs = ticks
    .filter((t, i) => i > 0 && t.fall <= 9 && ticks[i - 1].fall <= 10 && ticks[i - 1].fall > t.fall)
    .map((t) => t.at - t.due);
  console.log(
    `Tick lateness, 5 ms ticks (${fiveMs.length}): p50 ${ms(quantile(fiveMs, 0.5))}, ` +
      `p99 ${ms(quantile(fiveMs, 0.99))}, worst ${ms(Math.max(...fiveMs))}`,
  );
  console.log(
    `Tick lateness, every wake-up (${lateness.length}): p50 ` +
      `${ms(quantile(lateness, 0.5))}, p99 ${ms(quantile(lateness, 0.99))}`,
  );

  // A fall runs from the tick that set the countdown to 60 to the one that
  // brought it to 0.
  const falls = [];
  let start = null;
  for (const t of ticks) {
    if (t.fall === 60 && start === null) {
      start = t;
    } else if (t.fall === 0 && start !== null) {
      falls.push(t.at - start.at);
      start = null;
    }
  }
  for (const f of falls) {
    console.log(`Fall: ${ms(f)} (${((100 * (f - 6800)) / 6800).toFixed(2)} % from 6.8 s)`);
  }
  const compose = frameCosts.map((f) => f.compose);
  const blit = frameCosts.map((f) => f.blit);
  console.log(
    `Frame (${frameCosts.length}): compose and RGBA in wasm p50 ` +
      `${ms(quantile(compose, 0.5))}, p99 ${ms(quantile(compose, 0.99))}; putImageData p50 ` +
      `${ms(quantile(blit, 0.5))}, p99 ${ms(quantile(blit, 0.99))}`,
  );
} finally {
  await browser.close();
}
