// Keeps the suite working without a network once it has been loaded: the page registers this
// worker, which puts every file of the site into a cache named after the build (the web build
// writes the list of files and a hash of them all in place of the two marks below) and answers
// the site's requests from it. A rebuilt site comes with another hash: the browser sees a changed
// worker, which fills a cache of its own, takes over at once and deletes the caches of earlier
// builds. Requests for anything else go to the network as usual.
"use strict";

const CACHE = "number-theory-demos-@BUILD_HASH@";
const FILES = ["./", "@SITE_FILES@"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== "GET" || url.origin !== self.location.origin) {
    return;
  }
  // The page is asked for with its fragment dropped and perhaps a query: any request for the
  // folder's page is the cached page.
  const path = url.pathname.endsWith("/") ? "./" : url.pathname;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(path === "./" ? "./" : event.request, { ignoreSearch: true })
      .then((cached) => cached || fetch(event.request))));
});
