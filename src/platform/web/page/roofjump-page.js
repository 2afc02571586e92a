// roofjump's page: loads the game (roofjump.js and .wasm), its face and its
// files, and does the browser's side of the game: the canvas, the timers'
// wake-ups, the keys, Web Audio, the error boxes, the text, and the player's
// own dropped files. Every rule of the game lives in the wasm; this script
// only passes events in and does what the game asks.
'use strict';

(() => {
  const FOLDER = '/roofjump';  // the game's folder in the wasm's file system
  const FACE_FILE = 'LiberationSerif-Regular.ttf';

  const canvas = document.getElementById('game');
  const context = canvas.getContext('2d', {alpha: false});
  const boxesElement = document.getElementById('boxes');
  const filesNote = document.getElementById('files-note');

  let resolveReady;
  let resolveStarted;
  // What tests and benchmarks look at; cheap enough to keep always.
  const hooks = {
    ready: new Promise((resolve) => { resolveReady = resolve; }),
    started: new Promise((resolve) => { resolveStarted = resolve; }),
    soundsAsked: [],
    soundsPlayed: [],
    alertsPlayed: [],  // those of soundsPlayed that played as the alert
    frames: 0,
    restoreOwnFiles: () => restoreOwnFiles(),
    lastDrop: Promise.resolve(),
    // Benchmarks switch this on: every wake-up that ran ticks ({due, at,
    // took, fall}: when it was due and came, in ms of performance.now(), how
    // long its ticks ran, and the fall's countdown after them), and each frame's cost ({compose, blit}, ms).
    record: false,
    ticks: [],
    frameCosts: [],
    firstFrameMs: null,  // performance.now() at the first frame: since navigation
  };
  window.roofjump = hooks;

  let game = null;     // the wasm module
  let session = 0;     // the game, as the wasm knows it
  let image = null;

  // ---- Text: the game's captions rasterised by the canvas ----

  const textCanvas = document.createElement('canvas');
  const textContext = textCanvas.getContext('2d', {willReadFrequently: true});

  // "Times New Roman" is Liberation Serif, which has its metrics.
  function cssFont(face, heightPx) {
    if (face === 'Times New Roman') {
      return `${heightPx}px "Liberation Serif", serif`;
    }
    return `${heightPx}px sans-serif`;
  }

  // The game's characters are single bytes (Latin-1).
  function latin1(bytes) {
    let text = '';
    for (const b of bytes) {
      text += String.fromCharCode(b);
    }
    return text;
  }

  function lineMetrics(bytes, face, heightPx) {
    textContext.font = cssFont(face, heightPx);
    const m = textContext.measureText(latin1(bytes));
    const ascent = Math.ceil(m.fontBoundingBoxAscent);
    return {
      width: Math.ceil(m.width),
      ascent,
      height: ascent + Math.ceil(m.fontBoundingBoxDescent),
    };
  }

  // ---- Sound: one channel through Web Audio, after the first key or click ----

  let audio = null;
  let playing = null;
  let soundTurn = 0;  // only the newest sound asked for may start

  function allowSound() {
    if (!audio) {
      try {
        audio = new AudioContext();
      } catch (e) {
        console.warn('roofjump: no Web Audio; the game plays silently', e);
        audio = false;
        return;
      }
    }
    if (audio && audio.state === 'suspended') {
      audio.resume().catch(() => {});
    }
  }

  // The alert that plays for a sound that is missing or cannot be played: a
  // short falling two-tone chime.
  let alertBuffer = null;
  function alertSound() {
    if (!alertBuffer) {
      const rate = audio.sampleRate;
      const length = Math.floor(rate * 0.3);
      alertBuffer = audio.createBuffer(1, length, rate);
      const samples = alertBuffer.getChannelData(0);
      for (let i = 0; i < length; ++i) {
        const t = i / rate;
        const hz = t < 0.12 ? 880 : 660;
        const envelope = Math.min(1, t * 200) * Math.exp(-6 * (t < 0.12 ? t : t - 0.12));
        samples[i] = 0.3 * envelope * Math.sin(2 * Math.PI * hz * t);
      }
    }
    return alertBuffer;
  }

  function startSound(buffer, name, isAlert) {
    const source = audio.createBufferSource();
    source.buffer = buffer;
    source.connect(audio.destination);
    source.start();
    playing = source;
    hooks.soundsPlayed.push(name);
    if (isAlert) {
      hooks.alertsPlayed.push(name);
    }
  }

  function playSound(name, wave) {
    hooks.soundsAsked.push(name);
    if (!audio) {
      return;  // before the player's first key or click: silent
    }
    const turn = ++soundTurn;
    if (playing) {
      playing.stop();  // one channel: the new sound cuts the old one off
      playing = null;
    }
    if (!wave) {
      startSound(alertSound(), name, true);
      return;
    }
    audio.decodeAudioData(wave.buffer).then(
        (buffer) => { if (turn === soundTurn) startSound(buffer, name, false); },
        () => { if (turn === soundTurn) startSound(alertSound(), name, true); });
  }

  // ---- Error boxes: dialogs over the game, the last one on top ----

  function boxElement(id) {
    return boxesElement.querySelector(`.error-box[data-box="${id}"]`);
  }

  function restack() {
    [...boxesElement.children].forEach((box, i) => box.style.setProperty('--i', i % 8));
  }

  function openBox(id, title, text) {
    const box = document.createElement('div');
    box.className = 'error-box';
    box.dataset.box = id;
    box.setAttribute('role', 'alertdialog');
    box.setAttribute('aria-labelledby', `box-title-${id}`);
    box.setAttribute('aria-describedby', `box-message-${id}`);
    box.innerHTML = '<div class="title"></div><div class="body"><div class="icon" aria-hidden="true">' +
        '</div><div class="text"><div class="message"></div><div class="count"></div></div></div>' +
        '<div class="buttons"><button class="ok" type="button" tabindex="-1">OK</button></div>';
    const titleElement = box.querySelector('.title');
    titleElement.id = `box-title-${id}`;
    titleElement.textContent = title;
    const message = box.querySelector('.message');
    message.id = `box-message-${id}`;
    message.textContent = text;
    box.querySelector('.ok').addEventListener('click', () => {
      game._roofjump_box_closed(session, id);
      afterCall();
    });
    boxesElement.appendChild(box);
    restack();
  }

  function closeBox(id) {
    const box = boxElement(id);
    if (box) {
      box.remove();
      restack();
    }
  }

  function repeatBox(id, note) {
    const box = boxElement(id);
    if (box) {
      box.querySelector('.count').textContent = note;
      boxesElement.appendChild(box);  // on top again
      restack();
    }
  }

  // What the game calls (WebMain.cpp).
  const page = {
    openBox,
    closeBox,
    repeatBox,
    playSound,
    measureText(bytes, face, heightPx) {
      const m = lineMetrics(bytes, face, heightPx);
      return m.width * 65536 + m.height;
    },
    drawText(bytes, face, heightPx, width, height, coverage) {
      const m = lineMetrics(bytes, face, heightPx);
      textCanvas.width = width;
      textCanvas.height = height;
      textContext.font = cssFont(face, heightPx);
      textContext.fillStyle = '#fff';
      textContext.textBaseline = 'alphabetic';
      textContext.fillText(latin1(bytes), 0, m.ascent);
      const rgba = textContext.getImageData(0, 0, width, height).data;
      const out = game.HEAPU8.subarray(coverage, coverage + width * height);
      for (let i = 0; i < out.length; ++i) {
        out[i] = rgba[4 * i + 3];
      }
    },
  };

  // ---- Ticks and frames ----

  let wakeTimer = null;
  let wakeAt = null;
  let framePending = false;

  // Sleeps until the next tick. Delays are rounded up, since the browser
  // truncates them; an early wake-up runs nothing and sleeps again, since the
  // game counts ticks from the clock, never from wake-ups.
  //
  // The timer is set from a message task, not from the timer that woke us:
  // browsers stretch a timer set by a chain of five or more timers to at
  // least 4 ms, which made every 5 ms tick of the fall 3.5 ms late.
  const wakeChannel = new MessageChannel();
  let wakeQueued = false;
  wakeChannel.port1.onmessage = () => {
    wakeQueued = false;
    setWakeTimer();
  };

  function scheduleWake() {
    if (!wakeQueued) {
      wakeQueued = true;
      wakeChannel.port2.postMessage(null);
    }
  }

  function setWakeTimer() {
    const next = game._roofjump_next_tick_ms(session);
    if (next < 0) {
      clearTimeout(wakeTimer);
      wakeTimer = null;
      wakeAt = null;
      return;
    }
    if (wakeTimer !== null && wakeAt === next) {
      return;
    }
    clearTimeout(wakeTimer);
    wakeAt = next;
    wakeTimer = setTimeout(wake, Math.max(0, Math.ceil(next - performance.now())));
  }

  function wake() {
    wakeTimer = null;
    const now = performance.now();
    game._roofjump_run_ticks(session);
    if (hooks.record && now >= wakeAt) {
      hooks.ticks.push({due: wakeAt, at: now, took: performance.now() - now,
        fall: game._roofjump_fall_countdown(session)});
    }
    afterCall();
  }

  function showFrame() {
    framePending = false;
    const start = performance.now();
    const result = game._roofjump_frame(session);
    if (result === 1) {
      const composed = performance.now();
      const pixels = game._roofjump_pixels(session);
      image.data.set(game.HEAPU8.subarray(pixels, pixels + image.data.length));
      context.putImageData(image, 0, 0);
      hooks.frames += 1;
      if (hooks.record) {
        hooks.frameCosts.push({compose: composed - start, blit: performance.now() - composed});
      }
      if (hooks.frames === 1) {
        hooks.firstFrameMs = performance.now();
        resolveReady();
      }
    } else if (result === 2) {
      requestFrame();
    }
  }

  function requestFrame() {
    if (!framePending) {
      framePending = true;
      requestAnimationFrame(showFrame);
    }
  }

  // After every call into the game: sleep until its next tick, and show what
  // it changed at the next animation frame.
  function afterCall() {
    scheduleWake();
    if (game._roofjump_frame_wanted(session)) {
      requestFrame();
    }
  }

  // ---- Keys ----

  function modifiers(e) {
    return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) | (e.metaKey ? 8 : 0) |
        (e.getModifierState && e.getModifierState('AltGraph') ? 16 : 0);
  }

  document.addEventListener('keydown', (e) => {
    allowSound();
    if (!session || e.isComposing) {
      return;
    }
    const suppress = game.ccall('roofjump_key_down', 'number', ['number', 'string', 'string', 'number'],
        [session, e.code || e.key, e.key, modifiers(e)]);
    if (suppress) {
      e.preventDefault();
    }
    afterCall();
  });

  document.addEventListener('keyup', (e) => {
    if (!session || e.isComposing) {
      return;
    }
    game.ccall('roofjump_key_up', null, ['number', 'string'], [session, e.code || e.key]);
    if (!e.ctrlKey && !e.metaKey) {
      e.preventDefault();  // Alt let go alone would open the browser's menu
    }
    afterCall();
  });

  document.addEventListener('pointerdown', allowSound);
  canvas.addEventListener('click', () => canvas.focus());

  // ---- The canvas's size: whole factors only, for crisp pixels ----

  function fit() {
    const help = document.getElementById('help');
    const width = window.innerWidth - 16;
    const height = window.innerHeight - help.offsetHeight - 24;
    const factor = Math.max(1, Math.floor(Math.min(width / canvas.width, height / canvas.height)));
    canvas.style.width = `${canvas.width * factor}px`;
    canvas.style.height = `${canvas.height * factor}px`;
  }
  window.addEventListener('resize', fit);
  fit();

  // ---- The game's files, and the player's own (kept in IndexedDB) ----

  function openStore() {
    return new Promise((resolve, reject) => {
      const request = indexedDB.open('roofjump', 1);
      request.onupgradeneeded = () => request.result.createObjectStore('files');
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error);
    });
  }

  // One request on the store of dropped files, keyed by lower-case name.
  async function withStore(mode, use) {
    const db = await openStore();
    try {
      return await new Promise((resolve, reject) => {
        const transaction = db.transaction('files', mode);
        const request = use(transaction.objectStore('files'));
        transaction.oncomplete = () => resolve(request.result);
        transaction.onerror = () => reject(transaction.error);
        transaction.onabort = () => reject(transaction.error);
      });
    } finally {
      db.close();
    }
  }

  // Puts a file into the game's folder in place of any of the same name in
  // another letter case, as the game matches names.
  function putFile(name, bytes) {
    const lower = name.toLowerCase();
    for (const existing of game.FS.readdir(FOLDER)) {
      if (existing.toLowerCase() === lower) {
        game.FS.unlink(`${FOLDER}/${existing}`);
      }
    }
    game.FS.writeFile(`${FOLDER}/${name}`, bytes);
  }

  async function fetchOwnFiles() {
    const response = await fetch('files/index.json', {credentials: 'same-origin'});
    if (!response.ok) {
      throw new Error(`files/index.json: ${response.status} ${response.statusText}`);
    }
    const names = await response.json();
    return Promise.all(names.map(async (name) => {
      const file = await fetch(`files/${encodeURIComponent(name)}`);
      // A file the site lacks is a file the game lacks: its own error says so.
      return file.ok ? {name, bytes: new Uint8Array(await file.arrayBuffer())} : null;
    }));
  }

  async function storedFiles() {
    try {
      return await withStore('readonly', (store) => store.getAll());
    } catch (e) {
      console.warn('roofjump: no stored files (IndexedDB)', e);
      return [];
    }
  }

  function describeOwnFiles(stored) {
    filesNote.textContent = stored.length ?
        `Playing with your ${stored.map((f) => f.name).sort().join(', ')}.` : '';
  }

  // Fills the game's folder: the game's own files, then the player's.
  function loadFolder(own, stored) {
    for (const existing of game.FS.readdir(FOLDER)) {
      if (existing !== '.' && existing !== '..') {
        game.FS.unlink(`${FOLDER}/${existing}`);
      }
    }
    for (const file of own) {
      if (file) {
        putFile(file.name, file.bytes);
      }
    }
    for (const file of stored) {
      putFile(file.name, new Uint8Array(file.bytes));
    }
    describeOwnFiles(stored);
  }

  const ACCEPTED = /^[^/\\]+\.(bmp|wav)$/i;

  async function dropFiles(files) {
    await hooks.started;
    const taken = [];
    const refused = [];
    for (const file of files) {
      if (!ACCEPTED.test(file.name)) {
        refused.push(file.name);
        continue;
      }
      const bytes = new Uint8Array(await file.arrayBuffer());
      try {
        await withStore('readwrite', (store) => store.put({name: file.name, bytes: bytes.buffer},
            file.name.toLowerCase()));
      } catch (e) {
        console.warn(`roofjump: ${file.name} is used but not kept (IndexedDB)`, e);
      }
      putFile(file.name, bytes);
      taken.push(file.name);
    }
    describeOwnFiles(await storedFiles());
    if (refused.length) {
      filesNote.textContent += ` Not taken (only .bmp and .wav files): ${refused.join(', ')}.`;
    }
    return taken;
  }

  async function restoreOwnFiles() {
    await hooks.started;
    try {
      await withStore('readwrite', (store) => store.clear());
    } catch (e) {
      console.warn('roofjump: could not clear the stored files (IndexedDB)', e);
    }
    loadFolder(await fetchOwnFiles(), []);
    filesNote.textContent = 'Playing with the game\'s own files.';
  }

  document.getElementById('restore').addEventListener('click', () => {
    hooks.lastDrop = restoreOwnFiles();
    canvas.focus();  // the keys are the game's again
  });
  document.addEventListener('dragover', (e) => e.preventDefault());
  document.addEventListener('drop', (e) => {
    e.preventDefault();
    const files = e.dataTransfer ? [...e.dataTransfer.files] : [];
    hooks.lastDrop = dropFiles(files);
  });

  // ---- Start-up: the face, the game's code and its files at once ----

  function fail(error) {
    const failure = document.getElementById('failure');
    failure.hidden = false;
    failure.textContent = `roofjump could not start: ${error.message || error}`;
    console.error(error);
  }

  async function loadFace() {
    try {
      const face = new FontFace('Liberation Serif', `url(${FACE_FILE})`);
      document.fonts.add(await face.load());
    } catch (e) {
      console.warn('roofjump: the score\'s face did not load; a serif face stands in', e);
    }
  }

  async function start() {
    const [module, own, stored] = await Promise.all([
      createRoofjump({page}),
      fetchOwnFiles(),
      storedFiles(),
      loadFace(),
    ]);
    performance.mark('roofjump-loaded');
    game = module;
    game.FS.mkdir(FOLDER);
    loadFolder(own, stored);
    image = context.createImageData(canvas.width, canvas.height);
    session = game.ccall('roofjump_start', 'number', ['string'], [FOLDER]);
    performance.mark('roofjump-started');
    document.title = game.UTF8ToString(game._roofjump_caption(session));
    resolveStarted();
    afterCall();
    if (framePending) {
      showFrame();  // the first frame at once, not at the next animation frame
    }
    canvas.focus();
  }

  window.focus();
  start().catch(fail);
})();
