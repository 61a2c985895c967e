// Makes the page cross-origin isolated on any static host: the game's threads share memory
// (SharedArrayBuffer), which browsers give only to a page served with these two headers.
// The worker adds them to every response of the page's own origin.
"use strict";

self.addEventListener("install", () => self.skipWaiting());
self.addEventListener("activate", (event) => event.waitUntil(self.clients.claim()));

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (new URL(request.url).origin !== self.location.origin) return;
  if (request.cache === "only-if-cached" && request.mode !== "same-origin") return;
  event.respondWith(
    fetch(request).then((response) => {
      if (response.status === 0) return response;
      const headers = new Headers(response.headers);
      headers.set("Cross-Origin-Opener-Policy", "same-origin");
      headers.set("Cross-Origin-Embedder-Policy", "require-corp");
      // Some hosts serve WebAssembly as an unknown type, which the browser will not stream.
      if (request.url.endsWith(".wasm")) headers.set("Content-Type", "application/wasm");
      return new Response(response.body, {
        status: response.status,
        statusText: response.statusText,
        headers,
      });
    })
  );
});
