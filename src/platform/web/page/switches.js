// The page's two switches beside the game: sound on or off (remembered in
// this browser), since a phone has no key to mute a tab with; and full
// screen, which on a phone also turns the game to landscape where the
// browser allows it. Leaving full screen gives the page back as it was.

const SOUND_KEY = 'roofjump-sound';

// The sound switch's position as last left; on at the first visit.
export function soundWanted() {
  try {
    return localStorage.getItem(SOUND_KEY) !== 'off';
  } catch (e) {
    return true; // storage refused: on, and not remembered
  }
}

// The sound switch as last left, and the full-screen switch only where the
// browser has full screen: the first paint already has them so
// (first-paint.js), and nothing moves when the script takes them over.
export function showSwitches() {
  showSound(soundWanted());
  document.getElementById('full-screen').hidden = !document.fullscreenEnabled;
}

function showSound(on) {
  const soundSwitch = document.getElementById('sound-switch');
  soundSwitch.setAttribute('aria-pressed', String(on));
  soundSwitch.textContent = on ? 'Sound: on' : 'Sound: off';
}

// `sound.switchTo(on)` hears the switch; `relayout()` when full screen
// comes or goes.
export function installSwitches(sound, relayout) {
  const soundSwitch = document.getElementById('sound-switch');
  showSwitches();
  soundSwitch.addEventListener('click', () => {
    const on = soundSwitch.getAttribute('aria-pressed') !== 'true';
    showSound(on);
    sound.switchTo(on);
    try {
      localStorage.setItem(SOUND_KEY, on ? 'on' : 'off');
    } catch (e) {
      // not remembered: it still holds for this visit
    }
  });

  const full = document.getElementById('full-screen');
  if (!document.fullscreenEnabled) {
    return;
  }
  full.addEventListener('click', async () => {
    if (document.fullscreenElement) {
      await document.exitFullscreen().catch(() => {});
      return;
    }
    try {
      await document.documentElement.requestFullscreen({navigationUI: 'hide'});
      if (screen.orientation && screen.orientation.lock) {
        await screen.orientation.lock('landscape').catch(() => {});
      }
    } catch (e) {
      console.warn('roofjump: the browser refused full screen', e);
    }
  });
  document.addEventListener('fullscreenchange', () => {
    const isFull = document.fullscreenElement !== null;
    full.textContent = isFull ? 'Leave full screen' : 'Full screen';
    if (!isFull && screen.orientation && screen.orientation.unlock) {
      try {
        screen.orientation.unlock();
      } catch (e) {
        // nothing was locked
      }
    }
    relayout();
  });
}
