// Served over http(s), the page is an installable web app: its manifest and its service worker
// (app/), which keeps the page for play offline, lie beside it. Opened from disk it is one file
// and needs neither, so neither is asked for.
(function () {
  'use strict';
  if (location.protocol !== 'http:' && location.protocol !== 'https:') return;
  const manifest = document.createElement('link');
  manifest.rel = 'manifest';
  manifest.href = 'korvellandrix.webmanifest';
  document.head.appendChild(manifest);
  // A page copied to a server without the files beside it still plays, only not offline.
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('korvellandrix-sw.js').catch(() => {});
  }
})();
