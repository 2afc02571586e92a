// The game's files in the wasm's file system: the site's own (files/, listed
// in files/index.json) and the player's, dropped on the page and kept in
// IndexedDB, which stand in for the site's files of the same names.

const ACCEPTED = /^[^/\\]+\.(bmp|wav)$/i;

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
export async function storedFiles() {
  try {
    return await withStore('readonly', (store) => store.getAll());
  } catch (e) {
    console.warn('roofjump: no stored files (IndexedDB)', e);
    return [];
  }
}

// The game's folder `folder` and what goes into it; `note` tells the player
// whose files the game plays with.
export function createFolder(folder, note) {
  let fs = null; // the wasm's file system, once filled
  let resolveFilled;
  const filled = new Promise((resolve) => {
    resolveFilled = resolve;
  });

  // Puts a file into the game's folder in place of any of the same name in
  // another letter case, as the game matches names.
  function putFile(name, bytes) {
    const lower = name.toLowerCase();
    for (const existing of fs.readdir(folder)) {
      if (existing.toLowerCase() === lower) {
        fs.unlink(`${folder}/${existing}`);
      }
    }
    fs.writeFile(`${folder}/${name}`, bytes);
  }

  function describe(stored) {
    note.textContent = stored.length
      ? `Playing with your ${stored
          .map((f) => f.name)
          .sort()
          .join(', ')}.`
      : '';
  }

  // The site's files, then the player's.
  function load(site, stored) {
    for (const existing of fs.readdir(folder)) {
      if (existing !== '.' && existing !== '..') {
        fs.unlink(`${folder}/${existing}`);
      }
    }
    for (const file of site) {
      if (file) {
        putFile(file.name, file.bytes);
      }
    }
    for (const file of stored) {
      putFile(file.name, new Uint8Array(file.bytes));
    }
    describe(stored);
  }

  return {
    // Makes the folder in `wasmFs` and fills it, before the game starts.
    fill(wasmFs, site, stored) {
      fs = wasmFs;
      fs.mkdir(folder);
      load(site, stored);
      resolveFilled();
    },

    // The player's files, dropped: the game reads them from its next load on,
    // and the browser keeps them. Answers the names taken.
    async drop(files) {
      await filled;
      const taken = [];
      const refused = [];
      for (const file of files) {
        if (!ACCEPTED.test(file.name)) {
          refused.push(file.name);
          continue;
        }
        const bytes = new Uint8Array(await file.arrayBuffer());
        try {
          await withStore('readwrite', (store) =>
            store.put({name: file.name, bytes: bytes.buffer}, file.name.toLowerCase()),
          );
        } catch (e) {
          console.warn(`roofjump: ${file.name} is used but not kept (IndexedDB)`, e);
        }
        putFile(file.name, bytes);
        taken.push(file.name);
      }
      describe(await storedFiles());
      if (refused.length) {
        note.textContent += ` Not taken (only .bmp and .wav files): ${refused.join(', ')}.`;
      }
      return taken;
    },

    // The site's files again, the player's forgotten.
    async restore() {
      await filled;
      try {
        await withStore('readwrite', (store) => store.clear());
      } catch (e) {
        console.warn('roofjump: could not clear the stored files (IndexedDB)', e);
      }
      load(await fetchSiteFiles(), []);
      note.textContent = "Playing with the game's own files.";
    },
  };
}
