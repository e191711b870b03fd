// sw.js: the game offline. Every file of one build is cached under that build's name on
// install; the page is served from it first, so a reload without a network still plays. A new
// build (a new name) is cached whole before it takes over, then the old build's cache goes:
// a page never mixes the files of two builds. Anything else (a scenario, a link) goes to the
// network untouched. scripts/web.sh fills in BUILD and FILES.
'use strict';
const BUILD = '@BUILD@';
const FILES = [@FILES@];
const CACHE = 'squadstrike-' + BUILD;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    // Revalidated, not fetched again: the page has just loaded these, so a host with validators
    // answers 304 and a first visit costs the files once.
    .then((cache) => cache.addAll(FILES.map((f) => new Request(f, { cache: 'no-cache' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('squadstrike-') && n !== CACHE)
      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

const scope = new URL(self.registration.scope);
const own = new Set(FILES.map((f) => new URL(f, scope).pathname));

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== scope.origin) return;
  const page = request.mode === 'navigate' && url.pathname.startsWith(scope.pathname) &&
    (url.pathname === scope.pathname || url.pathname.endsWith('/index.html'));
  if (!page && !own.has(url.pathname)) return;
  const key = page ? new URL('index.html', scope).href : url.origin + url.pathname;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(key))
    .then((hit) => hit || fetch(request)));
});
