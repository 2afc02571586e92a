// The game's error boxes: dialogs over the canvas, the last one on top.

// `onOk(id)`: the player clicked a box's OK button.
export function createBoxes(container, onOk) {
  function boxElement(id) {
    return container.querySelector(`.error-box[data-box="${id}"]`);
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
        '<div class="buttons"><button class="ok" type="button" tabindex="-1">OK</button></div>';
      const titleElement = box.querySelector('.title');
      titleElement.id = `box-title-${id}`;
      titleElement.textContent = title;
      const message = box.querySelector('.message');
      message.id = `box-message-${id}`;
      message.textContent = text;
      box.querySelector('.ok').addEventListener('click', () => onOk(id));
      container.appendChild(box);
      restack();
    },

    close(id) {
      const box = boxElement(id);
      if (box) {
        box.remove();
        restack();
      }
    },

    // The box shows `note` under its message and comes on top again.
    repeat(id, note) {
      const box = boxElement(id);
      if (box) {
        box.querySelector('.count').textContent = note;
        container.appendChild(box);
        restack();
      }
    },
  };
}
