// roofjump's page: loads the game (roofjump.wasm and emscripten's runtime),
// its face and its files, and puts together the browser's side of the game: the loop
// (loop.js), the page's layout (layout.js), the keys (keys.js), the touch
// controls (touch.js), game pads (pads.js), Web Audio (sound.js) and its
// switch (switches.js), the error boxes (boxes.js), the text (text.js), the
// player's own files (files.js) and what the page says of a failure
// (failure.js). Every rule of the game lives in the wasm; the page only
// passes events in and does what the game asks. In the tests' build of the
// site, tests and benchmarks watch it through hooks.js.
// roofjump.js is emscripten's runtime, built beside the wasm; scripts/web.sh
// bundles it with these modules into the site's one script.
import createRoofjump from './roofjump.js';
import {createBoxes} from './boxes.js';
import {listenForFailures} from './failure.js';
import {createFolder, fetchSiteFiles, installPicker, storedFiles} from './files.js';
import {pictureProblem, startGame} from './game.js';
import {listenToKeys} from './keys.js';
import {fitPage} from './layout.js';
import {createLoop} from './loop.js';
import {listenToPads} from './pads.js';
import {createSound} from './sound.js';
import {installSwitches, soundWanted} from './switches.js';
import {createText} from './text.js';
import {listenToTouch} from './touch.js';

const FOLDER = '/roofjump'; // the game's folder in the wasm's file system
const FACE_FILE = 'LiberationSerif-Regular.ttf';

// What the page's parts tell of what happened: hooks.js's watcher in the
// tests' build of the site, and in a player's, a watcher that does nothing
// whatever it is told.
function createWatcher(restoreOwnFiles) {
  if (window.roofjumpInstallHooks) {
    return window.roofjumpInstallHooks(restoreOwnFiles);
  }
  const nothing = () => {};
  return new Proxy({}, {get: () => nothing});
}

async function loadFace() {
  try {
    const face = new FontFace('Liberation Serif', `url(${FACE_FILE})`);
    document.fonts.add(await face.load());
  } catch (e) {
    console.warn("roofjump: the score's face did not load; a serif face stands in", e);
  }
}

// Puts the page together around the game, which comes with `loading`;
// `page` is what the game calls (WebMain.cpp).
function main(page, loading) {
  const canvas = document.getElementById('game');
  const folder = createFolder(FOLDER, document.getElementById('files-note'));
  const watch = createWatcher(() => folder.restore());
  const loop = createLoop(canvas, watch);
  const failure = listenForFailures(document.getElementById('failure'), loop.stop);
  const sound = createSound(watch, soundWanted());
  const text = createText();
  const boxes = createBoxes(
    document.getElementById('boxes'),
    (id) => loop.call((game) => game.boxClosed(id)),
    canvas,
  );
  const announcer = document.getElementById('announcer');
  let module = null; // the wasm, once loaded
  let gameStarted = false;

  Object.assign(page, {
    openBox: boxes.open,
    closeBox: boxes.close,
    repeatBox: boxes.repeat,
    playSound: sound.play,
    announce(text) {
      announcer.textContent = text;
    },
    measureText: text.measure,
    drawText(bytes, face, heightPx, width, height, coverage) {
      const out = module.HEAPU8.subarray(coverage, coverage + width * height);
      text.draw(bytes, face, heightPx, width, height, out);
    },
  });

  // Sound is allowed from the first key, touch or click on, before the key
  // reaches the game.
  document.addEventListener('keydown', sound.allow);
  document.addEventListener('pointerdown', sound.allow);
  listenToKeys(document.getElementById('stage'), loop);
  const relayout = fitPage(canvas, document.body);
  listenToTouch(document.body, loop, relayout, sound.allow);
  listenToPads(loop, sound.allow);
  installSwitches(sound, relayout);
  canvas.addEventListener('click', () => canvas.focus());
  // No long-press menu over the game.
  document.getElementById('play').addEventListener('contextmenu', (e) => e.preventDefault());

  // A hidden page (another tab, another app, the screen off) stops the
  // game's clock and holds its sound; shown again, both go on where they were.
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) {
      sound.hide();
      loop.call((game) => game.hide());
    } else {
      loop.call((game) => game.show());
      sound.show();
    }
  });

  document.getElementById('restore').addEventListener('click', () => {
    watch.filesChanging(folder.restore());
    canvas.focus(); // the keys are the game's again
  });
  installPicker(
    document.getElementById('choose-files'),
    document.getElementById('file-picker'),
    (files) => watch.filesChanging(folder.drop(files)),
  );
  document.addEventListener('dragover', (e) => e.preventDefault());
  document.addEventListener('drop', (e) => {
    e.preventDefault();
    watch.filesChanging(folder.drop(e.dataTransfer ? [...e.dataTransfer.files] : []));
  });

  // The browser's or the system's wish for less motion calms the fall's wall
  // frames, from the start and whenever it changes.
  function followReducedMotion(game) {
    const wish = window.matchMedia('(prefers-reduced-motion: reduce)');
    game.reduceMotion(wish.matches);
    wish.addEventListener('change', (e) => loop.call((started) => started.reduceMotion(e.matches)));
  }

  // The game, once its code, files and face have come.
  async function start() {
    const [loaded, site, stored] = await loading;
    performance.mark('roofjump-loaded');
    module = loaded;
    folder.fill(module.FS, site, stored, (path) => pictureProblem(module, path));
    const game = startGame(module, FOLDER);
    performance.mark('roofjump-started');
    if (document.hidden) {
      game.hide(); // opened in the background: the walk waits to be seen
    }
    document.title = game.caption();
    followReducedMotion(game);
    gameStarted = true;
    watch.started(game);
    loop.start(game);
    if (!document.querySelector('.error-box')) {
      canvas.focus(); // else the box opened at start-up has it
    }
  }

  // The service worker keeps the game for the next visit, offline too. A new
  // build that takes over before the game has started would give this page
  // a mix of two builds: it loads again, all of the new one.
  if ('serviceWorker' in navigator) {
    const kept = navigator.serviceWorker.controller !== null;
    navigator.serviceWorker.addEventListener('controllerchange', () => {
      if (kept && !gameStarted) {
        window.location.reload();
      }
    });
  }
  // Registered once the game shows, when the page is idle: its first visit
  // fetches every file again, which must not hold up the first frame.
  function keepForOffline() {
    if (!('serviceWorker' in navigator)) {
      return;
    }
    const idle = window.requestIdleCallback || ((work) => setTimeout(work, 200));
    idle(() => {
      navigator.serviceWorker.register('sw.js').catch((e) => {
        console.warn('roofjump: no offline play here', e);
      });
    });
  }

  window.focus();
  start().then(keepForOffline, failure.couldNotStart);
}

// Resolves once the browser has painted the page as it stands (just after
// the next frame), or at once when it paints none (a page opened in the
// background).
function afterPaint() {
  return new Promise((resolve) => {
    if (document.hidden) {
      resolve();
      return;
    }
    document.addEventListener('visibilitychange', resolve, {once: true});
    requestAnimationFrame(() => setTimeout(resolve));
  });
}

// The game's code and the player's own files are asked for as the script
// starts; the game's files and the score's face once the page with the
// picture of the game's first frame has been painted, so that on a slow link
// those 4 MB do not hold it up; the rest of the page is put together then.
const page = {};
const painted = afterPaint();
const loading = Promise.all([
  Promise.resolve().then(() => createRoofjump({page})), // a throw in it is a failure too
  painted.then(fetchSiteFiles),
  storedFiles(),
  painted.then(loadFace),
]);
loading.catch(() => {}); // main's start() tells of a failure
painted.then(() => main(page, loading));
