// The page in Debian's headless Chromium: first frame, tick lateness, the
// fall's duration, frame cost. Run by bench/web_bench.sh URL ATTEMPTS.
import {createRequire} from 'node:module';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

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

const browser = await chromium.launch({
  executablePath: '/usr/bin/chromium',
  args: [
    '--no-sandbox',
    '--headless',
    '--disable-gpu',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    '--no-first-run',
  ],
});
try {
  // First frame after navigation, each in a fresh profile (nothing cached).
  const firsts = [];
  for (let i = 0; i < 5; ++i) {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(url);
    await page.evaluate(() => window.roofjump.ready);
    firsts.push(await page.evaluate(() => window.roofjump.firstFrameMs));
    await context.close();
  }
  console.log(
    `First frame after navigation (5 loads): median ${ms(quantile(firsts, 0.5))}, ` +
      `worst ${ms(Math.max(...firsts))}`,
  );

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
    await page.keyboard.press('j');
    await page.waitForFunction(
      (n) => window.roofjump.soundsAsked.filter((s) => s === 'DEATH.WAV').length >= n,
      a,
      {timeout: 30000, polling: 100},
    );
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
