// The touch controls: "Space" is the space bar and "Jump" any other key, each
// finger on them a key of its own, so that two thumbs tapping in turn count
// every tap. They show from the start on a device whose main pointer is
// coarse (a phone, a tablet), and elsewhere from the page's first touch.
import {CONTROL_JUMP, CONTROL_SPACE} from './shared-numbers.js';

// Whether the page has its touch controls from the start: the device's main
// pointer is coarse. The first paint already has them (first-paint.js).
export function touchFromTheStart() {
  return window.matchMedia('(pointer: coarse)').matches;
}

// `onShown()` when the controls first show (the page lays itself out again);
// `onTouch()` at every finger down, before it reaches the game.
export function listenToTouch(body, loop, onShown, onTouch) {
  function show() {
    if (!body.classList.contains('touch')) {
      body.classList.add('touch');
      onShown();
    }
  }
  if (touchFromTheStart()) {
    show();
  }
  document.addEventListener(
    'pointerdown',
    (e) => {
      if (e.pointerType === 'touch') {
        show();
      }
    },
    {capture: true},
  );

  // A touch the system cancels (a palm, a call, the browser's own gesture) is
  // not a tap: its control is let go without the release, which would count
  // as a Space tap or make the hero jump. The game keeps nothing of a key
  // held but, for one that went down into an error box, that it is the box's
  // until its release; so the finger's name is never used again after a
  // cancel, and no later touch's release can be taken for the box's.
  let cancels = 0;
  const sourceOf = (pointerId) => `touch:${pointerId}${cancels ? `.${cancels}` : ''}`;

  for (const [id, control] of [
    ['touch-space', CONTROL_SPACE],
    ['touch-jump', CONTROL_JUMP],
  ]) {
    const button = document.getElementById(id);
    const fingers = new Map(); // the pointers holding it down, each to its key's name
    const letGo = (e, released) => {
      const source = fingers.get(e.pointerId);
      if (source === undefined) {
        return;
      }
      fingers.delete(e.pointerId);
      button.classList.toggle('held', fingers.size > 0);
      if (released) {
        loop.call((game) => game.controlUp(source));
      } else {
        cancels += 1;
      }
    };
    button.addEventListener('pointerdown', (e) => {
      if (e.button > 0) {
        return; // a mouse's other buttons
      }
      e.preventDefault(); // no focus, no mouse events after it
      onTouch();
      // The finger's release comes here even when it slides off the control.
      button.setPointerCapture(e.pointerId);
      const source = sourceOf(e.pointerId);
      fingers.set(e.pointerId, source);
      button.classList.add('held');
      loop.call((game) => game.controlDown(control, source));
    });
    button.addEventListener('pointerup', (e) => letGo(e, true));
    button.addEventListener('pointercancel', (e) => letGo(e, false));
    button.addEventListener('lostpointercapture', (e) => letGo(e, true));
    // Assistive technology presses a button with a click of its own, no
    // pointer down before it: down and up at once.
    button.addEventListener('click', (e) => {
      if (e.detail === 0) {
        loop.call((game) => {
          game.controlDown(control, 'click');
          game.controlUp('click');
        });
      }
    });
  }
}
