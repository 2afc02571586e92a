// What the page says when the game cannot go on: a failure that kept it from
// starting, or any error the page's code let go of once it runs (a throw
// nothing caught, a promise nothing handled), which would otherwise leave a
// still canvas and no word. The page tells it in plain words with a reload
// button, and the console has the error itself; a failure after the start
// stops the game where it is, since what it would do next cannot be trusted.

function describe(error) {
  return (error && error.message) || String(error);
}

// `element` holds a .failure-message and the reload button; `stop()` stops
// the game.
export function listenForFailures(element, stop) {
  const message = element.querySelector('.failure-message');
  const reload = element.querySelector('button');
  reload.addEventListener('click', () => window.location.reload());
  let told = false;

  // The first failure is the one told: those after it mostly follow from it.
  // Each goes to the console.
  function tell(text, error) {
    console.error('roofjump:', error);
    if (told) {
      return;
    }
    told = true;
    stop();
    message.textContent = text;
    element.hidden = false;
    reload.focus();
  }

  // The browser's own report of these is replaced by the one above.
  window.addEventListener('error', (event) => {
    event.preventDefault();
    const error = event.error ?? event.message;
    tell(`The game stopped: ${describe(error)}`, error);
  });
  window.addEventListener('unhandledrejection', (event) => {
    event.preventDefault();
    tell(`The game stopped: ${describe(event.reason)}`, event.reason);
  });

  return {
    couldNotStart(error) {
      tell(`roofjump could not start: ${describe(error)}`, error);
    },
  };
}
