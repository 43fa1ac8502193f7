// The service worker of the game's page: it keeps the page, its manifest and its icons, and
// serves them from what it keeps whenever the network does not answer within a moment, so that
// the game plays offline. Whatever the network does answer replaces what was kept.
'use strict';

const kCache = 'korvellandrix';
const kFiles = ['korvellandrix.html', 'korvellandrix.webmanifest', 'korvellandrix.svg',
                'korvellandrix-192.png', 'korvellandrix-512.png'];
const kNetworkPatienceMs = 3000;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(kCache).then((cache) => cache.addAll(kFiles))
                      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(self.clients.claim());
});

function fromNetwork(request, cache) {
  return fetch(request).then((response) => {
    if (response.ok) cache.put(request, response.clone());
    return response;
  });
}

function patience(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(kCache).then(async (cache) => {
    const network = fromNetwork(event.request, cache);
    network.catch(() => {});  // answered from what was kept
    const kept = () => cache.match(event.request, { ignoreSearch: true });
    try {
      const answer = await Promise.race([network, patience(kNetworkPatienceMs)]);
      if (answer) return answer;
    } catch {
      // No network: what was kept answers.
    }
    const keptAnswer = await kept();
    if (keptAnswer) return keptAnswer;
    return network;
  }));
});
