// The page laid out around the game, the game first: the canvas as large as
// the window has room for, by whole factors where it is larger than the game
// (crisp) and smoothly where it is smaller. With touch controls (body.touch),
// a phone or a tablet in landscape has them beside the canvas, in portrait
// below it. Without, the switches go under the canvas, or beside it where
// that shows the game larger (a maximised window of a 1920 x 1080 screen
// shows it at x 2 so) and in full screen. The help is below the fold (and
// hidden in full screen: roofjump.css).

// The room the switches take (roofjump.css), in CSS px: a row under the
// canvas with the page's margins, or a column on each side of it (one for
// them, one to keep the game in the middle).
const SWITCHES_BELOW = 58; // the play area's 8 px above, and 8 + 34 + 8
const SWITCHES_BELOW_TOUCH = 60; // 8 + 44 + 8
const SWITCHES_BESIDE = 170;
const MARGINS_BESIDE = 16; // 8 px above the game and as much below
// A touch control's column, at the least, in landscape; the columns share
// the room the canvas leaves.
const MIN_SIDE = 112;

// The largest whole factor that fits room, or below x 1 the factor that
// fits (never under a fifth).
function factorFor(canvas, roomWidth, roomHeight) {
  const factor = Math.min(roomWidth / canvas.width, roomHeight / canvas.height);
  return factor >= 1 ? Math.floor(factor) : Math.max(factor, 0.2);
}

// Lays the page out for the window as it is now. The page's first paint
// already has it: this runs once before it, from the script inlined at the
// end of the page's body (first-paint.js), and again from fitPage.
export function layOut(canvas, body) {
  const root = document.documentElement;
  // The layout viewport's size: a phone's window grows to fit a page wider
  // than the screen, the root element's box stays the screen's.
  const width = root.clientWidth;
  const height = root.clientHeight;
  const touch = body.classList.contains('touch');
  const landscape = touch && width > height;
  let beside = false;
  let factor;
  if (landscape) {
    factor = factorFor(canvas, width - 2 * MIN_SIDE, height);
    const side = Math.max(MIN_SIDE, Math.floor((width - canvas.width * factor) / 2));
    root.style.setProperty('--side', `${side}px`);
  } else if (touch) {
    const controls = Math.round(Math.max(140, height * 0.2));
    root.style.setProperty('--controls', `${controls}px`);
    factor = factorFor(canvas, width, height - controls - 8 - SWITCHES_BELOW_TOUCH);
  } else {
    const below = factorFor(canvas, width - 16, height - SWITCHES_BELOW);
    const aside = factorFor(canvas, width - 2 * SWITCHES_BESIDE, height - MARGINS_BESIDE);
    // Full screen is the game alone: the switches aside unless that shows
    // it smaller.
    beside = document.fullscreenElement ? aside >= below : aside > below;
    factor = beside ? aside : below;
  }
  body.classList.toggle('landscape', landscape);
  body.classList.toggle('portrait', touch && !landscape);
  body.classList.toggle('beside', beside);
  canvas.classList.toggle('smooth', factor < 1);
  canvas.style.width = `${Math.round(canvas.width * factor)}px`;
  canvas.style.height = `${Math.round(canvas.height * factor)}px`;
}

// Lays the page out now and at every change of the window's size; answers
// the function that does it, for changes the window does not tell of.
export function fitPage(canvas, body) {
  const fit = () => layOut(canvas, body);
  window.addEventListener('resize', fit);
  fit();
  return fit;
}
