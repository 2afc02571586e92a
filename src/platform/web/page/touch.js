// The touch controls: "Space" is the space bar and "Jump" any other key, each
// finger on them a key of its own, so that two thumbs tapping in turn count
// every tap. They show from the start on a device whose main pointer is
// coarse (a phone, a tablet), and elsewhere from the page's first touch.
import {CONTROL_JUMP, CONTROL_SPACE} from './shared-numbers.js';

// `onShown()` when the controls first show (the page lays itself out again);
// `onTouch()` at every finger down, before it reaches the game.
export function listenToTouch(body, loop, onShown, onTouch) {
  function show() {
    if (!body.classList.contains('touch')) {
      body.classList.add('touch');
      onShown();
    }
  }
  if (window.matchMedia('(pointer: coarse)').matches) {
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

  for (const [id, control] of [
    ['touch-space', CONTROL_SPACE],
    ['touch-jump', CONTROL_JUMP],
  ]) {
    const button = document.getElementById(id);
    const fingers = new Set(); // the pointers holding it down
    const release = (e) => {
      if (fingers.delete(e.pointerId)) {
        button.classList.toggle('held', fingers.size > 0);
        loop.call((game) => game.controlUp(`touch:${e.pointerId}`));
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
      fingers.add(e.pointerId);
      button.classList.add('held');
      loop.call((game) => game.controlDown(control, `touch:${e.pointerId}`));
    });
    button.addEventListener('pointerup', release);
    button.addEventListener('pointercancel', release);
    button.addEventListener('lostpointercapture', release);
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
