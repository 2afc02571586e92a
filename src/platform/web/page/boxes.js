// The game's error boxes: dialogs over the canvas, the last one on top. A box
// that opens or comes on top gives its OK the focus, so that a screen reader
// reads it and the keys that close it (Enter, Space, Escape: the game's, as
// the keys reach it from inside its wrapper) come from there; the last one
// closed gives the focus back to the game.

// `onOk(id)`: the player clicked a box's OK button. `game`: what has the
// focus when no box is open.
export function createBoxes(container, onOk, game) {
  function boxElement(id) {
    return container.querySelector(`.error-box[data-box="${id}"]`);
  }

  function focusTop() {
    const top = container.lastElementChild;
    (top ? top.querySelector('.ok') : game).focus();
  }

  // Whether the keyboard is with the game or its boxes, rather than with one
  // of the page's controls a player moved to.
  function focusWithGame() {
    const focused = document.activeElement;
    return !focused || focused === document.body || focused === game || container.contains(focused);
  }

  function restack() {
    [...container.children].forEach((box, i) => box.style.setProperty('--i', i % 8));
  }

  return {
    open(id, title, text) {
      const box = document.createElement('div');
      box.className = 'error-box';
      box.dataset.box = id;
      box.setAttribute('role', 'alertdialog');
      box.setAttribute('aria-labelledby', `box-title-${id}`);
      box.setAttribute('aria-describedby', `box-message-${id}`);
      box.innerHTML =
        '<div class="title"></div><div class="body"><div class="icon" aria-hidden="true">' +
        '</div><div class="text"><div class="message"></div><div class="count"></div></div></div>' +
        '<div class="buttons"><button class="ok" type="button">OK</button></div>';
      const titleElement = box.querySelector('.title');
      titleElement.id = `box-title-${id}`;
      titleElement.textContent = title;
      const message = box.querySelector('.message');
      message.id = `box-message-${id}`;
      message.textContent = text;
      box.querySelector('.ok').addEventListener('click', () => onOk(id));
      container.appendChild(box);
      restack();
      box.querySelector('.ok').focus();
    },

    close(id) {
      const box = boxElement(id);
      if (box) {
        // Removed, a box that had the focus leaves it with the page's body.
        const hadFocus = focusWithGame();
        box.remove();
        restack();
        if (hadFocus) {
          focusTop();
        }
      }
    },

    // The box shows `note` under its message and comes on top again.
    repeat(id, note) {
      const box = boxElement(id);
      if (box) {
        box.querySelector('.count').textContent = note;
        if (box === container.lastElementChild) {
          return; // on top already, its OK left as it is
        }
        const hadFocus = focusWithGame();
        container.appendChild(box);
        restack();
        if (hadFocus) {
          focusTop();
        }
      }
    },
  };
}
