// The page in Debian's headless Chromium: first frame (on loopback, and on a
// slow link cold and warm), tick lateness, the fall's duration, frame cost. Run by bench/web_bench.sh URL ATTEMPTS.
import {createRequire} from 'node:module';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {CHROMIUM, CHROMIUM_ARGS} from '../tests/web/chromium.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const require = createRequire(path.join(root, 'tests/web/package.json'));
const {chromium} = require('playwright-core');

const [url, attemptsArg] = process.argv.slice(2);
const attempts = Number(attemptsArg || 6);

function quantile(values, q) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
}
const ms = (v) => `${v.toFixed(2)} ms`;

const browser = await chromium.launch({executablePath: CHROMIUM, args: CHROMIUM_ARGS});
// The first frame after navigation: its time since the navigation began,
// and the bytes that came over the network for it.
async function firstFrame(page, go) {
  let bytes = 0;
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Network.enable');
  cdp.on('Network.loadingFinished', (e) => {
    bytes += e.encodedDataLength;
  });
  await go(cdp);
  await page.evaluate(() => window.roofjump.ready);
  return {frame: await page.evaluate(() => window.roofjump.firstFrameMs), bytes};
}

// A slow link, as Chromium emulates it: 9 Mbit/s down, 85 ms round trips.
const SLOW = {
  offline: false,
  latency: 85,
  downloadThroughput: (9 * 1000 * 1000) / 8,
  uploadThroughput: (2 * 1000 * 1000) / 8,
};

try {
  // First frame after navigation, five loads each in a fresh profile: on
  // loopback, and on the slow link with nothing cached, then again with the
  // service worker holding the files.
  const loads = {loopback: [], 'slow link, cold': [], 'slow link, kept by the service worker': []};
  for (let i = 0; i < 5; ++i) {
    for (const slow of [false, true]) {
      const context = await browser.newContext();
      const page = await context.newPage();
      const throttle = (cdp) => (slow ? cdp.send('Network.emulateNetworkConditions', SLOW) : null);
      loads[slow ? 'slow link, cold' : 'loopback'].push(
        await firstFrame(page, async (cdp) => {
          await throttle(cdp);
          await page.goto(url);
        }),
      );
      if (slow) {
        await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, {
          timeout: 30000,
        });
        loads['slow link, kept by the service worker'].push(
          await firstFrame(page, async (cdp) => {
            await throttle(cdp);
            await page.reload();
          }),
        );
      }
      await context.close();
    }
  }
  for (const [what, results] of Object.entries(loads)) {
    const frames = results.map((r) => r.frame);
    console.log(
      `First frame after navigation, ${what}: median ${ms(quantile(frames, 0.5))}, ` +
        `worst ${ms(Math.max(...frames))}, ` +
        `${(
          quantile(
            results.map((r) => r.bytes),
            0.5,
          ) / 1024
        ).toFixed(0)} KB over the network`,
    );
  }

  if (attempts < 1) {
    process.exit(0);
  }
  // Whole attempts: a key let go at once jumps with no power as soon as the
  // hero stands at the edge; then the fall, the landing and the restart.
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(url);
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
