// The game's way in: WebMain.cpp's roofjump_* functions for one started
// game, and the reader's word on a picture, so that no other part of the page
// spells out a wasm call.
import {NO_TICK} from './shared-numbers.js';

// Why the game cannot read the picture at `path` in the module's file system,
// as its reader says; null when it reads.
export function pictureProblem(module, path) {
  const text = module.ccall('roofjump_picture_problem', 'number', ['string'], [path]);
  if (!text) {
    return null;
  }
  try {
    return module.UTF8ToString(text);
  } finally {
    module._free(text);
  }
}

// Starts the game in `folder` of the module's file system, which holds its
// files by now.
export function startGame(module, folder) {
  const session = module.ccall('roofjump_start', 'number', ['string'], [folder]);
  return {
    caption: () => module.UTF8ToString(module._roofjump_caption(session)),
    runTicks: () => module._roofjump_run_ticks(session),
    // On performance.now()'s scale, in ms; null when no tick will come.
    nextTickMs() {
      const next = module._roofjump_next_tick_ms(session);
      return next === NO_TICK ? null : next;
    },
    // Whether the browser's own action for the key is to be kept from happening.
    keyDown: (code, key, modifiers) =>
      module.ccall(
        'roofjump_key_down',
        'number',
        ['number', 'string', 'string', 'number'],
        [session, code, key, modifiers],
      ) !== 0,
    keyUp: (code, key) =>
      module.ccall('roofjump_key_up', null, ['number', 'string', 'string'], [session, code, key]),
    boxClosed: (box) => module._roofjump_box_closed(session, box),
    // A touch control (CONTROL_SPACE, CONTROL_JUMP) held by `source`, down or up.
    controlDown: (control, source) =>
      module.ccall(
        'roofjump_control_down',
        null,
        ['number', 'number', 'string'],
        [session, control, source],
      ),
    controlUp: (source) =>
      module.ccall('roofjump_control_up', null, ['number', 'string'], [session, source]),
    // Pad `index`'s buttons pressed now, a bit each in the standard mapping's order.
    pad: (index, pressed) => module._roofjump_pad(session, index, pressed),
    // The page is hidden: the game's clock stands still until it is shown.
    hide: () => module._roofjump_hide(session),
    show: () => module._roofjump_show(session),
    // The browser asks for reduced motion, or no longer does.
    reduceMotion: (on) => module._roofjump_reduce_motion(session, on ? 1 : 0),
    frameWanted: () => module._roofjump_frame_wanted(session) !== 0,
    // FRAME_NONE, FRAME_SHOWN (pixels() holds it) or FRAME_LATER.
    frame: () => module._roofjump_frame(session),
    // The last frame shown, `length` bytes of RGBA, a view into the wasm's memory.
    pixels(length) {
      const start = module._roofjump_pixels(session);
      return module.HEAPU8.subarray(start, start + length);
    },
    // The fall's countdown (60 to 0), for the benchmark.
    fallCountdown: () => module._roofjump_fall_countdown(session),
    // The power meter's value, for the tests.
    meter: () => module._roofjump_meter(session),
  };
}
