// Game pads through the Gamepad API: a pad laid out in the standard mapping
// plays like the desktop's (the bottom face button is the space bar, the
// others any other key, Start closes a box like Enter; the game maps them).
// Pads are read at the page's animation frames, and only while one is
// connected: with none, nothing polls and nothing wakes.

// `onPress()` when a pad's buttons change, before the game hears of it.
export function listenToPads(loop, onPress) {
  const sent = new Map(); // the buttons last sent, by pad index
  let polling = false;

  function buttonsOf(pad) {
    let pressed = 0;
    pad.buttons.forEach((button, i) => {
      if (i < 31 && button.pressed) {
        pressed |= 1 << i;
      }
    });
    return pressed;
  }

  function poll() {
    polling = false;
    const pads = navigator.getGamepads ? [...navigator.getGamepads()] : [];
    for (const pad of pads) {
      if (!pad || !pad.connected || pad.mapping !== 'standard') {
        continue;
      }
      const pressed = buttonsOf(pad);
      if (pressed !== (sent.get(pad.index) ?? 0)) {
        sent.set(pad.index, pressed);
        onPress();
        loop.call((game) => game.pad(pad.index, pressed));
      }
    }
    if (pads.some((pad) => pad && pad.connected)) {
      polling = true;
      requestAnimationFrame(poll);
    }
  }

  window.addEventListener('gamepadconnected', () => {
    if (!polling) {
      polling = true;
      requestAnimationFrame(poll);
    }
  });
  // A pad pulled out lets go of whatever it held.
  window.addEventListener('gamepaddisconnected', (e) => {
    if (sent.delete(e.gamepad.index)) {
      loop.call((game) => game.pad(e.gamepad.index, 0));
    }
  });
}
