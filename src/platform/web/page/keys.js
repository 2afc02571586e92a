// The keyboard: every key going down or up while the game (its canvas or a
// box's OK, in its wrapper) has the focus goes to the game, which decides
// what it types and whether the browser may act on it; Tab it leaves to the
// browser, which moves the focus on to the page's controls. Keys struck on
// the page's controls are theirs.
import {
  MODIFIER_ALT,
  MODIFIER_ALT_GRAPH,
  MODIFIER_CONTROL,
  MODIFIER_META,
  MODIFIER_SHIFT,
} from './shared-numbers.js';

function modifiers(e) {
  return (
    (e.shiftKey ? MODIFIER_SHIFT : 0) |
    (e.ctrlKey ? MODIFIER_CONTROL : 0) |
    (e.altKey ? MODIFIER_ALT : 0) |
    (e.metaKey ? MODIFIER_META : 0) |
    (e.getModifierState && e.getModifierState('AltGraph') ? MODIFIER_ALT_GRAPH : 0)
  );
}

// The keys of `target` (the game's wrapper) into the game, through `loop.call`.
export function listenToKeys(target, loop) {
  target.addEventListener('keydown', (e) => {
    if (e.isComposing) {
      return;
    }
    loop.call((game) => {
      if (game.keyDown(e.code || e.key, e.key, modifiers(e))) {
        e.preventDefault();
      }
    });
  });

  target.addEventListener('keyup', (e) => {
    if (e.isComposing) {
      return;
    }
    loop.call((game) => {
      game.keyUp(e.code || e.key, e.key);
      if (!e.ctrlKey && !e.metaKey) {
        e.preventDefault(); // Alt let go alone would open the browser's menu
      }
    });
  });
}
