// The browser tests of the page as an installable web app, served by a static server on
// 127.0.0.1 from the folder the page is built in.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { dirname } from 'node:path';
import { differences, reference } from './screen.mjs';
import { kSpeedQuestion, openGame, screenOf, waitForText } from './game.mjs';

// Python's static server on a free port of 127.0.0.1, serving the page's folder; resolves with
// its child and its address once it listens.
function serveThePage() {
  const folder = dirname(process.env.KORV_PAGE);
  const child = spawn('python3', ['-u', '-m', 'http.server', '--bind', '127.0.0.1', '0'],
                      { cwd: folder, stdio: ['ignore', 'pipe', 'pipe'] });
  return new Promise((resolve, reject) => {
    let said = '';
    child.stdout.on('data', (chunk) => {
      said += chunk;
      const port = /port (\d+)/.exec(said);
      if (port) resolve({ child, url: `http://127.0.0.1:${port[1]}/korvellandrix.html` });
    });
    child.on('exit', (status) => reject(new Error(`the server ended (${status}): ${said}`)));
  });
}

async function stop(child) {
  if (child.exitCode !== null || child.signalCode !== null) return;
  const ended = new Promise((resolve) => child.on('exit', resolve));
  child.kill('SIGTERM');
  await ended;
}

export const appCases = {
  // Served over http, the page is an installable app: its manifest parses without errors and
  // names the game, its icons, a display without the browser's frame and any orientation; the
  // browser finds nothing against installing it; its service worker registers and keeps the
  // page, so that a second load with the network offline (and the server gone) shows the title.
  async installable(browser) {
    const server = await serveThePage();
    try {
      const page = await openGame(browser, null, server.url);
      const manifest = await page.send('Page.getAppManifest');
      assert.deepEqual(manifest.errors, []);
      const data = JSON.parse(manifest.data);
      assert.equal(data.name, 'Korvellandrix!');
      assert.ok(['fullscreen', 'standalone'].includes(data.display), data.display);
      assert.ok(['any', 'landscape'].includes(data.orientation), data.orientation);
      assert.ok(data.icons.some((icon) => icon.src === 'korvellandrix.svg'));
      const worker = await page.evaluate(`navigator.serviceWorker.ready.then((r) => r.active.state)`);
      assert.ok(['activating', 'activated'].includes(worker), worker);
      await page.evaluate(`new Promise((resolve) => {
        if (navigator.serviceWorker.controller) resolve();
        else navigator.serviceWorker.addEventListener('controllerchange', resolve);
      })`);
      const { installabilityErrors } = await page.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors, []);
      assert.deepEqual(page.problems, []);

      await page.send('Network.enable');
      await page.send('Network.emulateNetworkConditions', {
        offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1,
      });
      await stop(server.child);
      await page.load();
      await waitForText(page, 12, 1, kSpeedQuestion);
      assert.deepEqual(differences(await screenOf(page), reference('title')), []);
    } finally {
      await stop(server.child);
    }
  },
};
