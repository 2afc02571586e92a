// roofjump's page in Debian's headless Chromium, with real key events.
//
// Builds the page four times with scripts/web.sh build FOLDER from folders of
// one-colour pictures (each file its own colour, so the canvas says which
// picture shows where) and short silent sounds: all of them, no ROOF.bmp, no
// WALL2.bmp, each with the test hooks (window.roofjump), and all of them as
// a player's site, with none. Serves each copy on 127.0.0.1 itself, a port (an origin, so a
// browser storage) of its own, drives Chromium through playwright-core,
// strikes keys with page.keyboard and reads the game's pixels with
// getImageData on #game. Real time: every check waits on a condition with a
// generous timeout or samples a phase until it has shown what it must, at
// every animation frame, and times what it saw by the page's clock: a busy
// machine makes the game and the test late, never early.
//
//   node tests/web/web_test.mjs [--only SCENARIO] [--keep]
//
// Exit status 0 when every scenario passes, 1 when one fails, 77 (skipped)
// when Chromium or emscripten is not installed and ROOFJUMP_REQUIRE_WEB is
// not set.
import {spawnSync} from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

import {CHROMIUM, CHROMIUM_ARGS} from './chromium.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '../..');
const CAPTION = 'Vyrtok       From Lemzovo       Happy New Year      Arkit';

// The test's pictures and sounds, and the colours to look for: one colour
// per picture file, so the canvas says which file shows where.
const TEST_FILES = JSON.parse(
  fs.readFileSync(path.join(root, 'tests/support/test_pictures.json'), 'utf8'),
);
const {ROOF, WALL1, WALL2, STREET, LEG1, LEG2, BODY, SPACE, JUMP, DROPPED_ROOF} =
  TEST_FILES.pictureColours;
const {RED, BLACK, WHITE, BUTTON_FACE} = TEST_FILES.gameColours;
const KEY = TEST_FILES.key; // the sprites' see-through colour, their bottom row
const TEST_COLOURS = Object.values(TEST_FILES.pictureColours);

const WALK = [
  [-100, 104],
  [-65, 94],
  [-30, 104],
  [5, 94],
  [40, 104],
  [75, 94],
  [110, 104],
  [145, 94],
  [180, 104],
];
const ARC = [
  [180, 104],
  [180, 112],
  [228, 48],
  [284, 24],
  [340, 80],
  [380, 160],
  [420, 240],
  [460, 320],
];
const PROMPT_SPOT = [312 + 70, 24 + 60]; // the middle of the prompt's box

// ---------------------------------------------------------------------------
// Test files.

// A bitmap file of `bitsPerPixel` with a header of 40 bytes and `colours`
// table entries, its pixels all zero, and the bytes a row takes.
function bmpFile(width, height, bitsPerPixel, colours = 0) {
  const rowBytes = ((width * bitsPerPixel + 31) >> 5) * 4;
  const start = 54 + 4 * colours;
  const data = Buffer.alloc(start + rowBytes * height);
  data.write('BM', 0, 'latin1');
  data.writeUInt32LE(data.length, 2);
  data.writeUInt32LE(start, 10);
  data.writeUInt32LE(40, 14);
  data.writeInt32LE(width, 18);
  data.writeInt32LE(height, 22);
  data.writeUInt16LE(1, 26);
  data.writeUInt16LE(bitsPerPixel, 28);
  data.writeUInt32LE(rowBytes * height, 34);
  data.writeUInt32LE(colours, 46);
  return {data, start, rowBytes};
}

function bmp24(width, height, colour, keyBottomRow = false) {
  const {data, start, rowBytes} = bmpFile(width, height, 24);
  for (let y = 0; y < height; ++y) {
    // bottom row first
    const c = keyBottomRow && y === 0 ? KEY : colour;
    for (let x = 0; x < width; ++x) {
      const i = start + y * rowBytes + x * 3;
      data[i] = c[2];
      data[i + 1] = c[1];
      data[i + 2] = c[0];
    }
  }
  return data;
}

// A picture of one bit a pixel, all of it its first colour (black): a whole
// file of any size at an eighth of a byte a pixel.
function bmp1(width, height) {
  const {data} = bmpFile(width, height, 1, 2);
  data.writeUInt32LE(0xffffff, 58); // the second colour white, the first black
  return data;
}

// The test's silence as a wave file.
function silentWave({channels, bitsPerSample, framesPerSecond, frames}) {
  const blockAlign = (channels * bitsPerSample) / 8;
  const size = frames * blockAlign;
  const data = Buffer.alloc(44 + size);
  data.write('RIFF', 0, 'latin1');
  data.writeUInt32LE(36 + size, 4);
  data.write('WAVEfmt ', 8, 'latin1');
  data.writeUInt32LE(16, 16);
  data.writeUInt16LE(1, 20);
  data.writeUInt16LE(channels, 22);
  data.writeUInt32LE(framesPerSecond, 24);
  data.writeUInt32LE(framesPerSecond * blockAlign, 28);
  data.writeUInt16LE(blockAlign, 32);
  data.writeUInt16LE(bitsPerSample, 34);
  data.write('data', 36, 'latin1');
  data.writeUInt32LE(size, 40);
  return data;
}

// The test's pictures and sounds in `folder`, but for the files named.
function writeGameFolder(folder, leaveOut = []) {
  const files = {};
  for (const p of TEST_FILES.pictures) {
    files[p.file] = bmp24(
      p.width,
      p.height,
      TEST_FILES.pictureColours[p.colour],
      p.keyBottomRow === true,
    );
  }
  for (const name of TEST_FILES.sounds.files) {
    files[name] = silentWave(TEST_FILES.sounds);
  }
  fs.mkdirSync(folder, {recursive: true});
  for (const [name, bytes] of Object.entries(files)) {
    if (!leaveOut.includes(name)) {
      fs.writeFileSync(path.join(folder, name), bytes);
    }
  }
}

// ---------------------------------------------------------------------------
// The sites: built by scripts/web.sh into folders of the test's own, served
// on 127.0.0.1.

// The tests' build of the site, with the hooks they watch the page through,
// unless `hooks` is false: a player's.
function buildSite(work, name, leaveOut, hooks = true) {
  const folder = path.join(work, `${name}-files`);
  writeGameFolder(folder, leaveOut);
  const site = path.join(work, name);
  const built = spawnSync(path.join(root, 'scripts/web.sh'), ['build', folder], {
    cwd: root,
    encoding: 'utf8',
    stdio: ['ignore', 'pipe', 'pipe'],
    env: {...process.env, ROOFJUMP_WEB_SITE: site, ROOFJUMP_WEB_TEST_HOOKS: hooks ? '1' : '0'},
  });
  if (built.status !== 0) {
    throw new Failed(`scripts/web.sh build failed:\n${built.stdout}\n${built.stderr}`);
  }
  return site;
}

const TYPES = {
  '.html': 'text/html',
  '.js': 'text/javascript',
  '.mjs': 'text/javascript',
  '.css': 'text/css',
  '.wasm': 'application/wasm',
  '.json': 'application/json',
  '.png': 'image/png',
  '.ttf': 'font/ttf',
  '.webmanifest': 'application/manifest+json',
};

// Serves `site` on a port of its own; `served.site` may be changed to serve
// another folder there (a new build), `served.offline` set to answer nothing
// at all, as with no network, and `served.cacheControl` to what the browser
// may keep (a long max-age, as many servers send for static files).
function serve(site) {
  const served = {site, offline: false, cacheControl: 'no-cache'};
  const server = http.createServer((request, response) => {
    if (served.offline) {
      request.socket.destroy();
      return;
    }
    const url = new URL(request.url, 'http://127.0.0.1');
    const root = served.site;
    const file = path.join(root, decodeURIComponent(url.pathname).replace(/\/$/, '/index.html'));
    if (!file.startsWith(root + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, {
      'Content-Type': TYPES[path.extname(file).toLowerCase()] || 'application/octet-stream',
      'Cache-Control': served.cacheControl,
    });
    fs.createReadStream(file).pipe(response);
  });
  served.server = server;
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      served.url = `http://127.0.0.1:${server.address().port}/`;
      resolve(served);
    });
  });
}

// ---------------------------------------------------------------------------
// Looking at the canvas, in the page.

// Installed in every page before its own scripts run.
function pageProbes() {
  const same = (a, b) => a[0] === b[0] && a[1] === b[1] && a[2] === b[2];
  function pixels() {
    const canvas = document.getElementById('game');
    const {width, height} = canvas;
    const data = canvas.getContext('2d').getImageData(0, 0, width, height).data;
    const at = (x, y) => {
      const i = (y * width + x) * 4;
      return [data[i], data[i + 1], data[i + 2]];
    };
    const is = (i, c) => data[i] === c[0] && data[i + 1] === c[1] && data[i + 2] === c[2];
    // The top-left and bottom-right of a colour within a rectangle.
    const find = (colour, x0 = 0, y0 = 0, x1 = width, y1 = height) => {
      let box = null;
      for (let y = y0; y < y1; ++y) {
        for (let x = x0, i = (y * width + x0) * 4; x < x1; ++x, i += 4) {
          if (is(i, colour)) {
            box = box ? [Math.min(box[0], x), box[1], Math.max(box[2], x), y] : [x, y, x, y];
          }
        }
      }
      return box;
    };
    const count = (colour, x0, y0, x1, y1) => {
      let n = 0;
      for (let y = y0; y < y1; ++y) {
        for (let x = x0, i = (y * width + x0) * 4; x < x1; ++x, i += 4) {
          n += is(i, colour) ? 1 : 0;
        }
      }
      return n;
    };
    return {at, find, count};
  }
  // What a test asks of a frame, each field worked out from one reading of
  // the canvas when first asked for: the game runs on the page's one thread,
  // so a watch of one field at every animation frame must cost it little.
  function look(colours) {
    const frame = {at: performance.timeOrigin + performance.now()}; // as Date.now() counts
    let read = null;
    const canvas = () => read || (read = pixels());
    const fields = {
      backdrop: () => canvas().at(5, 5),
      body: () => {
        // The body's picture is 153 wide: from what shows of it, where it stands.
        const box = canvas().find(colours.BODY);
        return box ? [box[0] === 0 ? box[2] + 1 - 153 : box[0], box[1]] : null;
      },
      legs: () => {
        const body = frame.body;
        return body && body[1] + 190 < 475 && body[0] + 100 < 639
          ? [canvas().at(body[0] + 30, body[1] + 190), canvas().at(body[0] + 100, body[1] + 190)]
          : null;
      },
      prompt: () => canvas().at(...colours.PROMPT_SPOT),
      meterFrame: () => [canvas().at(480, 8), canvas().at(632, 24)],
      meterInside: () => canvas().at(600, 12),
      bar: () => {
        let bar = 0;
        while (bar < 151 && same(canvas().at(481 + bar, 16), colours.BLACK)) {
          ++bar;
        }
        return bar;
      },
      red: () => canvas().find(colours.RED, 250, 200, 639, 475),
      ink: () => {
        const red = frame.red;
        return red ? canvas().count(colours.BLACK, red[0], red[1], red[2] + 1, red[3] + 1) : 0;
      },
      inkBox: () => {
        const red = frame.red;
        return red ? canvas().find(colours.BLACK, red[0], red[1], red[2] + 1, red[3] + 1) : null;
      },
    };
    for (const [name, work] of Object.entries(fields)) {
      let value;
      let known = false;
      Object.defineProperty(frame, name, {
        enumerable: true,
        get: () => {
          if (!known) {
            value = work();
            known = true;
          }
          return value;
        },
      });
    }
    return frame;
  }
  window.roofjumpTest = {look};
}

const COLOURS = {BODY, BLACK, RED, PROMPT_SPOT};

async function look(page) {
  return page.evaluate((colours) => ({...window.roofjumpTest.look(colours)}), COLOURS);
}

// Every distinct value that `what` (a field of look, or a list of fields)
// takes, in order, sampled at every animation frame: for ms milliseconds, or
// until `until` (a function of the values so far, given as source so it runs
// in the page) holds. With when the watch began (`began`, as Date.now()
// counts, and `since`, milliseconds after the page's first frame) and when it
// saw the last value (`at`).
async function watch(page, ms, what, until = '() => false') {
  return page.evaluate(
    async ({ms, what, until, colours}) => {
      // eslint-disable-next-line no-new-func
      const done = new Function('seen', `return (${until})(seen);`);
      const seen = [];
      const values = [];
      const begin = performance.now();
      const end = begin + ms;
      let at = null;
      while (performance.now() < end) {
        const frame = window.roofjumpTest.look(colours);
        const value = JSON.stringify(Array.isArray(what) ? what.map((w) => frame[w]) : frame[what]);
        if (seen[seen.length - 1] !== value) {
          seen.push(value);
          values.push(JSON.parse(value));
          at = frame.at;
          if (done(values)) {
            break;
          }
        }
        await new Promise((resolve) => requestAnimationFrame(resolve));
      }
      return {
        values,
        at,
        began: performance.timeOrigin + begin,
        since: begin - window.roofjump.firstFrameMs,
      };
    },
    {ms, what, until, colours: COLOURS},
  );
}

// Waits until a field of look satisfies a test (a function of the value,
// given as source so it runs in the page); when the page saw it, as
// Date.now() counts.
async function waitLook(page, what, test, timeoutMs, why) {
  let seen;
  try {
    seen = await page.waitForFunction(
      ({what, test, colours}) => {
        const frame = window.roofjumpTest.look(colours);
        // eslint-disable-next-line no-new-func
        return new Function('v', `return (${test})(v);`)(frame[what]) && frame.at;
      },
      {what, test, colours: COLOURS},
      {polling: 'raf', timeout: timeoutMs},
    );
  } catch (e) {
    throw new Failed(
      `gave up waiting for ${why}: ${what} is ${JSON.stringify((await look(page))[what])}`,
    );
  }
  return seen.jsonValue();
}

const sameColour = (a, b) => a && b && a[0] === b[0] && a[1] === b[1] && a[2] === b[2];
// The picture of the first frame is a WebP at quality 90: its colours within
// a few steps of the game's.
const nearColour = (a, b) => a && b && a.every((c, i) => Math.abs(c - b[i]) <= 4);
const samePlace = sameColour;
const colourTest = (c) => `(v) => v && v[0] === ${c[0]} && v[1] === ${c[1]} && v[2] === ${c[2]}`;

// ---------------------------------------------------------------------------
// Checks.

class Failed extends Error {}

let shots = null;
let failedChecks = 0;

function expect(condition, what) {
  if (!condition) {
    throw new Failed(what);
  }
  console.log(`  ok  ${what}`);
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function openGame(page, url) {
  await page.goto(url);
  await untilReady(page);
}

// Waits for the first frame, after a navigation or a reload.
async function untilReady(page) {
  await page.waitForFunction(() => window.roofjump && window.roofjump.ready, null, {
    timeout: 15000,
  });
  await Promise.race([
    page.evaluate(() => window.roofjump.ready.then(() => true)),
    sleep(15000).then(() => {
      throw new Failed('the page showed no first frame within 15 s');
    }),
  ]);
}

// The rows of a table of steps of stepMs each that may have gone by before
// a watch began `since` ms after the page's first frame: one, or more when
// the watch began late. The game starts just before its first frame.
function stepsGoneBy(since, stepMs) {
  return 1 + Math.max(0, Math.floor(since / stepMs));
}

const wallTest = `(v) => (${colourTest(WALL1)})(v) || (${colourTest(WALL2)})(v)`;
// For watch: the body has reached the roof's edge.
const atTheEdge = `(seen) => seen.length > 0 && seen[seen.length - 1]?.[0] === ${WALK[8][0]}`;

// True when `seen` is `table` from some row on, row for row.
function isTailOf(seen, table, from) {
  return seen.length === table.length - from && seen.every((p, i) => samePlace(p, table[from + i]));
}

// The next error box to open besides `before`, read the moment it opens: a
// busy page counts more failing ticks in it before the test could read it
// otherwise. Null when none opens within timeoutMs.
async function nextBox(page, before, timeoutMs) {
  return page.evaluate(
    ({before, timeoutMs}) =>
      new Promise((resolve) => {
        const read = () => {
          const box = [...document.querySelectorAll('.error-box')].find((b) => b !== before);
          if (box) {
            observer.disconnect();
            resolve({message: box.querySelector('.message')?.textContent, text: box.textContent});
          }
        };
        const observer = new MutationObserver(read);
        observer.observe(document.body, {childList: true, subtree: true});
        read();
        setTimeout(() => {
          observer.disconnect();
          resolve(null);
        }, timeoutMs);
      }),
    {before, timeoutMs},
  );
}

async function boxes(page) {
  return page.$$eval('.error-box', (all) =>
    all.map((box) => ({
      role: box.getAttribute('role'),
      title: box.querySelector('.title')?.textContent,
      message: box.querySelector('.message')?.textContent,
      icon: box.querySelector('.icon') !== null,
      ok: box.querySelector('button.ok')?.textContent,
      text: box.textContent,
    })),
  );
}

// ---------------------------------------------------------------------------
// What a screen reader and a keyboard get.

const AXE = path.join(here, 'node_modules/axe-core/axe.min.js');
const SAID_EDGE = 'At the edge. Tap space to charge, then any other key to jump.';
const SAID_FULL = 'Power 100. Jump!';

// axe-core's serious and critical violations on the page as it is now (the
// lesser ones are told, not failed).
async function expectAccessible(page, where) {
  if (!(await page.evaluate(() => 'axe' in window))) {
    await page.addScriptTag({path: AXE});
  }
  const {passed, found, lesser} = await page.evaluate(async () => {
    const {passes, violations} = await window.axe.run(document, {resultTypes: ['violations']});
    const named = (v) =>
      `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`;
    const grave = (v) => v.impact === 'serious' || v.impact === 'critical';
    return {
      passed: passes.length,
      found: violations.filter(grave).map(named),
      lesser: violations.filter((v) => !grave(v)).map(named),
    };
  });
  expect(
    passed > 0 && found.length === 0,
    `${where}: axe-core finds nothing serious in ${passed} rules passed: ` +
      `${JSON.stringify(found)} (lesser: ${JSON.stringify(lesser)})`,
  );
}

// From now on, every text the live region takes, in order:
// window.roofjumpSaid.
async function recordSaid(page) {
  await page.evaluate(() => {
    const region = document.getElementById('announcer');
    window.roofjumpSaid = region.textContent ? [region.textContent] : [];
    new MutationObserver(() => window.roofjumpSaid.push(region.textContent)).observe(region, {
      childList: true,
      characterData: true,
      subtree: true,
    });
  });
}

// Waits until the live region has said `text`; everything it said so far.
async function untilSaid(page, text, timeoutMs) {
  try {
    await page.waitForFunction((text) => window.roofjumpSaid.includes(text), text, {
      timeout: timeoutMs,
    });
  } catch (e) {
    const said = await page.evaluate(() => window.roofjumpSaid);
    throw new Failed(`the live region never said ${JSON.stringify(text)}: ${JSON.stringify(said)}`);
  }
  return page.evaluate(() => [...window.roofjumpSaid]);
}

// What has the focus: its id, or its tag and class.
async function focused(page) {
  return page.evaluate(() => {
    const e = document.activeElement;
    return e ? e.id || `${e.tagName.toLowerCase()}.${e.className}` : null;
  });
}

// The node of the accessibility tree that Chromium gives assistive
// technology for the element named `name`.
async function axNode(page, name) {
  const cdp = await page.context().newCDPSession(page);
  try {
    const {nodes} = await cdp.send('Accessibility.getFullAXTree');
    const node = nodes.find((n) => !n.ignored && n.name?.value === name);
    return node
      ? {role: node.role?.value, name: node.name.value, description: node.description?.value}
      : null;
  } finally {
    await cdp.detach();
  }
}

// ---------------------------------------------------------------------------
// The scenarios.

// Walk, charge, drain, jump, arc, fall, landing, score, restart, sounds; and a
// replacement roof dropped during the fall, read at the restart, kept over a
// reload and given back by the restore button.
async function wholeAttempt(page, url) {
  await openGame(page, url);
  const started = Date.now();
  await recordSaid(page);
  // document.title folds runs of blanks; the title element keeps them.
  const title = await page.$eval('title', (t) => t.textContent);
  expect(title === CAPTION, `the page's title is the game's caption: ${JSON.stringify(title)}`);
  expect(
    (await page.$eval('#game', (c) => [c.width, c.height].join('x'))) === '639x475',
    'the canvas is 639 x 475',
  );

  // The walk: every step of the table, in order, to the edge.
  const {values: walk, since} = await watch(page, 9000, 'body', atTheEdge);
  const from = WALK.findIndex((p) => samePlace(p, walk[0]));
  expect(
    from >= 0 && from <= stepsGoneBy(since, 500) && isTailOf(walk, WALK, from),
    `the body walks in step by step to the edge: ${JSON.stringify(walk)} (from ${since} ms)`,
  );
  let frame = await look(page);
  expect(sameColour(frame.backdrop, ROOF), 'the roof is the backdrop');
  expect(sameColour(frame.prompt, SPACE), 'at the edge the tap-space prompt shows');
  expect(
    sameColour(frame.meterFrame[0], BLACK) &&
      sameColour(frame.meterFrame[1], BLACK) &&
      sameColour(frame.meterInside, WHITE) &&
      frame.bar === 0,
    'the meter is drawn, empty',
  );
  expect(
    frame.legs && sameColour(frame.legs[0], LEG1) && sameColour(frame.legs[1], LEG2),
    'the legs stand under the body, see-through where their key colour is',
  );
  let said = await untilSaid(page, SAID_EDGE, 2000);
  expect(
    said.length === 1,
    `the live region says the hero is at the edge, and only that: ${JSON.stringify(said)}`,
  );
  await expectAccessible(page, 'at the edge');

  // Charging: fast space taps fill the meter; at 100 the jump prompt shows.
  const askedBeforeKeys = await page.evaluate(() => window.roofjump.soundsAsked.length);
  let lastTap = 0;
  for (let i = 0; i < 150; ++i) {
    lastTap = Date.now();
    await page.keyboard.press('Space');
  }
  await waitLook(page, 'prompt', colourTest(JUMP), 1000, 'the jump prompt');
  expect(true, 'at 100 the jump prompt shows');
  said = await untilSaid(page, SAID_FULL, 1000);
  expect(
    said.join('|') === [SAID_EDGE, SAID_FULL].join('|'),
    `and says the full meter once, whatever the taps after it: ${JSON.stringify(said)}`,
  );
  frame = await look(page);
  // Full is 151 px; each drain tick since the last tap takes a point (1.5 px),
  // one every 250 ms: four at most when the page is looked at soon after.
  const ticksSinceTap = 1 + Math.floor((frame.at - lastTap) / 250);
  const lowest = Math.min(145, 151 - Math.ceil(1.52 * ticksSinceTap));
  expect(
    frame.bar >= lowest,
    `150 fast space taps fill the meter: bar ${frame.bar} px (at least ${lowest})`,
  );
  const full = frame.bar;
  await sleep(2000);
  const later = await look(page);
  const drained = later.bar;
  const seconds = (later.at - frame.at) / 1000;
  // Four points a second, 1.52 px a point, give or take a tick at each end.
  const expected = full - 4 * seconds * 1.52;
  expect(
    Math.abs(drained - expected) <= 5,
    `the meter drains by itself: ${full} -> ${drained} px in ${seconds.toFixed(1)} s`,
  );

  // The jump key: the meter goes, the hero crouches and flies the arc.
  const asked = await page.evaluate(() => window.roofjump.soundsAsked.length);
  // Watched from before the key until the fall, 2 s after it at the soonest:
  // the whole arc, however late the page looks.
  const pressed = Date.now();
  const watching = watch(
    page,
    8000,
    ['body', 'legs', 'meterInside', 'prompt'],
    '(seen) => seen[seen.length - 1][0] === null',
  );
  await page.keyboard.press('j');
  const released = Date.now();
  const score = await page.evaluate(() => window.roofjump.meter()); // held from the jump on
  const flight = (await watching).values.filter(([body]) => body);
  const arc = flight
    .map(([body]) => body)
    .filter((p, i, all) => i === 0 || !samePlace(p, all[i - 1]));
  // From the edge (or the crouch, when the page missed frames) to the last
  // point (or the one before).
  expect(
    [0, 1].some((from) => isTailOf(arc, ARC, from) || isTailOf(arc, ARC.slice(0, -1), from)),
    `the body crouches and flies the arc point by point: ${JSON.stringify(arc)}`,
  );
  const legsSeen = flight.filter(([, legs]) => legs);
  expect(
    legsSeen.length >= 6 &&
      legsSeen.every(([, legs]) => sameColour(legs[0], LEG1) && sameColour(legs[1], LEG2)),
    `the legs follow the body at every point: ${JSON.stringify(flight)}`,
  );
  const [, , meterInside, prompt] = flight[flight.length - 1];
  expect(sameColour(meterInside, ROOF), 'the meter is hidden');
  expect(
    !sameColour(prompt, JUMP) && !sameColour(prompt, SPACE),
    'the first jump tick hid the prompt',
  );

  // The fall: the two wall frames turn and turn about, no sprites; a new
  // roof dropped meanwhile. The frames take turns every 300 ms at first:
  // watch until they have, up to the landing, 8.8 s after the key at the
  // soonest.
  await waitLook(page, 'backdrop', wallTest, 3000, 'the fall');
  expect((await look(page)).body === null, 'the hero is gone during the fall');
  const fall = (
    await watch(page, pressed + 8300 - Date.now(), 'backdrop', '(seen) => seen.length >= 4')
  ).values;
  expect(
    fall.length >= 4 &&
      fall.every(
        (c, i) => sameColour(c, [WALL1, WALL2][i % 2]) || sameColour(c, [WALL2, WALL1][i % 2]),
      ) &&
      sameColour(fall[0], fall[2]),
    `the fall shows the two wall frames by turns: ${JSON.stringify(fall)}`,
  );
  await dropFile(page, 'roof.BMP', bmp24(640, 480, DROPPED_ROOF));
  const afterDrop = (await look(page)).backdrop;
  expect(
    sameColour(afterDrop, WALL1) || sameColour(afterDrop, WALL2),
    'a new roof is dropped on the page during the fall',
  );

  // The landing, 8.8 s after the key: the street and the red score box.
  const landed = await waitLook(page, 'backdrop', colourTest(STREET), 12000, 'the landing');
  const elapsed = (landed - released) / 1000;
  expect(elapsed > 8.0 && elapsed < 11.0, `the landing came ${elapsed.toFixed(2)} s after the key`);
  await sleep(300);
  frame = await look(page);
  expect(
    frame.red && frame.red[0] === 264 && frame.red[1] === 216,
    `the red score box stands at (264, 216): ${JSON.stringify(frame.red)}`,
  );
  const width = frame.red[2] - frame.red[0] + 1;
  const height = frame.red[3] - frame.red[1] + 1;
  // Three digits of a 96-pixel Times face are 144 x 107; a sans face is wider.
  expect(
    width >= 142 && width <= 146 && height === 107,
    `the box is three serif digits wide and one line high: ${width} x ${height}`,
  );
  expect(
    frame.ink > 1500 && frame.inkBox && frame.inkBox[2] - frame.inkBox[0] > 100,
    `the score is written across it in black: ${frame.ink} px in ${JSON.stringify(frame.inkBox)}`,
  );
  said = await untilSaid(page, `Landed. Score ${score}.`, 2000);
  expect(
    said.join('|') === [SAID_EDGE, SAID_FULL, 'Jumped.', `Landed. Score ${score}.`].join('|'),
    `the live region says the jump and the landing with the score: ${JSON.stringify(said)}`,
  );
  await expectAccessible(page, 'after the landing');

  // The sounds, in order: the wind every 2 s, the jump, the death.
  const sounds = await page.evaluate(() => [...window.roofjump.soundsAsked]);
  const jumpAt = sounds.indexOf('JUMP.WAV');
  expect(
    jumpAt === asked && sounds.slice(0, jumpAt).every((s) => s === 'WIND.WAV'),
    `the wind plays from the start until the jump key: ${sounds.slice(0, jumpAt + 1).join(' ')}`,
  );
  const windsBefore = jumpAt;
  const expectedWinds = 1 + Math.floor((released - started) / 2000);
  expect(
    Math.abs(windsBefore - expectedWinds) <= 1,
    `once at start-up and every 2 s: ${windsBefore} winds in ${(released - started) / 1000} s`,
  );
  const after = sounds.slice(jumpAt + 1);
  expect(
    after[after.length - 1] === 'DEATH.WAV' &&
      after.slice(0, -1).every((s) => s === 'WIND.WAV') &&
      after.length - 1 >= 3 &&
      after.length - 1 <= 5,
    `then the wind through the jump and the fall, and the death at the landing: ${after.join(' ')}`,
  );
  const played = await page.evaluate(() => [...window.roofjump.soundsPlayed]);
  expect(
    askedBeforeKeys >= 2 && played.join(' ') === sounds.slice(askedBeforeKeys).join(' '),
    `sounds really start with the first key, and all after it: played ${played.join(' ')}`,
  );

  // The restart, three seconds later: the dropped roof, no score, the walk.
  const restarted = await waitLook(
    page,
    'backdrop',
    colourTest(DROPPED_ROOF),
    5000,
    'the restart on the dropped roof',
  );
  expect(
    Math.abs((restarted - landed) / 1000 - 3) < 0.6,
    `the restart comes 3 s after the landing: ${(restarted - landed) / 1000} s`,
  );
  await sleep(200);
  frame = await look(page);
  expect(frame.red === null, 'the score box is gone');
  expect(sameColour(frame.meterInside, WHITE) && frame.bar === 0, 'the meter is back, empty');
  // Off the window's left edge for the walk's first three steps (1.5 s).
  const stepNow = WALK.findIndex((p) => samePlace(p, frame.body));
  expect(
    frame.body === null ||
      (stepNow >= 0 && stepNow <= Math.max(2, stepsGoneBy(frame.at - restarted, 500))),
    `the hero walks in again: ${frame.body} ${frame.at - restarted} ms after the restart`,
  );
  const again = await watch(page, 9000, 'body', atTheEdge);
  const walkAgain = again.values;
  expect(
    [...Array(stepsGoneBy(again.began - restarted, 500) + 1).keys()].some((from) =>
      isTailOf(walkAgain, WALK, from),
    ),
    `the next walk repeats the first: ${JSON.stringify(walkAgain)}`,
  );
  expect(
    (await page.evaluate(() => window.roofjump.soundsAsked))
      .slice(sounds.length)
      .every((s) => s === 'WIND.WAV'),
    'only the wind after the restart',
  );
  said = await untilSaid(page, 'Next attempt.', 1000);
  expect(
    said.slice(4).join('|') === ['Next attempt.', SAID_EDGE].join('|'),
    `then the next attempt, and the edge again: ${JSON.stringify(said.slice(4))}`,
  );

  // The dropped roof is kept over a reload; the restore button gives the
  // game's own back.
  await page.reload();
  await untilReady(page);
  expect(
    sameColour((await look(page)).backdrop, DROPPED_ROOF),
    'after a reload the game starts on the dropped roof',
  );
  await page.click('#restore');
  await page.evaluate(() =>
    Promise.race([window.roofjump.lastDrop, new Promise((r) => setTimeout(r, 5000))]),
  );
  await page.reload();
  await untilReady(page);
  expect(
    sameColour((await look(page)).backdrop, ROOF),
    "after the restore button and a reload, the game's own roof",
  );
  await dropFile(page, 'Roof.bmp', bmp24(640, 480, DROPPED_ROOF));
  await page.evaluate(() => window.roofjump.restoreOwnFiles());
  await page.reload();
  await untilReady(page);
  expect(
    sameColour((await look(page)).backdrop, ROOF),
    'restoreOwnFiles() forgets a dropped file as the button does',
  );
}

// Drops a file on the page as a player's drag and drop does.
// The backdrop at every animation frame, with when it was read (as Date.now()
// counts), until the street shows or `ms` have passed.
async function backdrops(page, ms) {
  return page.evaluate(
    async ({ms, street, colours}) => {
      const seen = [];
      const end = performance.now() + ms;
      while (performance.now() < end) {
        const frame = window.roofjumpTest.look(colours);
        seen.push({at: frame.at, backdrop: frame.backdrop});
        const [r, g, b] = frame.backdrop;
        if (r === street[0] && g === street[1] && b === street[2]) {
          break;
        }
        await new Promise((resolve) => requestAnimationFrame(resolve));
      }
      return seen;
    },
    {ms, street: STREET, colours: COLOURS},
  );
}

// Reduced motion, as the browser asks: the fall's walls take turns calmly,
// no second showing more than three backdrops; when the browser no longer
// asks, the walls take turns at the page's pace again at once.
async function reducedMotion(page, url) {
  await page.emulateMedia({reducedMotion: 'reduce'});
  await openGame(page, url);
  await watch(page, 9000, 'body', atTheEdge);
  await page.keyboard.press('j');
  const pressed = Date.now();
  // The fall starts 2 s after the key and lands 6.8 s later; 5 s into it the
  // browser's wish changes.
  const reading = backdrops(page, 14000);
  await sleep(pressed + 7000 - Date.now());
  await page.emulateMedia({reducedMotion: 'no-preference'});
  const changedAt = Date.now();
  const seen = await reading;
  expect(sameColour(seen[seen.length - 1].backdrop, STREET), 'the fall ends in the street');
  // Each change of the backdrop came after the read before it and by its own.
  const changes = [];
  for (let i = 1; i < seen.length; ++i) {
    if (!sameColour(seen[i].backdrop, seen[i - 1].backdrop)) {
      changes.push({after: seen[i - 1].at, by: seen[i].at});
    }
  }
  const calm = changes.filter((c) => c.by < changedAt);
  const crowded = calm.filter((c, i) => i + 3 < calm.length && calm[i + 3].by - c.after < 1000);
  const times = calm.map((c) => ((c.by - pressed) / 1000).toFixed(2)).join(', ');
  expect(calm.length >= 8, `the walls take turns: ${calm.length} changes of the backdrop`);
  expect(crowded.length === 0, `no second of the fall shows more than three backdrops: ${times}`);
  const after = changes.filter((c) => c.after > changedAt + 100).length;
  expect(after >= 10, `no longer asked, the walls take turns at the page's pace: ${after} changes`);
}

async function dropFile(page, name, bytes) {
  await page.evaluate(
    async ({name, base64}) => {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const transfer = new DataTransfer();
      transfer.items.add(new File([bytes], name));
      document.body.dispatchEvent(
        new DragEvent('drop', {dataTransfer: transfer, bubbles: true, cancelable: true}),
      );
      // The page keeps the drop's work as a promise; kept or not, go on in 5 s.
      await Promise.race([window.roofjump.lastDrop, new Promise((r) => setTimeout(r, 5000))]);
    },
    {name, base64: bytes.toString('base64')},
  );
}

// Dropped files the game will not take as they are. A picture larger than
// the reader reads opens the game's box as ever, and the note beside says
// why, at the drop and at the next visits; a file the browser will not keep
// (its store refuses it, as when full) is used for this visit alone, the one
// of its name kept before forgotten, and the note says so.
async function ownFiles(page, url) {
  await openGame(page, url);
  const note = () => page.$eval('#files-note', (n) => n.textContent);
  const tooLarge =
    'The game cannot read SPACE.bmp: picture of 6000 x 4500 pixels is over the ' +
    '4096 x 4096 limit (27000000 > 16777216 pixels).';
  await dropFile(page, 'WALL1.bmp', bmp24(640, 480, DROPPED_ROOF));
  await dropFile(page, 'SPACE.bmp', bmp1(6000, 4500));
  let said = await note();
  expect(
    said === `Playing with your SPACE.bmp, WALL1.bmp. ${tooLarge}`,
    `a 6000 x 4500 picture dropped: the note says why the game will not read it: ${said}`,
  );

  await page.evaluate(() => {
    IDBObjectStore.prototype.put = () => {
      throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
    };
  });
  await dropFile(page, 'wall1.BMP', bmp24(640, 480, DROPPED_ROOF));
  said = await note();
  expect(
    said ===
      'Playing with your SPACE.bmp. wall1.BMP is used for this visit only: the browser ' +
        `would not keep it. ${tooLarge}`,
    `a file the browser will not keep: the note says it is for this visit only: ${said}`,
  );

  // The next visit: the game's own box for the picture, the note's reason
  // beside it, and neither WALL1.bmp.
  await page.reload();
  await page.waitForSelector('.error-box', {timeout: 15000});
  await untilReady(page);
  const open = await boxes(page);
  expect(
    open.length === 1 && open[0].message === 'Bitmap image is not valid.',
    `at the next visit the game's box, its text as ever: ${JSON.stringify(open.map((b) => b.message))}`,
  );
  said = await note();
  expect(
    said === `Playing with your SPACE.bmp. ${tooLarge}`,
    `and the note says why, with only the files kept: ${said}`,
  );
  await page.keyboard.press('Enter');
  const {width, height} = TEST_FILES.pictures.find((p) => p.file === 'SPACE.bmp');
  await dropFile(page, 'space.bmp', bmp24(width, height, SPACE, true));
  said = await note();
  expect(said === 'Playing with your space.bmp.', `a picture that reads in its place: ${said}`);
  await page.click('#restore');
  await page.evaluate(() => window.roofjump.lastDrop);
}

// A missing ROOF.bmp: the box comes first, the walk goes on behind it, and
// keys reach the game only once it is closed.
async function missingRoof(page, url, {folder}) {
  const site = fs.readFileSync(path.join(folder, 'index.html'), 'utf8');
  expect(
    !fs.existsSync(path.join(folder, 'first-frame.webp')) &&
      !site.includes('<img id="first-frame"'),
    'a site whose game opens a box at start-up has no picture of its first frame',
  );
  await page.goto(url);
  await page.waitForSelector('.error-box', {timeout: 15000});
  const open = await boxes(page);
  expect(open.length === 1, `one error box at start-up: ${open.length}`);
  const [box] = open;
  expect(
    box.role === 'alertdialog' && box.title === 'roofjump' && box.icon && box.ok === 'OK',
    `it is titled "roofjump", with the icon and OK: ${JSON.stringify(box)}`,
  );
  expect(
    box.message === 'Cannot open file "/roofjump/ROOF.bmp". No such file or directory.',
    `it names the missing file: ${box.message}`,
  );
  await untilReady(page);
  expect(
    (await focused(page)) === 'button.ok',
    `its OK has the focus from the start: ${await focused(page)}`,
  );
  await expectAccessible(page, 'with a box open');

  // Struck while the box is open, a jump key is the box's, not the game's.
  await untilReady(page);
  await page.keyboard.press('j');
  const {values: walk, since} = await watch(page, 9000, 'body', atTheEdge);
  expect(
    walk.length >= WALK.length - Math.max(2, stepsGoneBy(since, 500)) &&
      isTailOf(walk, WALK, WALK.length - walk.length),
    `the walk goes on behind the box, step by step to the edge: ${JSON.stringify(walk)} ` +
      `(from ${since} ms)`,
  );
  expect((await boxes(page)).length === 1, 'the box is still open');
  const frame = await look(page);
  expect(
    !TEST_COLOURS.concat([BUTTON_FACE, BLACK]).some((c) => sameColour(c, frame.backdrop)),
    `the backdrop is the built-in picture: ${frame.backdrop}`,
  );
  expect(!sameColour(frame.prompt, SPACE), 'the prompt, never loaded, shows nothing');

  await page.keyboard.press('Enter');
  expect((await boxes(page)).length === 0, 'Enter closes the box');
  expect((await focused(page)) === 'game', `the game has the focus back: ${await focused(page)}`);
  const {values: still} = await watch(page, 800, 'body');
  expect(
    still.length === 1 && samePlace(still[0], [180, 104]),
    `neither the j nor the Enter made him jump: ${JSON.stringify(still)}`,
  );
  await page.keyboard.press('j');
  await waitLook(page, 'body', '(v) => v && v[1] === 112', 2000, 'the crouch');
  expect(true, 'with the box closed, a jump key makes him jump');
}

// The keyboard alone: the game named and its keys described for a screen
// reader, a focus ring on it, and Tab the browser's: one press takes the
// focus out to the page's controls, Shift+Tab brings it back, and neither
// reaches the game (the hero stays at the edge, the meter as it was), nor
// do keys struck on the page's controls.
async function keyboard(page, url) {
  await openGame(page, url);
  expect((await focused(page)) === 'game', `the game has the focus: ${await focused(page)}`);
  const node = await axNode(page, 'roofjump: the game');
  expect(
    node &&
      node.role === 'application' &&
      /space bar.*any other key.*Tab leaves/s.test(node.description),
    `assistive technology gets the game by name with its keys: ${JSON.stringify(node)}`,
  );
  const ring = await page.$eval('#game', (c) => {
    const style = getComputedStyle(c);
    return [style.outlineStyle, parseFloat(style.outlineWidth)];
  });
  expect(ring[0] === 'solid' && ring[1] >= 2, `it shows a focus ring: ${JSON.stringify(ring)}`);

  await watch(page, 9000, 'body', atTheEdge);
  // The game's clock stood still, the meter drains no point meanwhile.
  await setHidden(page, true);
  const meter = () => page.evaluate(() => window.roofjump.meter());
  for (let i = 0; i < 3; ++i) {
    await page.keyboard.press('Space');
  }
  const charged = await meter();
  const jumps = () =>
    page.evaluate(() => window.roofjump.soundsAsked.filter((s) => s === 'JUMP.WAV').length);
  const stillAtTheEdge = async (what) => {
    const [now, jumped, frame] = await Promise.all([meter(), jumps(), look(page)]);
    expect(
      now === charged && jumped === 0 && samePlace(frame.body, WALK[8]),
      `${what}: the hero at the edge, the meter at ${now} (was ${charged}), ${jumped} jumps`,
    );
  };

  await page.keyboard.press('Tab');
  const control = await page.evaluate(() => {
    const e = document.activeElement;
    return {
      id: e.id,
      tag: e.tagName,
      inGame: document.getElementById('stage').contains(e),
      ring: getComputedStyle(e).outlineStyle,
    };
  });
  expect(
    !control.inGame && ['BUTTON', 'A', 'INPUT'].includes(control.tag),
    `one Tab takes the focus to the page's controls: ${JSON.stringify(control)}`,
  );
  await stillAtTheEdge('Tab');
  await page.keyboard.press('j'); // the control's, not the game's
  await stillAtTheEdge('a key on a page control');
  await page.keyboard.press('Shift+Tab');
  expect((await focused(page)) === 'game', `Shift+Tab gives it back: ${await focused(page)}`);
  await stillAtTheEdge('Shift+Tab');

  await page.keyboard.press('Space');
  expect((await meter()) === charged + 1, 'the game hears its keys again');
  await setHidden(page, false);
  await page.keyboard.press('j');
  await waitLook(page, 'body', '(v) => v && v[1] === 112', 2000, 'the crouch');
  expect(true, 'and a jump key makes him jump');
}

// A missing WALL2.bmp: every fall tick fails; one box counts them, and each
// way of closing it lets the next failing tick open a new one.
async function missingWall2(page, url) {
  await openGame(page, url);
  await page.keyboard.press('j'); // before anything is typed: a jump at the edge
  await page.waitForSelector('.error-box', {timeout: 12000});
  const message = 'Cannot open file "/roofjump/WALL2.bmp". No such file or directory.';
  const counts = [];
  const texts = [];
  for (let i = 0; i < 6; ++i) {
    await sleep(500);
    const open = await boxes(page);
    counts.push(open.length);
    texts.push(open[0]?.text);
    if (open[0]?.message !== message) {
      throw new Failed(`the box names the missing file: ${open[0]?.message}`);
    }
  }
  expect(
    counts.every((n) => n === 1),
    `one box for the one message, every half second of 3 s: ${counts}`,
  );
  const numbers = texts.map((t) => Number((t.match(/(\d+) times/) || [])[1] || 0));
  expect(
    numbers.every((n, i) => i === 0 || n > numbers[i - 1]) && numbers[5] >= 10,
    `the box counts the failing ticks, about three a second: ${numbers}`,
  );
  expect(
    sameColour((await look(page)).backdrop, WALL1),
    'the backdrop stays on the first wall frame',
  );

  const closers = [
    ['Enter', () => page.keyboard.press('Enter')],
    ['Space', () => page.keyboard.press('Space')],
    ['Escape', () => page.keyboard.press('Escape')],
    ['a click on OK', () => page.click('.error-box button.ok')],
  ];
  for (const [how, close] of closers) {
    const before = await page.$('.error-box');
    const next = nextBox(page, before, 5000);
    await close();
    expect(!(await before.evaluate((e) => e.isConnected)), `${how} closes the box`);
    const opened = await next;
    const open = await boxes(page);
    expect(
      opened && open.length === 1 && opened.message === message && !/\d+ times/.test(opened.text),
      `the next failing tick opens a new box: ${JSON.stringify(opened)}, ${open.length} open`,
    );
    expect(
      (await focused(page)) === 'button.ok',
      `and its OK has the focus: ${await focused(page)}`,
    );
  }
}

// ---------------------------------------------------------------------------
// A phone, in this one Chromium: its screen, its scale and its touch, as the
// DevTools protocol emulates them for one page, and real touch events.

async function emulatePhone(page, width, height) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Emulation.setDeviceMetricsOverride', {
    width,
    height,
    deviceScaleFactor: 3,
    mobile: true,
  });
  await cdp.send('Emulation.setTouchEmulationEnabled', {enabled: true, maxTouchPoints: 5});
  return cdp;
}

// The middle of an element, in CSS pixels of the viewport.
async function middleOf(page, selector) {
  return page.$eval(selector, (e) => {
    const r = e.getBoundingClientRect();
    return {x: Math.round(r.left + r.width / 2), y: Math.round(r.top + r.height / 2)};
  });
}

// Fingers on the screen, each {x, y, id}: `down` gives every finger on the
// screen after the event (the new ones go down), `up` the fingers lifted.
async function down(cdp, touches) {
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchStart', touchPoints: touches});
}
async function up(cdp, touches) {
  await cdp.send('Input.dispatchTouchEvent', {type: 'touchEnd', touchPoints: touches});
}

async function tapAt(cdp, at, id = 1) {
  await down(cdp, [{...at, id}]);
  await up(cdp, [{...at, id}]);
}

// Where the page's parts are, and whether it scrolled or zoomed.
async function layout(page) {
  return page.evaluate(() => {
    const box = (id) => {
      const e = document.getElementById(id);
      const r = e.getBoundingClientRect();
      return r.width ? [r.left, r.top, r.right, r.bottom].map(Math.round) : null;
    };
    return {
      canvas: box('game'),
      space: box('touch-space'),
      jump: box('touch-jump'),
      sound: box('sound-switch'),
      width: window.innerWidth,
      height: window.innerHeight,
      scrolled: window.scrollY,
      zoom: window.visualViewport.scale,
    };
  });
}

const inside = (r, width, height) => r && r[0] >= 0 && r[1] >= 0 && r[2] <= width && r[3] <= height;
const apart = (a, b) => a[2] <= b[0] || b[2] <= a[0] || a[3] <= b[1] || b[3] <= a[1];
// The room between two boxes (negative when they overlap).
const gap = (a, b) => Math.max(b[0] - a[2], a[0] - b[2], b[1] - a[3], a[1] - b[3]);

// Every control of the page that shows, on screen or below the fold, by name.
async function pageControls(page) {
  return page.evaluate(() => {
    const controls = {};
    for (const e of document.querySelectorAll('button')) {
      const r = e.getBoundingClientRect();
      if (r.width > 0) {
        controls[e.id || e.className || e.textContent] = [r.left, r.top, r.right, r.bottom];
      }
    }
    return controls;
  });
}

// Each control at least 44 x 44 CSS px, and 8 px or more from every other.
async function thumbSized(page, where) {
  const controls = await pageControls(page);
  const small = Object.entries(controls).filter(([, r]) => r[2] - r[0] < 44 || r[3] - r[1] < 44);
  const names = Object.keys(controls);
  const close = [];
  for (let i = 0; i < names.length; ++i) {
    for (let j = i + 1; j < names.length; ++j) {
      if (gap(controls[names[i]], controls[names[j]]) < 8) {
        close.push(`${names[i]} ${names[j]}`);
      }
    }
  }
  expect(
    names.length > 0 && small.length === 0 && close.length === 0,
    `${where}: every control (${names.join(', ')}) is 44 x 44 px or larger, 8 px apart; ` +
      `too small: ${JSON.stringify(small)}; too close: ${close.join('; ') || 'none'}`,
  );
  return controls;
}

// The page hidden and shown again, as the browser tells it.
async function setHidden(page, hidden) {
  await page.evaluate((hidden) => {
    Object.defineProperty(document, 'hidden', {configurable: true, get: () => hidden});
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

// The page as the emulated phone shows it (Playwright's own screenshots
// would put back its own window size first).
async function screenshot(cdp, name) {
  if (shots) {
    const {data} = await cdp.send('Page.captureScreenshot', {format: 'png'});
    fs.writeFileSync(path.join(shots, `web-${name}.png`), Buffer.from(data, 'base64'));
  }
}

// A phone in landscape: the whole game on screen, the controls beside it,
// named for assistive technology; an attempt played by taps alone, two
// thumbs counted tap for tap as the space bar's presses are; the page hidden
// stops the game; nothing scrolls or zooms. Then the phone turned upright.
async function phone(page, url) {
  const cdp = await emulatePhone(page, 844, 390);
  await openGame(page, url);
  let at = await layout(page);
  expect(
    inside(at.canvas, 844, 390) && at.canvas[3] - at.canvas[1] >= 370,
    `landscape: the whole canvas on screen, as high as fits: ${JSON.stringify(at)}`,
  );
  expect(
    at.space &&
      at.jump &&
      apart(at.space, at.canvas) &&
      apart(at.jump, at.canvas) &&
      at.space[2] <= at.canvas[0] &&
      at.jump[0] >= at.canvas[2] &&
      inside(at.sound, 844, 390),
    `Space left of the game, Jump right of it, the sound switch on screen: ${JSON.stringify(at)}`,
  );
  const names = await Promise.all(
    ['Space', 'Jump'].map((name) => page.getByRole('button', {name, exact: true}).count()),
  );
  expect(names.join() === '1,1', `the controls are buttons named Space and Jump: ${names}`);
  await thumbSized(page, 'landscape');
  await screenshot(cdp, 'phone-landscape');

  const space = await middleOf(page, '#touch-space');
  const jump = await middleOf(page, '#touch-jump');
  const canvas = await middleOf(page, '#game');
  await watch(page, 9000, 'body', atTheEdge);

  // Hidden, the game's clock stands: the meter does not drain, so it counts
  // every release. Two thumbs in turn, twenty taps a second, each lifted
  // after the next is down.
  await setHidden(page, true);
  const meter = () => page.evaluate(() => window.roofjump.meter());
  const before = await meter();
  const thumbs = [
    {x: space.x - 20, y: space.y},
    {x: space.x + 20, y: space.y},
  ];
  for (let i = 0; i < 20; ++i) {
    const next = {...thumbs[i % 2], id: (i % 2) + 1};
    const other = {...thumbs[(i + 1) % 2], id: ((i + 1) % 2) + 1};
    await down(cdp, i === 0 ? [next] : [other, next]);
    if (i > 0) {
      await up(cdp, [other]);
    }
    await sleep(50);
  }
  await up(cdp, [{...thumbs[1], id: 2}]);
  await sleep(100);
  const tapped = await meter();
  // The same twenty presses on the keyboard.
  for (let i = 0; i < 20; ++i) {
    await page.keyboard.press('Space');
  }
  await sleep(600); // two drain ticks, were the clock going
  const typed = await meter();
  expect(
    tapped - before === 20 && typed - tapped === 20,
    `twenty taps with two thumbs charge as twenty space presses do: ` +
      `${before} -> ${tapped} -> ${typed}`,
  );

  // A swipe and a double tap on the game scroll and zoom nothing.
  await down(cdp, [{x: canvas.x, y: canvas.y + 100, id: 3}]);
  await cdp.send('Input.dispatchTouchEvent', {
    type: 'touchMove',
    touchPoints: [{x: canvas.x, y: canvas.y - 120, id: 3}],
  });
  await up(cdp, [{x: canvas.x, y: canvas.y - 120, id: 3}]);
  await tapAt(cdp, canvas, 4);
  await tapAt(cdp, canvas, 5);
  await sleep(400);
  at = await layout(page);
  expect(at.scrolled === 0 && at.zoom === 1, `no scroll, no zoom: ${JSON.stringify(at)}`);

  // Shown again, the game goes on; Jump jumps when it is let go.
  await setHidden(page, false);
  const asked = await page.evaluate(() => window.roofjump.soundsAsked.length);
  await down(cdp, [{...jump, id: 6}]);
  await sleep(100);
  const held = await page.evaluate((n) => window.roofjump.soundsAsked.slice(n), asked);
  await up(cdp, [{...jump, id: 6}]);
  const released = Date.now();
  await waitLook(page, 'body', '(v) => v && v[1] === 112', 2000, 'the crouch');
  const sounds = await page.evaluate(() => [...window.roofjump.soundsAsked]);
  expect(
    !held.includes('JUMP.WAV') && sounds.slice(asked).includes('JUMP.WAV'),
    `Jump jumps on release: ${sounds.slice(asked).join(' ')}`,
  );
  // The landing and the score, 8.8 s after the release.
  await waitLook(page, 'backdrop', colourTest(STREET), 12000, 'the landing');
  await sleep(300);
  const frame = await look(page);
  expect(
    frame.red && frame.red[0] === 264 && frame.ink > 1500,
    `the score shows after ${((Date.now() - released) / 1000).toFixed(1)} s: ` +
      `${JSON.stringify(frame.red)}, ${frame.ink} px of ink`,
  );

  // Upright: the canvas across the width, the controls below it.
  const upright = await emulatePhone(page, 390, 844);
  await sleep(300);
  at = await layout(page);
  expect(
    at.canvas[0] === 0 && at.canvas[2] === 390 && inside(at.canvas, 390, 844),
    `portrait: the canvas fills the width: ${JSON.stringify(at)}`,
  );
  expect(
    at.space[1] >= at.canvas[3] &&
      at.jump[1] >= at.canvas[3] &&
      inside(at.space, 390, 844) &&
      inside(at.jump, 390, 844) &&
      at.space[2] <= at.jump[0],
    `the controls side by side below it: ${JSON.stringify(at)}`,
  );
  await thumbSized(page, 'portrait');
  await screenshot(upright, 'phone-portrait');
  const charged = await meter();
  await tapAt(upright, await middleOf(page, '#touch-space'), 7);
  const now = await meter();
  expect(now === charged + 1, `a tap on Space in portrait charges: ${charged} -> ${now}`);
  at = await layout(page);
  expect(at.scrolled === 0 && at.zoom === 1, `no scroll, no zoom: ${JSON.stringify(at)}`);
}

// A phone with an error box open (no ROOF.bmp): its OK a thumb's size too,
// closed by a tap. A touch the system cancels is no tap: Space cancelled
// charges nothing, Jump cancelled jumps not, and each is let go. The file
// picker, opened by its button, takes the missing roof and a picture the
// game cannot read: the note says why at once, and the next start plays
// with the roof and opens the game's box for the other.
async function phoneBox(page, url) {
  const cdp = await emulatePhone(page, 390, 844);
  await page.goto(url);
  await page.waitForSelector('.error-box', {timeout: 15000});
  await untilReady(page);
  const portrait = await thumbSized(page, 'portrait, a box open');
  expect('ok' in portrait, `the box's OK is among them: ${Object.keys(portrait)}`);
  await emulatePhone(page, 844, 390);
  await sleep(300);
  await thumbSized(page, 'landscape, a box open');
  // The box is light on the dark page, and so is its OK.
  const ok = await page.$eval('.error-box .ok', (b) =>
    [getComputedStyle(b).backgroundColor, getComputedStyle(b).color].map((c) =>
      c.match(/\d+/g).slice(0, 3).map(Number),
    ),
  );
  expect(
    ok[0].every((v) => v >= 200) && ok[1].every((v) => v <= 80),
    `the box's OK is light, its text dark: ${JSON.stringify(ok)}`,
  );
  await tapAt(cdp, await middleOf(page, '.error-box .ok'), 1);
  await page.waitForFunction(() => !document.querySelector('.error-box'), null, {timeout: 5000});
  expect(true, "a tap on the box's OK closes it");

  await watch(page, 9000, 'body', atTheEdge);
  await setHidden(page, true); // the meter stands still: it counts every release
  const meter = () => page.evaluate(() => window.roofjump.meter());
  const sounds = () => page.evaluate(() => window.roofjump.soundsAsked.length);
  const held = (id) => page.$eval(id, (b) => b.classList.contains('held'));
  const cancel = () => cdp.send('Input.dispatchTouchEvent', {type: 'touchCancel', touchPoints: []});
  const space = await middleOf(page, '#touch-space');
  const jump = await middleOf(page, '#touch-jump');
  const before = await meter();
  const soundsBefore = await sounds();
  const seen = [];
  for (const [name, at] of [
    ['Space', space],
    ['Jump', jump],
  ]) {
    await down(cdp, [{...at, id: 2}]);
    const wasHeld = await held(`#touch-${name.toLowerCase()}`);
    await cancel();
    await sleep(100);
    seen.push([name, wasHeld, await held(`#touch-${name.toLowerCase()}`), await meter()]);
  }
  const afterCancels = await meter();
  const jumped = (await page.evaluate(() => window.roofjump.soundsAsked)).slice(soundsBefore);
  // The same finger's name again, and a tap: the game's keys are as before.
  await tapAt(cdp, space, 2);
  await sleep(100);
  const tapped = await meter();
  expect(
    seen.every(([, wasHeld, stillHeld]) => wasHeld && !stillHeld) &&
      afterCancels === before &&
      !jumped.includes('JUMP.WAV') &&
      tapped === before + 1,
    `cancelled touches are let go and are no taps: ${JSON.stringify(seen)}, meter ${before} -> ` +
      `${afterCancels}, sounds ${jumped.join(' ') || 'none'}; a tap after them charges: ${tapped}`,
  );
  await setHidden(page, false);

  // The file picker, by a tap on its button.
  await page.$eval('#choose-files', (b) => b.scrollIntoView({block: 'center'}));
  const chooser = page.waitForEvent('filechooser', {timeout: 5000});
  await tapAt(cdp, await middleOf(page, '#choose-files'), 3);
  const picker = await chooser;
  expect(
    picker.isMultiple() && (await picker.element().getAttribute('accept')) === '.bmp,.wav',
    'a tap on "Use your own pictures and sounds…" opens a picker of .bmp and .wav files',
  );
  await picker.setFiles([
    {name: 'ROOF.bmp', mimeType: 'image/bmp', buffer: bmp24(640, 480, DROPPED_ROOF)},
    {name: 'SPACE.bmp', mimeType: 'image/bmp', buffer: bmp1(6000, 4500)},
  ]);
  await page.waitForFunction(() =>
    /SPACE\.bmp/.test(document.getElementById('files-note').textContent),
  );
  await page.evaluate(() => window.roofjump.lastDrop);
  const said = await page.$eval('#files-note', (n) => n.textContent);
  expect(
    said ===
      'Playing with your ROOF.bmp, SPACE.bmp. The game cannot read SPACE.bmp: picture of ' +
        '6000 x 4500 pixels is over the 4096 x 4096 limit (27000000 > 16777216 pixels).',
    `the note takes both and says why one will not read: ${said}`,
  );
  await page.reload();
  await page.waitForSelector('.error-box', {timeout: 15000});
  await untilReady(page);
  const open = await boxes(page);
  await waitLook(page, 'backdrop', colourTest(DROPPED_ROOF), 5000, 'the chosen roof');
  expect(
    open.length === 1 && open[0].message === 'Bitmap image is not valid.',
    `the next start plays on the chosen roof, and the game's box is the other's: ` +
      JSON.stringify(open.map((b) => b.message)),
  );
  await page.click('#restore');
  await page.evaluate(() => window.roofjump.lastDrop);
}

// A tablet in landscape: the game at the largest whole factor that fits
// beside its controls (x 1: x 2 is 1278 px wide), in the middle, the
// controls on screen, beside it and a thumb's size.
async function tablet(page, url) {
  const cdp = await emulatePhone(page, 1180, 820);
  await openGame(page, url);
  const at = await layout(page);
  const [left, top, right, bottom] = at.canvas;
  expect(
    right - left === 639 &&
      bottom - top === 475 &&
      Math.abs(left - (1180 - right)) <= 1 &&
      Math.abs(top - (820 - bottom)) <= 1 &&
      [at.space, at.jump, at.sound].every((r) => inside(r, 1180, 820) && apart(r, at.canvas)),
    `1180 x 820: the game at x 1 in the middle, the controls on screen beside it: ` +
      JSON.stringify(at),
  );
  await thumbSized(page, 'a tablet in landscape');
  await screenshot(cdp, 'tablet-landscape');

  // Full screen by a tap: the game and its controls alone.
  await tapAt(cdp, await middleOf(page, '#full-screen'));
  await page.waitForFunction(() => document.fullscreenElement !== null, null, {timeout: 5000});
  await sleep(200);
  const full = await layout(page);
  const help = await page.$eval('#help', (h) => h.getBoundingClientRect().height);
  expect(
    JSON.stringify(full.canvas) === JSON.stringify(at.canvas) &&
      [full.space, full.jump].every((r) => inside(r, 1180, 820) && apart(r, full.canvas)) &&
      help === 0,
    `full screen on the tablet: the game at x 1, the controls beside it, no help: ` +
      JSON.stringify(full),
  );
  await tapAt(cdp, await middleOf(page, '#full-screen'));
  await page.waitForFunction(() => document.fullscreenElement === null, null, {timeout: 5000});
}

// A desktop's windows: a large one shows the game at x 2, crisp; a small one
// all of it, scaled down smoothly. The sound switch is remembered over a
// reload; full screen comes and goes.
async function windows(page, url) {
  await page.setViewportSize({width: 1920, height: 1080});
  await openGame(page, url);
  let at = await layout(page);
  const crisp = await page.$eval('#game', (c) => getComputedStyle(c).imageRendering);
  expect(
    at.canvas[2] - at.canvas[0] === 1278 && at.canvas[3] - at.canvas[1] === 950 && crisp !== 'auto',
    `1920 x 1080: the game at x 2, crisp (${crisp}): ${JSON.stringify(at.canvas)}`,
  );
  expect(at.space === null, 'no touch controls before a touch');
  const scheme = await page.evaluate(() => [
    getComputedStyle(document.documentElement).colorScheme,
    document.querySelector('meta[name="color-scheme"]')?.content,
  ]);
  expect(scheme.join() === 'dark,dark', `the page's colour scheme is dark: ${scheme}`);

  // A maximised window of a 1920 x 1080 screen: x 2 still, the switches
  // beside the game, the help below the fold.
  await page.setViewportSize({width: 1920, height: 990});
  await sleep(200);
  at = await layout(page);
  let helpTop = await page.$eval('#help', (h) => h.getBoundingClientRect().top);
  expect(
    at.canvas[2] - at.canvas[0] === 1278 &&
      at.canvas[3] - at.canvas[1] === 950 &&
      inside(at.canvas, 1920, 990) &&
      inside(at.sound, 1920, 990) &&
      apart(at.sound, at.canvas) &&
      helpTop >= 990,
    `1920 x 990: the game at x 2, the switches on screen, the help at ${helpTop}: ` +
      JSON.stringify(at),
  );
  await page.setViewportSize({width: 500, height: 400});
  await sleep(200);
  at = await layout(page);
  const smooth = await page.$eval('#game', (c) => getComputedStyle(c).imageRendering);
  expect(
    inside(at.canvas, 500, 400) && at.canvas[2] - at.canvas[0] >= 450 && smooth === 'auto',
    `500 x 400: the whole game on screen, scaled down smoothly: ${JSON.stringify(at.canvas)}`,
  );

  const switched = () => page.$eval('#sound-switch', (b) => b.getAttribute('aria-pressed'));
  expect((await switched()) === 'true', 'the sound is on at the first visit');
  await page.click('#sound-switch');
  await page.reload();
  await untilReady(page);
  expect((await switched()) === 'false', 'switched off, the sound stays off over a reload');
  await page.click('#sound-switch');
  expect((await switched()) === 'true', 'and on again');

  // Full screen: the game alone, as large as fits by a whole factor.
  await page.setViewportSize({width: 1920, height: 1080});
  await page.click('#full-screen');
  await page.waitForFunction(() => document.fullscreenElement !== null, null, {timeout: 5000});
  await sleep(200);
  at = await layout(page);
  helpTop = await page.$eval('#help', (h) => h.getBoundingClientRect().height);
  const scrollable = await page.evaluate(() => document.documentElement.scrollHeight);
  expect(
    at.canvas[2] - at.canvas[0] === 1278 &&
      inside(at.canvas, 1920, 1080) &&
      inside(at.sound, 1920, 1080) &&
      helpTop === 0 &&
      scrollable <= 1080,
    `full screen at 1920 x 1080: the game at x 2 alone, no help, nothing to scroll ` +
      `(${scrollable} px): ${JSON.stringify(at)}`,
  );
  await page.click('#full-screen');
  await page.waitForFunction(() => document.fullscreenElement === null, null, {timeout: 5000});
  expect(true, 'the full-screen switch fills the screen and gives the page back');
  await page.setViewportSize({width: 1280, height: 720});
}

// A game pad the page's navigator supplies: polled only while connected;
// Start closes the box, the bottom button charges, another jumps, and one
// pulled out mid-charge lets go.
async function gamePad(page, url) {
  await page.goto(url);
  await page.waitForSelector('.error-box', {timeout: 15000});
  await untilReady(page);
  await page.evaluate(() => {
    const pad = {
      index: 0,
      id: 'test pad',
      connected: true,
      mapping: 'standard',
      axes: [0, 0, 0, 0],
      buttons: Array.from({length: 17}, () => ({pressed: false, value: 0})),
      timestamp: 0,
    };
    window.testPad = {pad, polls: 0, plugged: false};
    navigator.getGamepads = () => {
      window.testPad.polls += 1;
      return [window.testPad.plugged ? pad : null];
    };
  });
  await sleep(300);
  const polls = () => page.evaluate(() => window.testPad.polls);
  expect((await polls()) === 0, 'with no pad, no polling');
  const connect = (plugged) =>
    page.evaluate((plugged) => {
      window.testPad.plugged = plugged;
      const e = new Event(plugged ? 'gamepadconnected' : 'gamepaddisconnected');
      Object.defineProperty(e, 'gamepad', {value: window.testPad.pad});
      window.dispatchEvent(e);
    }, plugged);
  // A button's state, seen at the page's next animation frames.
  const button = (i, pressed) =>
    page.evaluate(
      ({i, pressed}) => {
        window.testPad.pad.buttons[i] = {pressed, value: pressed ? 1 : 0};
        return new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
      },
      {i, pressed},
    );
  const tap = async (i) => {
    await button(i, true);
    await button(i, false);
  };
  await connect(true);
  await tap(4); // a shoulder button: nothing
  expect((await boxes(page)).length === 1, 'a shoulder button leaves the box open');
  await tap(9);
  expect((await boxes(page)).length === 0, 'Start closes the box');
  await watch(page, 9000, 'body', atTheEdge);
  // Hidden, the meter does not drain: it counts every release.
  await setHidden(page, true);
  const meter = () => page.evaluate(() => window.roofjump.meter());
  const before = await meter();
  for (let i = 0; i < 10; ++i) {
    await tap(0);
  }
  // Held, then pulled out: one more release.
  await button(0, true);
  await connect(false);
  const charged = await meter();
  expect(
    charged === before + 11,
    `ten taps of the bottom button and one pulled out charge: ${before} -> ${charged}`,
  );
  await setHidden(page, false);
  await sleep(100); // a poll already asked for may still come
  const stopped = await polls();
  await sleep(300);
  expect((await polls()) === stopped, 'with the pad gone, the polling stops');

  // Plugged in again: another face button jumps.
  await page.evaluate(() => {
    window.testPad.pad.buttons[0] = {pressed: false, value: 0};
  });
  await connect(true);
  await tap(1);
  await waitLook(page, 'body', '(v) => v && v[1] === 112', 2000, 'the crouch');
  expect(true, 'the right face button makes him jump');
}

// ---------------------------------------------------------------------------
// A failure once the game runs: what the page's code lets go of is told on
// the page and in the console, and stops the game; the reload button, the
// one the keys are on then, starts it again.

const FAILURES = [
  {
    how: 'a throw nothing caught',
    make: () =>
      setTimeout(() => {
        throw new Error('made to fail');
      }),
  },
  {
    how: 'a promise nothing handled',
    make: () => {
      Promise.reject(new Error('made to fail'));
    },
  },
];

async function failure(page, url) {
  const logged = [];
  page.on('console', (m) => {
    if (m.type() === 'error') {
      logged.push(m.text());
    }
  });
  const alert = page.getByRole('alert');
  const reload = page.getByRole('button', {name: 'Reload the game'});
  const counts = () =>
    page.evaluate(() => ({
      frames: window.roofjump.frames,
      sounds: window.roofjump.soundsAsked.length,
    }));
  await openGame(page, url);

  // A dropped file that cannot be read is no failure of the game's: the
  // note says so, and the game goes on.
  await page.evaluate(async () => {
    const drop = new Event('drop', {bubbles: true, cancelable: true});
    const gone = {name: 'ROOF.bmp', arrayBuffer: () => Promise.reject(new Error('gone'))};
    Object.defineProperty(drop, 'dataTransfer', {value: {files: [gone]}});
    document.body.dispatchEvent(drop);
    await window.roofjump.lastDrop;
  });
  const note = await page.$eval('#files-note', (n) => n.textContent);
  expect(
    (await alert.isHidden()) && note.includes('Could not be read: ROOF.bmp.'),
    `a dropped file that cannot be read: the note says so, the game goes on: ${note}`,
  );

  for (const {how, make} of FAILURES) {
    expect(await alert.isHidden(), `${how}: before it, no word of a failure`);
    logged.length = 0;
    await page.evaluate(make);
    await alert.waitFor({state: 'visible', timeout: 5000});
    const said = await page.$eval('#failure .failure-message', (m) => m.textContent);
    expect(said === 'The game stopped: made to fail', `${how}: the page says so: ${said}`);
    expect(
      await reload.evaluate((b) => b === document.activeElement),
      `${how}: the reload button, in the alert, has the keys`,
    );
    expect(
      logged.some((text) => text.includes('made to fail')),
      `${how}: the console has the error: ${JSON.stringify(logged)}`,
    );
    // The walk shows a step every half second and the wind asks for its
    // sound every 2 s: none of it once the game has stopped.
    const stopped = await counts();
    await sleep(2500);
    const later = await counts();
    expect(
      later.frames === stopped.frames && later.sounds === stopped.sounds,
      `${how}: the game stopped where it was: ${JSON.stringify([stopped, later])}`,
    );
    await Promise.all([page.waitForEvent('framenavigated'), page.keyboard.press('Enter')]);
    await untilReady(page);
    expect(await alert.isHidden(), `${how}: the reload button starts the game again`);
  }
}

// A player's site: no test hooks in it, nothing of them on the page, and a
// walk and a jump play without them.
async function playerSite(page, url, {folder}) {
  const hooksFiles = fs.readdirSync(folder).filter((f) => f.startsWith('hooks'));
  expect(hooksFiles.length === 0, `the site has no hooks.js: ${hooksFiles}`);
  for (const file of ['index.html', 'sw.js']) {
    expect(
      !fs.readFileSync(path.join(folder, file), 'utf8').includes('hooks'),
      `${file} names no hooks`,
    );
  }
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.on('console', (m) => {
    if (m.type() === 'error') {
      errors.push(m.text());
    }
  });
  await page.goto(url);
  await waitLook(page, 'backdrop', colourTest(ROOF), 15000, 'the game');
  expect(
    await page.evaluate(() => !('roofjump' in window) && !('roofjumpInstallHooks' in window)),
    'nothing of the hooks on the page',
  );
  await page.keyboard.press('Space'); // sound from now on
  await waitLook(page, 'body', `(v) => v && v[0] === ${WALK[8][0]}`, 9000, 'the edge');
  await page.keyboard.press('j');
  await waitLook(page, 'backdrop', wallTest, 8000, 'the fall');
  expect(
    errors.length === 0 && (await page.$eval('#failure', (f) => f.hidden)),
    `the walk, the sounds and the jump with nothing watching: ${JSON.stringify(errors)}`,
  );
}

// ---------------------------------------------------------------------------
// The first paint: the page's layout and the game's first frame are there
// before the game has loaded, and nothing moves after.

// Every layout shift the page has had since it was opened, each
// {value, sources}.
async function layoutShifts(page) {
  return page.evaluate(
    () =>
      new Promise((resolve) => {
        const seen = [];
        new PerformanceObserver((list) => {
          for (const e of list.getEntries()) {
            seen.push({value: e.value, sources: e.sources.map((s) => s.node?.id || `${s.node}`)});
          }
        }).observe({type: 'layout-shift', buffered: true});
        // The buffered entries come in a task of their own.
        requestAnimationFrame(() => requestAnimationFrame(() => resolve(seen)));
      }),
  );
}

// The page's requests go past the site's service worker, to the server,
// where page.route sees them.
async function pastTheWorker(page) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.setBypassServiceWorker', {bypass: true});
}

// Opens the game with its scripts held back until the page has first been
// painted, as on a slow link, where the first paint comes before them.
async function openAfterFirstPaint(page, url) {
  let held = 0;
  await page.route('**/*.js', async (route) => {
    held += 1;
    await page
      .waitForFunction(() => performance.getEntriesByType('paint').length > 0, null, {
        timeout: 15000,
      })
      .catch(() => {}); // gone with its page, or never painted: the check below tells
    await route.continue().catch(() => {}); // its page gone meanwhile
  });
  try {
    await page.goto(url);
    await untilReady(page);
  } finally {
    await page.unroute('**/*.js');
  }
  const painted = await page.evaluate(() => performance.getEntriesByType('paint').length);
  expect(painted > 0 && held > 0, `the page was painted before its ${held} scripts came`);
}

// Desktops' windows and phones held both ways, each opened afresh: the page
// is laid out from its first paint, the touch controls there from the start
// on a phone, and nothing moves from then on.
const VIEWPORTS = [
  {name: 'a desktop at 1280 x 720', width: 1280, height: 720, phone: false},
  {name: 'a desktop at 1920 x 1080', width: 1920, height: 1080, phone: false},
  {name: 'a desktop at 800 x 600', width: 800, height: 600, phone: false},
  {name: 'a phone in portrait', width: 390, height: 844, phone: true},
  {name: 'a phone in landscape', width: 844, height: 390, phone: true},
];

async function noLayoutShift(page, url) {
  for (const viewport of VIEWPORTS) {
    const opened = await page.context().newPage();
    await pastTheWorker(opened);
    try {
      if (viewport.phone) {
        await emulatePhone(opened, viewport.width, viewport.height);
      } else {
        await opened.setViewportSize({width: viewport.width, height: viewport.height});
      }
      await openAfterFirstPaint(opened, url);
      // What comes just after the start (the files' note, the sound switch,
      // the title) has come too.
      await opened.evaluate(() => window.roofjump.lastDrop);
      const shifts = await layoutShifts(opened);
      const sum = shifts.reduce((total, s) => total + s.value, 0);
      const at = await layout(opened);
      expect(
        sum === 0 && (at.space !== null) === viewport.phone,
        `${viewport.name}: no layout shift (${JSON.stringify(shifts)}), touch controls ` +
          `${at.space ? 'shown' : 'none'}: ${JSON.stringify(at)}`,
      );
    } finally {
      await opened.close();
    }
  }
}

// The page as its first paint shows it, with the game's code held back:
// whether the first frame's picture shows, and if so where, how scaled and
// the colours of two of its pixels (the roof's, and the body's where the
// walk begins).
async function heldBack(page, url, look) {
  let release;
  const held = new Promise((resolve) => {
    release = resolve;
  });
  await page.route('**/roofjump.wasm', async (route) => {
    await held;
    await route.continue().catch(() => {}); // asked for again meanwhile
  });
  try {
    await page.goto(url);
    await page.waitForFunction(() => document.getElementById('first-frame')?.complete ?? true);
    return await page.evaluate(look);
  } finally {
    release();
    await page.unroute('**/roofjump.wasm');
    await untilReady(page);
  }
}

async function lookAtFirstFrame() {
  // Two animation frames: what the page shows now has been painted.
  await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
  // The elements the browser took for the largest paint, as they came.
  const observer = new PerformanceObserver(() => {});
  observer.observe({type: 'largest-contentful-paint', buffered: true});
  const largest = observer.takeRecords().map((e) => e.id || e.element?.nodeName);
  const picture = document.getElementById('first-frame');
  const canvas = document.getElementById('game');
  if (!picture || picture.hidden || getComputedStyle(picture).display === 'none') {
    return {shown: false, started: window.roofjump.frames > 0, largest};
  }
  const box = (e) => JSON.stringify(e.getBoundingClientRect());
  const drawn = document.createElement('canvas');
  drawn.width = picture.naturalWidth;
  drawn.height = picture.naturalHeight;
  const context = drawn.getContext('2d');
  context.drawImage(picture, 0, 0);
  const at = (x, y) => [...context.getImageData(x, y, 1, 1).data.slice(0, 3)];
  return {
    shown: true,
    started: window.roofjump.frames > 0,
    size: [picture.naturalWidth, picture.naturalHeight],
    sameBox: box(picture) === box(canvas),
    sameScaling:
      getComputedStyle(picture).imageRendering === getComputedStyle(canvas).imageRendering,
    alt: picture.getAttribute('alt'),
    // Chromium takes no picture of under 0.05 bits per shown pixel for the
    // largest paint (a picture of one-colour test pictures is one).
    bitsPerPixel:
      (8 * performance.getEntriesByName(picture.src)[0].encodedBodySize) /
      (picture.width * picture.height),
    roof: at(5, 5),
    body: at(0, 200),
    largest,
  };
}

// The game's first frame shows in the canvas's place before the game has
// loaded, and goes when the game shows its own; not while the player's own
// files are kept, and again once the game's own are restored.
async function firstPaint(page, url) {
  await pastTheWorker(page); // none in the way of the held-back wasm
  await page.setViewportSize({width: 1280, height: 720});
  let seen = await heldBack(page, url, lookAtFirstFrame);
  expect(
    seen.shown &&
      !seen.started &&
      seen.size.join() === '639,475' &&
      seen.sameBox &&
      seen.sameScaling &&
      seen.alt === '' &&
      nearColour(seen.roof, ROOF) &&
      nearColour(seen.body, BODY) &&
      (seen.bitsPerPixel < 0.05 || seen.largest.at(-1) === 'first-frame'),
    `before the game has loaded, its first frame in the canvas's box, scaled as it is, ` +
      `presentational, the page's largest paint unless it is too plain to count: ` +
      JSON.stringify(seen),
  );
  expect(
    (await page.$('#first-frame')) === null,
    'once the game shows its first frame, the picture is gone',
  );

  await dropFile(page, 'WALL1.bmp', bmp24(640, 480, DROPPED_ROOF));
  seen = await heldBack(page, url, lookAtFirstFrame);
  expect(
    !seen.shown && !seen.started && !seen.largest.includes('first-frame'),
    `with own files kept, no picture, not even painted once: ${JSON.stringify(seen)}`,
  );
  await page.click('#restore');
  await page.evaluate(() => window.roofjump.lastDrop);
  seen = await heldBack(page, url, lookAtFirstFrame);
  expect(seen.shown, `the game's own files restored, the picture again: ${JSON.stringify(seen)}`);
}

// ---------------------------------------------------------------------------
// Installed and offline: a copy of the site on an origin of its own.

// A new build of the site in `first`, in `second`: another roof, the worker
// stamped anew. Answers `second`.
function newBuild(first, second) {
  fs.cpSync(first, second, {recursive: true});
  fs.writeFileSync(path.join(second, 'files/ROOF.bmp'), bmp24(640, 480, DROPPED_ROOF));
  const stamped = spawnSync('python3', [path.join(root, 'scripts/web_offline.py'), second], {
    encoding: 'utf8',
  });
  if (stamped.status !== 0) {
    throw new Failed(`web_offline.py failed: ${stamped.stderr}`);
  }
  return second;
}

// The SHA-256 of the site's ROOF.bmp, in hex.
const roofDigest = (site) =>
  crypto
    .createHash('sha256')
    .update(fs.readFileSync(path.join(site, 'files/ROOF.bmp')))
    .digest('hex');

// The page's caches, by name; none while the page is between two loads.
const cacheNames = (page) => page.evaluate(() => caches.keys()).catch(() => []);

// The SHA-256 of `file` in the one build kept, in hex; null when it is not
// kept. A page loading itself again (a new build taking over) is waited for.
async function keptDigest(page, file) {
  const read = () =>
    page.evaluate(async (file) => {
      const [name] = await caches.keys();
      const kept = name && (await (await caches.open(name)).match(file));
      if (!kept) {
        return null;
      }
      const digest = await crypto.subtle.digest('SHA-256', await kept.arrayBuffer());
      return [...new Uint8Array(digest)].map((b) => b.toString(16).padStart(2, '0')).join('');
    }, file);
  try {
    return await read();
  } catch (e) {
    if (!/destroyed|navigat/i.test(String(e))) {
      throw e;
    }
    await untilSettled(page);
    return read();
  }
}

// Waits for the first frame of a page that may load itself again on the way
// (a new build taking over before the game has started).
async function untilSettled(page) {
  for (let tries = 0; ; ++tries) {
    try {
      await untilReady(page);
      return;
    } catch (e) {
      if (tries === 2 || !/destroyed|navigat/i.test(String(e))) {
        throw e;
      }
    }
  }
}

// One visit keeps the game; with no network it starts and plays a whole
// attempt; Chromium finds the page installable; a new build served is
// fetched whole beside the old one, past the HTTP cache that holds the first
// build's files (all served with a long max-age), and runs at the next visit,
// the old one gone.
async function offline(page, url, {folder, work, servers}) {
  const first = path.join(work, 'offline-1');
  fs.cpSync(folder, first, {recursive: true});
  const served = await serve(first);
  served.cacheControl = 'max-age=31536000'; // the browser's HTTP cache keeps every file
  servers.push(served);
  await openGame(page, served.url);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, {
    timeout: 20000,
  });
  const kept = await cacheNames(page);
  expect(kept.length === 1, `one build kept: ${kept}`);
  const cdp = await page.context().newCDPSession(page);
  const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
  expect(
    installabilityErrors.length === 0,
    `Chromium finds the page installable: ${JSON.stringify(installabilityErrors)}`,
  );

  served.offline = true;
  await page.reload();
  await untilReady(page);
  expect(sameColour((await look(page)).backdrop, ROOF), 'with no network the game starts');
  await watch(page, 9000, 'body', atTheEdge);
  for (let i = 0; i < 10; ++i) {
    await page.keyboard.press('Space');
  }
  await page.keyboard.press('j');
  await waitLook(page, 'backdrop', colourTest(STREET), 12000, 'the landing, offline');
  await sleep(300);
  const frame = await look(page);
  expect(frame.red && frame.ink > 1500, `a whole attempt plays offline: ${frame.red}`);

  const second = newBuild(first, path.join(work, 'offline-2'));
  served.site = second;
  served.offline = false;
  // This visit runs one build whole: the one it started with, or the new one
  // when that took over before the game had started (the page then loads
  // itself again). The new one is fetched beside the old.
  await page.reload();
  await untilSettled(page);
  let during;
  try {
    during = (await look(page)).backdrop;
  } catch (e) {
    await untilSettled(page); // it was loading itself again
    during = (await look(page)).backdrop;
  }
  expect(
    sameColour(during, ROOF) || sameColour(during, DROPPED_ROOF),
    `the visit that finds the new build runs one of the two whole: ${during}`,
  );
  for (let waited = 0; ; waited += 100) {
    const names = await cacheNames(page);
    if (names.length === 1 && names[0] !== kept[0]) {
      break;
    }
    if (waited > 20000) {
      throw new Failed(`the new build was not kept within 20 s: ${names}`);
    }
    await sleep(100);
  }
  // Its files came from the server, past what the HTTP cache still holds of
  // the first build under the same names.
  const keptRoof = await keptDigest(page, 'files/ROOF.bmp');
  const newRoof = roofDigest(second);
  expect(
    keptRoof === newRoof,
    `the new build's cache holds the new ROOF.bmp, not the one the HTTP cache kept: ${keptRoof}`,
  );
  served.offline = true;
  await page.reload();
  await untilReady(page);
  const after = (await look(page)).backdrop;
  expect(
    sameColour(after, DROPPED_ROOF),
    `the next visit runs the new build, offline too: ${after}`,
  );
  const now = await cacheNames(page);
  expect(now.length === 1 && now[0] !== kept[0], `only the new build is kept: ${now}`);
  served.offline = false;
}

// A page playing one build keeps it whole when the next is deployed and its
// worker takes the page over: the restore button puts back this page's
// ROOF.bmp, not the new build's; a reload runs the new build, whose restore
// gives its own.
async function restoreAfterNewBuild(page, url, {folder, work, servers}) {
  const first = path.join(work, 'deploy-1');
  fs.cpSync(folder, first, {recursive: true});
  const served = await serve(first);
  servers.push(served);
  await openGame(page, served.url);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, {
    timeout: 20000,
  });
  // The SHA-256 of the ROOF.bmp the restore button put back, in hex.
  const restoredRoof = async () => {
    await page.click('#restore');
    return page.evaluate(async () => {
      const files = await window.roofjump.lastDrop;
      const roof = files.find((f) => f && f.name === 'ROOF.bmp');
      const digest = await crypto.subtle.digest('SHA-256', roof.bytes);
      return [...new Uint8Array(digest)].map((b) => b.toString(16).padStart(2, '0')).join('');
    });
  };

  const second = newBuild(first, path.join(work, 'deploy-2'));
  served.site = second;
  await page.evaluate(async () => {
    window.takenOver = false;
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      window.takenOver = true;
    });
    await (await navigator.serviceWorker.getRegistration()).update();
  });
  await page.waitForFunction(() => window.takenOver, null, {timeout: 20000});
  expect(true, "the new build's worker takes the playing page over");
  expect(
    sameColour((await look(page)).backdrop, ROOF),
    'the page goes on with its own build, not loaded again',
  );
  let restored = await restoredRoof();
  expect(
    restored === roofDigest(first),
    `the restore button puts back this page's ROOF.bmp, not the new build's: ${restored}`,
  );

  await page.reload();
  await untilReady(page);
  expect(sameColour((await look(page)).backdrop, DROPPED_ROOF), 'a reload runs the new build');
  restored = await restoredRoof();
  expect(restored === roofDigest(second), `whose restore gives its ROOF.bmp: ${restored}`);
}

const SCENARIOS = [
  {name: 'whole_attempt', run: wholeAttempt, site: 'all', leaveOut: []},
  {name: 'reduced_motion', run: reducedMotion, site: 'all', leaveOut: []},
  {name: 'keyboard', run: keyboard, site: 'all', leaveOut: []},
  {name: 'missing_roof', run: missingRoof, site: 'noroof', leaveOut: ['ROOF.bmp']},
  {name: 'missing_wall2', run: missingWall2, site: 'nowall2', leaveOut: ['WALL2.bmp']},
  {name: 'windows', run: windows, site: 'all', leaveOut: []},
  {name: 'phone', run: phone, site: 'all', leaveOut: []},
  {name: 'phone_box', run: phoneBox, site: 'noroof', leaveOut: ['ROOF.bmp']},
  {name: 'tablet', run: tablet, site: 'all', leaveOut: []},
  {name: 'own_files', run: ownFiles, site: 'all', leaveOut: []},
  {name: 'game_pad', run: gamePad, site: 'noroof', leaveOut: ['ROOF.bmp']},
  {name: 'offline', run: offline, site: 'all', leaveOut: []},
  {name: 'restore_after_new_build', run: restoreAfterNewBuild, site: 'all', leaveOut: []},
  {name: 'failure', run: failure, site: 'all', leaveOut: []},
  {name: 'no_layout_shift', run: noLayoutShift, site: 'all', leaveOut: []},
  {name: 'first_paint', run: firstPaint, site: 'all', leaveOut: []},
  {name: 'player_site', run: playerSite, site: 'player', leaveOut: [], hooks: false},
];

// ---------------------------------------------------------------------------

async function main() {
  const args = process.argv.slice(2);
  const only = args.includes('--only') ? args[args.indexOf('--only') + 1] : null;
  const required = ['1', 'ON', 'TRUE', 'YES'].includes(
    (process.env.ROOFJUMP_REQUIRE_WEB || '').toUpperCase(),
  );
  for (const [what, file] of [
    ['Chromium', CHROMIUM],
    ['emscripten', '/usr/bin/emcc'],
  ]) {
    if (!fs.existsSync(file)) {
      console.log(
        `${required ? 'FAIL' : 'SKIP'}: ${what} is not installed (${file}; ` +
          'scripts/test.sh installs it)',
      );
      return required ? 1 : 77;
    }
  }
  let chromium;
  try {
    ({chromium} = await import('playwright-core'));
  } catch (e) {
    console.log(`FAIL: playwright-core is not installed: npm ci --prefix tests/web (${e.message})`);
    return 1;
  }

  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'roofjump-web-'));
  const servers = [];
  let context = null;
  try {
    const scenarios = SCENARIOS.filter((s) => !only || s.name === only);
    const sites = new Map(); // each site built and served once, by name
    for (const scenario of scenarios) {
      if (!sites.has(scenario.site)) {
        const served = await serve(
          buildSite(work, scenario.site, scenario.leaveOut, scenario.hooks ?? true),
        );
        servers.push(served);
        sites.set(scenario.site, served);
      }
      scenario.url = sites.get(scenario.site).url;
      scenario.folder = sites.get(scenario.site).site;
    }
    context = await chromium.launchPersistentContext(path.join(work, 'profile'), {
      executablePath: CHROMIUM,
      headless: true,
      args: CHROMIUM_ARGS,
    });
    await context.addInitScript(pageProbes);
    for (const scenario of scenarios) {
      console.log(scenario.name.replaceAll('_', ' '));
      const page = await context.newPage();
      page.on('pageerror', (e) => console.log(`  page error: ${e.message}`));
      page.setDefaultTimeout(30000);
      const began = Date.now();
      try {
        await scenario.run(page, scenario.url, {folder: scenario.folder, work, servers});
        console.log(`  (${((Date.now() - began) / 1000).toFixed(1)} s)`);
      } catch (e) {
        console.log(`  FAIL ${e instanceof Failed ? e.message : e.stack}`);
        failedChecks += 1;
        const shot = path.join(shots ?? work, `web-${scenario.name}.png`);
        if (
          await page.screenshot({path: shot, timeout: 5000}).then(
            () => true,
            () => false,
          )
        ) {
          console.log(`  page saved to ${shot}`);
        }
      }
      await page.close().catch(() => {});
    }
  } finally {
    if (context) {
      await context.close();
    }
    for (const {server} of servers) {
      server.close();
    }
    if (!args.includes('--keep') && failedChecks === 0) {
      fs.rmSync(work, {recursive: true, force: true});
    }
  }
  console.log(failedChecks === 0 ? 'passed' : `${failedChecks} scenario(s) failed`);
  return failedChecks === 0 ? 0 : 1;
}

shots = process.env.ROOFJUMP_WEB_ARTIFACTS || null;
main().then(
  (code) => process.exit(code),
  (e) => {
    console.log(`FAIL ${e.stack || e}`);
    process.exit(1);
  },
);
