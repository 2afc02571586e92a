// The game's loop on the page: it sleeps until the next tick, runs the ticks
// due, and shows each changed frame on the canvas at an animation frame; and
// the canvas's size on the page.
import {FRAME_LATER, FRAME_SHOWN} from './shared-numbers.js';

// The page laid out around the game, the game first: the canvas as large as
// the window has room for, by whole factors where it is larger than the game
// (crisp) and smoothly where it is smaller. With touch controls (body.touch),
// a phone in landscape has them beside the canvas, in portrait below it; the
// help is below the fold.
export function fitPage(canvas, body) {
  const root = document.documentElement;
  function fit() {
    // The layout viewport's size: a phone's window grows to fit a page wider
    // than the screen, the root element's box stays the screen's.
    const width = root.clientWidth;
    const height = root.clientHeight;
    const touch = body.classList.contains('touch');
    const landscape = touch && width > height;
    body.classList.toggle('landscape', landscape);
    body.classList.toggle('portrait', touch && !landscape);
    let roomWidth = width - 16;
    let roomHeight = height - 56; // the switches below the canvas
    if (landscape) {
      const side = Math.round(Math.min(200, Math.max(112, width * 0.17)));
      root.style.setProperty('--side', `${side}px`);
      roomWidth = width - 2 * side;
      roomHeight = height;
    } else if (touch) {
      const controls = Math.round(Math.max(140, height * 0.2));
      root.style.setProperty('--controls', `${controls}px`);
      roomWidth = width;
      roomHeight = height - controls - 52;
    }
    let factor = Math.min(roomWidth / canvas.width, roomHeight / canvas.height);
    factor = factor >= 1 ? Math.floor(factor) : Math.max(factor, 0.2);
    canvas.classList.toggle('smooth', factor < 1);
    canvas.style.width = `${Math.round(canvas.width * factor)}px`;
    canvas.style.height = `${Math.round(canvas.height * factor)}px`;
  }
  window.addEventListener('resize', fit);
  fit();
  return fit;
}

// `watch` hears of every wake-up that ran ticks and every frame shown.
export function createLoop(canvas, watch) {
  const context = canvas.getContext('2d', {alpha: false});
  let game = null; // startGame's, once started
  let image = null;
  let wakeTimer = null;
  let wakeAt = null;
  let framePending = false;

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
    const start = performance.now();
    const result = game.frame();
    if (result === FRAME_SHOWN) {
      const composed = performance.now();
      image.data.set(game.pixels(image.data.length));
      context.putImageData(image, 0, 0);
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
  };
}
