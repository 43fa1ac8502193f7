// Served over http(s), the page is an installable web app: its manifest, its icon and its
// service worker (app/), which keeps the page for play offline, lie beside it. Opened from disk
// it is one file and needs none of them, so none is asked for.
(function () {
  'use strict';
  if (location.protocol !== 'http:' && location.protocol !== 'https:') return;
  const manifest = document.createElement('link');
  manifest.rel = 'manifest';
  manifest.href = 'korvellandrix.webmanifest';
  document.head.appendChild(manifest);
  const icon = document.createElement('link');
  icon.rel = 'icon';
  icon.href = 'korvellandrix.svg';
  document.head.appendChild(icon);
  // A page copied to a server without the files beside it still plays, only not offline.
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('korvellandrix-sw.js').catch(() => {});
  }
})();
