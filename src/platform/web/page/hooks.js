// What tests and benchmarks look at: window.roofjump. These hooks only
// watch; the page's parts tell them what happened through the watcher that
// installHooks answers, and nothing on the game's path reads them back.
//
// Only the tests' build of the site has them (scripts/web.sh build with
// ROOFJUMP_WEB_TEST_HOOKS=1): this module runs before main.js and leaves
// installHooks at window.roofjumpInstallHooks for it; a player's page has no
// hooks and nothing watching. Every list here keeps only the newest entries,
// however long the page is open.

// The newest entries a list keeps: from HELD to twice as many.
export const HELD = {sounds: 1000, ticks: 100000};

// Adds `entry` to `list`, the oldest half dropped once it holds 2 * held.
function keep(list, entry, held) {
  list.push(entry);
  if (list.length >= 2 * held) {
    list.splice(0, held);
  }
}

// `restoreOwnFiles()` does what the restore button does.
export function installHooks(restoreOwnFiles) {
  let resolveReady;
  let resolveStarted;
  const hooks = {
    ready: new Promise((resolve) => {
      resolveReady = resolve;
    }),
    started: new Promise((resolve) => {
      resolveStarted = resolve;
    }),
    // The newest sounds asked for, started, and started as the alert.
    soundsAsked: [],
    soundsPlayed: [],
    alertsPlayed: [],
    frames: 0,
    restoreOwnFiles,
    lastDrop: Promise.resolve(), // the newest drop's or restore's work
    // Benchmarks switch this on: every wake-up that ran ticks ({due, at,
    // took, fall}: when it was due and came, in ms of performance.now(), how
    // long its ticks ran, and the fall's countdown after them), and each
    // frame's cost ({compose, blit}, ms).
    record: false,
    ticks: [],
    frameCosts: [],
    firstFrameMs: null, // performance.now() at the first frame: since navigation
    meter: () => null, // the power meter's value, once the game has started
  };
  window.roofjump = hooks;

  return {
    started(game) {
      hooks.meter = game.meter;
      resolveStarted();
    },
    soundAsked(name) {
      keep(hooks.soundsAsked, name, HELD.sounds);
    },
    soundPlayed(name, isAlert) {
      keep(hooks.soundsPlayed, name, HELD.sounds);
      if (isAlert) {
        keep(hooks.alertsPlayed, name, HELD.sounds);
      }
    },
    // A wake-up that came at `at` for ticks due at `due`, and ran them in `took`.
    ticksRan(due, at, took, game) {
      if (hooks.record && at >= due) {
        keep(hooks.ticks, {due, at, took, fall: game.fallCountdown()}, HELD.ticks);
      }
    },
    frameShown(composeMs, blitMs) {
      hooks.frames += 1;
      if (hooks.record) {
        keep(hooks.frameCosts, {compose: composeMs, blit: blitMs}, HELD.ticks);
      }
      if (hooks.frames === 1) {
        hooks.firstFrameMs = performance.now();
        resolveReady();
      }
    },
    filesChanging(work) {
      hooks.lastDrop = work;
    },
  };
}

window.roofjumpInstallHooks = installHooks;
