// SPDX-License-Identifier: MIT
'use strict';
// The page's service worker: keeps a copy of every file of the site after
// the first visit, so that the page opens with no network at all. Each file
// comes from the network while there is one (a new version served is used at
// once), and from the copy when there is none; when a file served differs
// from the copy kept, the pages open are told that a new version came.
const CACHE = 'titralon-site';
const FILES = ['./', 'index.html', 'page.js', 'page.css', 'favicon.svg', 'titralon.js', 'titralon.wasm',
  'manifest.webmanifest'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

function sameBytes(a, b) {
  if (a.byteLength !== b.byteLength) return false;
  const x = new Uint8Array(a);
  const y = new Uint8Array(b);
  for (let i = 0; i < x.length; i++) if (x[i] !== y[i]) return false;
  return true;
}

async function tellPages() {
  for (const client of await self.clients.matchAll({ includeUncontrolled: true })) client.postMessage('updated');
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  url.search = '';
  url.hash = '';
  const key = url.href;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    let fresh;
    try {
      fresh = await fetch(request, { cache: 'no-cache' });
    } catch (err) {
      const kept = (await cache.match(key, { ignoreVary: true })) ??
        (request.mode === 'navigate' ? await cache.match('index.html', { ignoreVary: true }) : undefined);
      if (kept) return kept;
      throw err;
    }
    if (fresh.ok && fresh.type === 'basic') {
      const copy = fresh.clone();
      event.waitUntil((async () => {
        const kept = await cache.match(key, { ignoreVary: true });
        const bytes = await copy.clone().arrayBuffer();
        const changed = kept !== undefined && !sameBytes(await kept.arrayBuffer(), bytes);
        await cache.put(key, copy);
        if (changed) await tellPages();
      })().catch(() => { /* no room for the copy: the network stays the way */ }));
    }
    return fresh;
  })());
});
