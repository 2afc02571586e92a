// The page laid out around the game, the game first: the canvas as large as
// the window has room for, by whole factors where it is larger than the game
// (crisp) and smoothly where it is smaller. With touch controls (body.touch),
// a phone in landscape has them beside the canvas, in portrait below it; the
// help is below the fold.

// Lays the page out now and at every change of the window's size; answers
// the function that does it, for changes the window does not tell of.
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
