// The picture of the page in docs/playing.md: the hero at the roof's edge, in
// Debian's headless Chromium. Usage: node scripts/web_screenshot.mjs URL OUT.png
// (with scripts/web.sh serving; playwright-core from tests/web).
import {createRequire} from 'node:module';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {CHROMIUM, CHROMIUM_ARGS} from '../tests/web/chromium.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const {chromium} = createRequire(path.join(root, 'tests/web/package.json'))('playwright-core');
const [url, out] = process.argv.slice(2);
const browser = await chromium.launch({executablePath: CHROMIUM, args: CHROMIUM_ARGS});
try {
  const page = await browser.newPage({viewport: {width: 680, height: 720}});
  await page.goto(url);
  await page.evaluate(() => window.roofjump.ready);
  await page.waitForTimeout(4300); // the walk ends at the roof's edge after 4 s
  for (let i = 0; i < 12; ++i) {
    await page.keyboard.press('Space');
  }
  await page.waitForTimeout(100);
  await page.screenshot({path: out});
} finally {
  await browser.close();
}
