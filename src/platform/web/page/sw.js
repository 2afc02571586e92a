// roofjump's service worker: keeps every file of one build of the game, so
// that after one visit the game starts with no network, and at once.
// scripts/web_offline.py puts the build's VERSION (a digest of its files) and
// FILES (every file of the site) in front of this script; a new build is a
// new script, which the browser installs beside the one running.
//
// A build is kept whole or not at all: a new one is fetched into a cache of
// its own, and only once every file is there does it take over and the old
// ones go. A page that started loading from the old build and sees the new
// one take over before the game has started loads again (main.js), so that
// no page runs a mix of two builds; one already playing finishes with its
// files in memory, and the next visit runs the new build.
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
