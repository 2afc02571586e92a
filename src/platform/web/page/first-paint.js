// What the page has before its first paint, so that nothing moves after it:
// the layout for this window, the touch controls from the start on a phone,
// the switches as the page's script will show them, and the game's first
// frame in the canvas's place until the game shows its own (loop.js), unless
// the player's own files would make that another. scripts/web.sh bundles
// this into a classic script at the end of the page's body, where the whole
// page (and so its scroll bar) is there to measure; it runs the same code
// the page's modules run again later, to the same result.
import {ownFilesKept} from './files.js';
import {layOut} from './layout.js';
import {showSwitches} from './switches.js';
import {touchFromTheStart} from './touch.js';

const body = document.body;
if (touchFromTheStart()) {
  body.classList.add('touch');
}
showSwitches();
layOut(document.getElementById('game'), body);
const picture = document.getElementById('first-frame');
if (picture && ownFilesKept()) {
  picture.remove();
}
