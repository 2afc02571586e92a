// The game's loop on the page: it sleeps until the next tick, runs the ticks
// due, and shows each changed frame on the canvas at an animation frame.
import {FRAME_LATER, FRAME_SHOWN} from './shared-numbers.js';

// `watch` hears of every wake-up that ran ticks and every frame shown.
export function createLoop(canvas, watch) {
  const context = canvas.getContext('2d', {alpha: false});
  let game = null; // startGame's, once started; null again once stopped
  let stopped = false;
  let image = null;
  let wakeTimer = null;
  let wakeAt = null;
  let framePending = false;
  let framesShown = 0;

  // Sleeps until the next tick. Delays are rounded up, since the browser
  // truncates them; an early wake-up runs nothing and sleeps again, since the
  // game counts ticks from the clock, never from wake-ups.
  //
  // The timer is set from a message task, not from the timer that woke us:
  // browsers stretch a timer set by a chain of five or more timers to at
  // least 4 ms, which made every 5 ms tick of the fall 3.5 ms late.
  const wakeChannel = new MessageChannel();
  let wakeQueued = false;
  wakeChannel.port1.onmessage = () => {
    wakeQueued = false;
    setWakeTimer();
  };

  function scheduleWake() {
    if (!wakeQueued) {
      wakeQueued = true;
      wakeChannel.port2.postMessage(null);
    }
  }

  function setWakeTimer() {
    if (!game) {
      return;
    }
    const next = game.nextTickMs();
    if (next === null) {
      clearTimeout(wakeTimer);
      wakeTimer = null;
      wakeAt = null;
      return;
    }
    if (wakeTimer !== null && wakeAt === next) {
      return;
    }
    clearTimeout(wakeTimer);
    wakeAt = next;
    wakeTimer = setTimeout(wake, Math.max(0, Math.ceil(next - performance.now())));
  }

  function wake() {
    wakeTimer = null;
    const now = performance.now();
    game.runTicks();
    watch.ticksRan(wakeAt, now, performance.now() - now, game);
    afterCall();
  }

  function showFrame() {
    framePending = false;
    if (!game) {
      return;
    }
    const start = performance.now();
    const result = game.frame();
    if (result === FRAME_SHOWN) {
      const composed = performance.now();
      image.data.set(game.pixels(image.data.length));
      context.putImageData(image, 0, 0);
      framesShown += 1;
      if (framesShown === 1) {
        // The page's own word on when the game first showed: the benchmark
        // and the browser's tools read it, in a player's site too.
        performance.mark('roofjump-first-frame');
        // The picture of it the page showed while the game loaded goes.
        document.getElementById('first-frame')?.remove();
      }
      watch.frameShown(composed - start, performance.now() - composed);
    } else if (result === FRAME_LATER) {
      requestFrame();
    }
  }

  function requestFrame() {
    if (!framePending) {
      framePending = true;
      requestAnimationFrame(showFrame);
    }
  }

  // After every call into the game: sleep until its next tick, and show what
  // it changed at the next animation frame.
  function afterCall() {
    scheduleWake();
    if (game.frameWanted()) {
      requestFrame();
    }
  }

  return {
    // The game, just started: its first frame at once, not at the next
    // animation frame.
    start(started) {
      if (stopped) {
        return;
      }
      game = started;
      image = context.createImageData(canvas.width, canvas.height);
      afterCall();
      if (framePending) {
        showFrame();
      }
    },

    // `use(game)` when the game has started, then what every call into it
    // needs; before that, nothing. Answers what `use` answers.
    call(use) {
      if (!game) {
        return undefined;
      }
      const answer = use(game);
      afterCall();
      return answer;
    },

    // No more calls into the game, from now on: it failed, and what it
    // would do next cannot be trusted.
    stop() {
      stopped = true;
      game = null;
      clearTimeout(wakeTimer);
      wakeTimer = null;
    },
  };
}
