// The game's one sound channel, through Web Audio, which the browser allows
// only after the player's first key, touch or click; the page's switch turns
// it on and off, and a hidden page holds it where it is.

// The alert that plays for a sound that is missing or cannot be played: a
// short falling two-tone chime.
function makeAlert(audio) {
  const rate = audio.sampleRate;
  const length = Math.floor(rate * 0.3);
  const buffer = audio.createBuffer(1, length, rate);
  const samples = buffer.getChannelData(0);
  for (let i = 0; i < length; ++i) {
    const t = i / rate;
    const hz = t < 0.12 ? 880 : 660;
    const envelope = Math.min(1, t * 200) * Math.exp(-6 * (t < 0.12 ? t : t - 0.12));
    samples[i] = 0.3 * envelope * Math.sin(2 * Math.PI * hz * t);
  }
  return buffer;
}

// `watch` hears of every sound asked for and every one that starts.
// `on`: the switch's position at the start.
export function createSound(watch, on) {
  let audio = null; // null: not yet allowed; false: the browser has none
  let output = null; // the switch: a gain of 1 or 0 before the speakers
  let hidden = false;
  let playing = null;
  let turn = 0; // only the newest sound asked for may start
  let alertBuffer = null;

  function start(buffer, name, isAlert) {
    const source = audio.createBufferSource();
    source.buffer = buffer;
    source.connect(output);
    source.start();
    playing = source;
    watch.soundPlayed(name, isAlert);
  }

  function startAlert(name) {
    alertBuffer ??= makeAlert(audio);
    start(alertBuffer, name, true);
  }

  return {
    // At every key and click: the first makes the sound, a later one wakes it
    // when the browser suspended it.
    allow() {
      if (audio === null) {
        try {
          audio = new AudioContext();
          output = audio.createGain();
          output.gain.value = on ? 1 : 0;
          output.connect(audio.destination);
        } catch (e) {
          console.warn('roofjump: no Web Audio; the game plays silently', e);
          audio = false;
          return;
        }
      }
      if (audio && audio.state === 'suspended' && !hidden) {
        audio.resume().catch(() => {});
      }
    },

    // The page's sound switch.
    switchTo(wanted) {
      on = wanted;
      if (output) {
        output.gain.value = on ? 1 : 0;
      }
    },

    // A hidden page holds the sound where it is, and goes on with it when it
    // is shown again.
    hide() {
      hidden = true;
      if (audio) {
        audio.suspend().catch(() => {});
      }
    },
    show() {
      hidden = false;
      if (audio) {
        audio.resume().catch(() => {});
      }
    },

    // The game's sound `name` from `wave`, its file as the game's wave rules
    // let it play (the wasm has decided what plays); with none, the alert,
    // and so when the browser has no codec for its format. `wave` is a view
    // of the wasm's memory, good only until this returns: a sound that plays
    // is copied out, one that is silent (before the first key) never is.
    play(name, wave) {
      watch.soundAsked(name);
      if (!audio) {
        return; // before the player's first key or click: silent
      }
      const mine = ++turn;
      if (playing) {
        playing.stop(); // one channel: the new sound cuts the old one off
        playing = null;
      }
      if (!wave) {
        startAlert(name);
        return;
      }
      // Decoding takes the bytes' buffer from whoever holds it: a copy's.
      audio.decodeAudioData(wave.slice().buffer).then(
        (buffer) => {
          if (mine === turn) start(buffer, name, false);
        },
        () => {
          if (mine === turn) startAlert(name);
        },
      );
    },
  };
}
