// The game's files in the wasm's file system: the site's own (files/, listed
// in files/index.json) and the player's, dropped on the page and kept in
// IndexedDB, which stand in for the site's files of the same names. The
// player's come by drag and drop or through the file picker, the same way.
//
// The site's files are fetched once, when the page loads, and kept for as
// long as it is open: restoring them puts back those this page started with.
// Fetched again, they could be a newer build's (the service worker takes a
// new build on while pages of the old one play), under this page's older
// game.

const ACCEPTED = /^[^/\\]+\.(bmp|wav)$/i;
// Set while the browser keeps any of the player's files: the page shows the
// game's first frame before the game has loaded only when it is not, since
// with their own pictures the game's first frame is another
// (first-paint.js). IndexedDB cannot be asked before the first paint.
const OWN_FILES_KEY = 'roofjump-own-files';

// Whether the player's files were kept when the page last knew. With
// storage refused it cannot tell, and answers that they may be.
export function ownFilesKept() {
  try {
    return localStorage.getItem(OWN_FILES_KEY) !== null;
  } catch (e) {
    return true;
  }
}

function rememberOwnFiles(kept) {
  try {
    if (kept) {
      localStorage.setItem(OWN_FILES_KEY, 'kept');
    } else {
      localStorage.removeItem(OWN_FILES_KEY);
    }
  } catch (e) {
    // not remembered: the next visit shows no first frame before the game
  }
}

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

// The site's files, each {name, bytes}, or null for one the site lacks.
export async function fetchSiteFiles() {
  const response = await fetch('files/index.json', {credentials: 'same-origin'});
  if (!response.ok) {
    throw new Error(`files/index.json: ${response.status} ${response.statusText}`);
  }
  const names = await response.json();
  return Promise.all(
    names.map(async (name) => {
      const file = await fetch(`files/${encodeURIComponent(name)}`);
      // A file the site lacks is a file the game lacks: its own error says so.
      return file.ok ? {name, bytes: new Uint8Array(await file.arrayBuffer())} : null;
    }),
  );
}

// The player's files, each {name, bytes}; none when the browser keeps none.
// The page remembers whether there are any for its next visit.
export async function storedFiles() {
  let stored = [];
  try {
    stored = await withStore('readonly', (store) => store.getAll());
  } catch (e) {
    console.warn('roofjump: no stored files (IndexedDB)', e);
  }
  rememberOwnFiles(stored.length > 0);
  return stored;
}

// The game's folder `folder` and what goes into it; `note` tells the player
// whose files the game plays with, and what became of those dropped.
export function createFolder(folder, note) {
  let fs = null; // the wasm's file system, once filled
  let siteFiles = []; // the site's, as fetched when the page loaded
  let checkPicture = null; // the reader's reason for a picture in it, or null
  let resolveFilled;
  const filled = new Promise((resolve) => {
    resolveFilled = resolve;
  });
  // By lower-case name: the player's pictures the game cannot read (the note
  // says why, beside the game's box), and the files the browser would not keep.
  const unreadable = new Map();
  const notKept = new Map();

  // Puts a file into the game's folder in place of any of the same name in
  // another letter case, as the game matches names. The folder holds `bytes`
  // itself, not a copy (the game only reads its files): whoever gives them
  // uses them no more. The site's are in memory once, and so is a player's.
  function putFile(name, bytes) {
    const lower = name.toLowerCase();
    for (const existing of fs.readdir(folder)) {
      if (existing.toLowerCase() === lower) {
        fs.unlink(`${folder}/${existing}`);
      }
    }
    fs.writeFile(`${folder}/${name}`, bytes, {canOwn: true});
  }

  // One of the player's files, with the reader's word on a picture.
  function putOwnFile(name, bytes) {
    putFile(name, bytes);
    const lower = name.toLowerCase();
    const problem = /\.bmp$/i.test(name) ? checkPicture(`${folder}/${name}`) : null;
    if (problem) {
      unreadable.set(lower, `The game cannot read ${name}: ${problem}.`);
    } else {
      unreadable.delete(lower);
    }
  }

  function describe(stored) {
    const sentences = [];
    if (stored.length) {
      const names = stored.map((f) => f.name).sort();
      sentences.push(`Playing with your ${names.join(', ')}.`);
    }
    for (const name of notKept.values()) {
      sentences.push(`${name} is used for this visit only: the browser would not keep it.`);
    }
    sentences.push(...unreadable.values());
    note.textContent = sentences.join(' ');
  }

  // The site's files, then the player's.
  function load(stored) {
    for (const existing of fs.readdir(folder)) {
      if (existing !== '.' && existing !== '..') {
        fs.unlink(`${folder}/${existing}`);
      }
    }
    unreadable.clear();
    notKept.clear();
    for (const file of siteFiles) {
      if (file) {
        putFile(file.name, file.bytes);
      }
    }
    for (const file of stored) {
      putOwnFile(file.name, new Uint8Array(file.bytes));
    }
    describe(stored);
  }

  // Keeps a dropped file for the next visits; answers whether the browser did.
  async function keep(name, bytes) {
    const key = name.toLowerCase();
    try {
      await withStore('readwrite', (store) => store.put({name, bytes: bytes.buffer}, key));
      return true;
    } catch (e) {
      console.warn(`roofjump: ${name} is used but not kept (IndexedDB)`, e);
    }
    // One of that name kept before would come back at the next visit in place
    // of the file the player dropped last.
    try {
      await withStore('readwrite', (store) => store.delete(key));
    } catch (e) {
      console.warn(`roofjump: could not forget the ${name} kept before (IndexedDB)`, e);
    }
    return false;
  }

  return {
    // Makes the folder in `wasmFs` and fills it, before the game starts;
    // `pictureProblem(path)` is the reader's reason for the picture at path
    // in it, null when it reads.
    fill(wasmFs, site, stored, pictureProblem) {
      fs = wasmFs;
      checkPicture = pictureProblem;
      siteFiles = site;
      fs.mkdir(folder);
      load(stored);
      resolveFilled();
    },

    // The player's files, dropped: the game reads them from its next load on,
    // and the browser keeps them, or this visit alone when it will not.
    // Answers the names taken.
    async drop(files) {
      await filled;
      const taken = [];
      const refused = [];
      const unread = []; // gone since the drop, or a folder
      for (const file of files) {
        if (!ACCEPTED.test(file.name)) {
          refused.push(file.name);
          continue;
        }
        let bytes;
        try {
          bytes = new Uint8Array(await file.arrayBuffer());
        } catch (e) {
          console.warn(`roofjump: the dropped ${file.name} could not be read`, e);
          unread.push(file.name);
          continue;
        }
        if (await keep(file.name, bytes)) {
          notKept.delete(file.name.toLowerCase());
        } else {
          notKept.set(file.name.toLowerCase(), file.name);
        }
        putOwnFile(file.name, bytes);
        taken.push(file.name);
      }
      describe(await storedFiles());
      if (refused.length) {
        note.textContent += ` Not taken (only .bmp and .wav files): ${refused.join(', ')}.`;
      }
      if (unread.length) {
        note.textContent += ` Could not be read: ${unread.join(', ')}.`;
      }
      return taken;
    },

    // The site's files again, those this page started with, the player's
    // forgotten. Answers the site's files ({name, bytes}, null for one the
    // site lacks).
    async restore() {
      await filled;
      try {
        await withStore('readwrite', (store) => store.clear());
        rememberOwnFiles(false);
      } catch (e) {
        console.warn('roofjump: could not clear the stored files (IndexedDB)', e);
      }
      load([]);
      note.textContent = "Playing with the game's own files.";
      return siteFiles;
    },
  };
}

// The file picker: `button` opens `input` (a file input, out of sight), and
// the files chosen go to `take(files)`, as dropped files do. A phone, a
// tablet or a keyboard has no drag and drop.
export function installPicker(button, input, take) {
  button.addEventListener('click', () => input.click());
  input.addEventListener('change', () => {
    const chosen = [...(input.files || [])];
    input.value = ''; // the same file chosen again is a change again
    if (chosen.length) {
      take(chosen);
    }
  });
}
