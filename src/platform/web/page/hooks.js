// What tests and benchmarks look at: window.roofjump. These hooks only
// watch; the page's parts tell them what happened through the watcher that
// installHooks answers, and nothing on the game's path reads them back.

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
    soundsAsked: [],
    soundsPlayed: [],
    alertsPlayed: [], // those of soundsPlayed that played as the alert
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
      hooks.soundsAsked.push(name);
    },
    soundPlayed(name, isAlert) {
      hooks.soundsPlayed.push(name);
      if (isAlert) {
        hooks.alertsPlayed.push(name);
      }
    },
    // A wake-up that came at `at` for ticks due at `due`, and ran them in `took`.
    ticksRan(due, at, took, game) {
      if (hooks.record && at >= due) {
        hooks.ticks.push({due, at, took, fall: game.fallCountdown()});
      }
    },
    frameShown(composeMs, blitMs) {
      hooks.frames += 1;
      if (hooks.record) {
        hooks.frameCosts.push({compose: composeMs, blit: blitMs});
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
