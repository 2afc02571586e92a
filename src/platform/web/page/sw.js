// roofjump's service worker: keeps every file of one build of the game, so
// that after one visit the game starts with no network, and at once.
// scripts/web_offline.py puts the build's VERSION (a digest of its files) and
// FILES (every file of the site) in front of this script; a new build is a
// new script, which the browser installs beside the one running.
//
// A build is kept whole or not at all: a new one is fetched into a cache of
// its own, and only once every file is there does it take over every page
// and the old ones go. No page runs a mix of two builds, since none fetches
// a file of its build once its game has started: the game's files, which
// "Restore the game's own files" puts back, stay in the page's memory from
// its start (files.js). A page that started loading from the old build and
// sees the new one take over before its game has started loads again
// (main.js). So the new build can take over at once, with no old build kept
// for pages still playing it, and the next load of any page runs it: simpler
// than keeping a cache for each build still open, or waiting for every page
// of the old build to close (which a reload alone never brings about).
// The player's own dropped files are in IndexedDB, which this never touches.
/* global VERSION, FILES */
const CACHE = `roofjump-${VERSION}`;

self.addEventListener('install', (event) => {
  event.waitUntil(
    (async () => {
      const cache = await caches.open(CACHE);
      // Past the browser's HTTP cache: the files of this build, not older ones.
      await cache.addAll(FILES.map((file) => new Request(file, {cache: 'reload'})));
      await self.skipWaiting();
    })(),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    (async () => {
      for (const name of await caches.keys()) {
        if (name.startsWith('roofjump-') && name !== CACHE) {
          await caches.delete(name);
        }
      }
      await self.clients.claim();
    })(),
  );
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) {
    return;
  }
  event.respondWith(
    (async () => {
      const cache = await caches.open(CACHE);
      const kept = await cache.match(request, {ignoreSearch: true});
      return kept || fetch(request);
    })(),
  );
});
