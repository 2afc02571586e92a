// The first frame after navigation, in Debian's headless Chromium, from the
// site served as scripts/web.sh serves it (precompressed files sent as they
// are): on this machine's loopback, and on a slow link (Chromium's network
// emulation: 9 Mbit/s down, 85 ms round trips) with nothing cached and then
// with the service worker holding the files. Prints each load and the
// medians. Run by bench/first_frame.sh URL [LOADS].
import {createRequire} from 'node:module';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const require = createRequire(path.join(root, 'tests/web/package.json'));
const {chromium} = require('playwright-core');

const [url, loadsArg] = process.argv.slice(2);
const loads = Number(loadsArg || 5);
const SLOW = {
  offline: false,
  latency: 85,
  downloadThroughput: (9 * 1000 * 1000) / 8,
  uploadThroughput: (2 * 1000 * 1000) / 8,
};

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const ms = (v) => `${v.toFixed(0)} ms`;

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

// One navigation; the first frame's time since it began, and the bytes that
// came over the network.
async function firstFrame(page) {
  let bytes = 0;
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Network.enable');
  cdp.on('Network.loadingFinished', (e) => {
    bytes += e.encodedDataLength;
  });
  return {
    cdp,
    measure: async (go) => {
      bytes = 0;
      await go();
      await page.evaluate(() => window.roofjump.ready);
      return {frame: await page.evaluate(() => window.roofjump.firstFrameMs), bytes};
    },
  };
}

try {
  const rows = {localhost: [], 'slow link, cold': [], 'slow link, service worker': []};
  for (let i = 0; i < loads; ++i) {
    for (const slow of [false, true]) {
      const context = await browser.newContext();
      const page = await context.newPage();
      const {cdp, measure} = await firstFrame(page);
      if (slow) {
        await cdp.send('Network.emulateNetworkConditions', SLOW);
      }
      rows[slow ? 'slow link, cold' : 'localhost'].push(await measure(() => page.goto(url)));
      if (slow) {
        await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, {
          timeout: 30000,
        });
        rows['slow link, service worker'].push(await measure(() => page.reload()));
      }
      await context.close();
    }
  }
  for (const [what, results] of Object.entries(rows)) {
    const frames = results.map((r) => r.frame);
    console.log(
      `${what}: first frame median ${ms(median(frames))} (${frames.map(ms).join(', ')}), ` +
        `${(median(results.map((r) => r.bytes)) / 1024).toFixed(0)} KB over the network`,
    );
  }
} finally {
  await browser.close();
}
