// Headless Chromium (Debian's chromium package) driven over the DevTools protocol on a pipe: no
// WebSocket, no downloads. One browser a test; pages are opened by URL and spoken to by session.
import { spawn } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const kBrowser = process.env.KORV_CHROMIUM || 'chromium';

export class Browser {
  static async launch() {
    const profile = mkdtempSync(join(tmpdir(), 'korv-chromium-'));
    const child = spawn(kBrowser, [
      '--headless=new', '--no-sandbox', '--remote-debugging-pipe', `--user-data-dir=${profile}`,
      '--no-first-run', '--no-default-browser-check', '--disable-gpu', '--mute-audio',
      '--autoplay-policy=no-user-gesture-required',
      // A page hidden behind no window still runs its timers at full rate.
      '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
      'about:blank',
    ], { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
    const browser = new Browser(child, profile);
    await browser.send('Target.setDiscoverTargets', { discover: true });
    return browser;
  }

  constructor(child, profile) {
    this.child = child;
    this.profile = profile;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    this.stderr = '';
    let buffered = '';
    child.stderr.on('data', (d) => { this.stderr = (this.stderr + d).slice(-4000); });
    child.stdio[4].on('data', (chunk) => {
      buffered += chunk.toString('utf8');
      let end;
      while ((end = buffered.indexOf('\0')) >= 0) {
        this.receive(JSON.parse(buffered.slice(0, end)));
        buffered = buffered.slice(end + 1);
      }
    });
    this.exited = new Promise((resolve) => child.on('exit', resolve));
  }

  receive(message) {
    if (message.id !== undefined) {
      const waiter = this.pending.get(message.id);
      this.pending.delete(message.id);
      if (!waiter) return;
      if (message.error) waiter.reject(new Error(`${waiter.method}: ${message.error.message}`));
      else waiter.resolve(message.result);
      return;
    }
    for (const listener of this.listeners) listener(message);
  }

  send(method, params = {}, sessionId = undefined) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    this.child.stdio[3].write(JSON.stringify(message) + '\0');
    return new Promise((resolve, reject) => this.pending.set(id, { resolve, reject, method }));
  }

  // The first event of `method` (in `sessionId`) that `accept` takes.
  event(method, sessionId, accept = () => true) {
    return new Promise((resolve) => {
      const listener = (message) => {
        if (message.method !== method || message.sessionId !== sessionId) return;
        if (!accept(message.params)) return;
        this.listeners.splice(this.listeners.indexOf(listener), 1);
        resolve(message.params);
      };
      this.listeners.push(listener);
    });
  }

  // A new tab showing `url`, on the viewport of `device` (see Page.emulate) if one is given.
  async open(url, device = null) {
    const { targetId } = await this.send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    const page = new Page(this, sessionId, targetId);
    await page.send('Page.enable');
    await page.send('Runtime.enable');
    await page.send('Log.enable');
    if (device) await page.emulate(device);
    await page.load(url);
    return page;
  }

  // Chromium's own figures of its processes: type, id and CPU seconds used so far.
  async processes() {
    const { processInfo } = await this.send('SystemInfo.getProcessInfo');
    return processInfo;
  }

  async close() {
    try {
      await Promise.race([this.send('Browser.close'), new Promise((r) => setTimeout(r, 2000))]);
    } catch {}
    const killed = setTimeout(() => this.child.kill('SIGKILL'), 3000);
    await this.exited;
    clearTimeout(killed);
    rmSync(this.profile, { recursive: true, force: true });
  }
}

// The DevTools modifier bits of held keys.
const kModifierBits = { alt: 1, ctrl: 2, meta: 4, shift: 8 };

export class Page {
  constructor(browser, sessionId, targetId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.targetId = targetId;
    // What went wrong in the page: exceptions, errors on the console and in the browser's log
    // (a file not found, a refused request).
    this.problems = [];
    browser.listeners.push(({ method, params, sessionId: from }) => {
      if (from !== sessionId) return;
      if (method === 'Runtime.exceptionThrown') {
        this.problems.push(params.exceptionDetails.exception?.description ?? params.exceptionDetails.text);
      } else if (method === 'Runtime.consoleAPICalled' && params.type === 'error') {
        this.problems.push(params.args.map((a) => a.value ?? a.description).join(' '));
      } else if (method === 'Log.entryAdded' && params.entry.level === 'error') {
        this.problems.push(`${params.entry.text} ${params.entry.url ?? ''}`);
      }
    });
  }

  send(method, params = {}) {
    return this.browser.send(method, params, this.sessionId);
  }

  // The value of a JavaScript expression in the page; promises are awaited.
  async evaluate(expression) {
    const { result, exceptionDetails } = await this.send('Runtime.evaluate', {
      expression, awaitPromise: true, returnByValue: true,
    });
    if (exceptionDetails) {
      throw new Error(`in the page: ${exceptionDetails.exception?.description ?? exceptionDetails.text}`);
    }
    return result.value;
  }

  // Presses and lets go of one key, by its KeyboardEvent.code, with modifiers held.
  async press(code, held = {}) {
    const modifiers = Object.entries(held).reduce((m, [k, on]) => m | (on ? kModifierBits[k] : 0), 0);
    await this.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', code, key: code, modifiers });
    await this.send('Input.dispatchKeyEvent', { type: 'keyUp', code, key: code, modifiers });
  }

  async keyDown(code, held = {}) {
    const modifiers = Object.entries(held).reduce((m, [k, on]) => m | (on ? kModifierBits[k] : 0), 0);
    await this.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', code, key: code, modifiers });
  }

  async keyUp(code, held = {}) {
    const modifiers = Object.entries(held).reduce((m, [k, on]) => m | (on ? kModifierBits[k] : 0), 0);
    await this.send('Input.dispatchKeyEvent', { type: 'keyUp', code, key: code, modifiers });
  }

  // Goes to `url` (or loads the page again) and waits for its load event.
  async load(url = null) {
    const loaded = this.browser.event('Page.loadEventFired', this.sessionId);
    if (url) await this.send('Page.navigate', { url });
    else await this.send('Page.reload', { ignoreCache: false });
    await loaded;
  }

  // Makes the page's viewport that of a device: CSS pixels, device pixel ratio, and a touch
  // screen (touch events, a mobile viewport) or none.
  async emulate({ width, height, ratio = 1, touch = false }) {
    await this.send('Emulation.setDeviceMetricsOverride', {
      width, height, deviceScaleFactor: ratio, mobile: touch,
      screenOrientation: width > height ? { type: 'landscapePrimary', angle: 90 }
                                        : { type: 'portraitPrimary', angle: 0 },
    });
    await this.send('Emulation.setTouchEmulationEnabled', touch ? { enabled: true, maxTouchPoints: 5 } : { enabled: false });
  }

  // A finger's tap at a point of the viewport (CSS pixels).
  async tap(x, y) {
    await this.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y }] });
    await this.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }

  // A mouse's click (left button) at a point of the viewport (CSS pixels).
  async click(x, y) {
    for (const type of ['mousePressed', 'mouseReleased']) {
      await this.send('Input.dispatchMouseEvent', { type, x, y, button: 'left', clickCount: 1 });
    }
  }

  // The centre (CSS pixels) of the element with this role and accessible name, as the
  // accessibility tree names it; throws when there is none.
  async centreOf(name, role = 'button') {
    const { root } = await this.send('DOM.getDocument', { depth: 0 });
    const { nodes } = await this.send('Accessibility.queryAXTree', {
      nodeId: root.nodeId, accessibleName: name, role,
    });
    const node = nodes.find((n) => !n.ignored && n.backendDOMNodeId);
    if (!node) throw new Error(`no ${role} named "${name}"`);
    const { model } = await this.send('DOM.getBoxModel', { backendNodeId: node.backendDOMNodeId });
    const q = model.border;
    return { x: (q[0] + q[2] + q[4] + q[6]) / 4, y: (q[1] + q[3] + q[5] + q[7]) / 4,
             width: model.width, height: model.height };
  }

  async tapButton(name) {
    const { x, y } = await this.centreOf(name);
    await this.tap(x, y);
  }

  // A PNG of the viewport as the device shows it.
  async screenshot() {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    return Buffer.from(data, 'base64');
  }

  // The canvas's pixels: { width, height, data } with four bytes (RGBA) a pixel.
  async canvas() {
    const encoded = await this.evaluate(`(() => {
      const c = document.getElementById('screen');
      const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
      let s = '';
      for (let i = 0; i < d.length; i += 0x8000) s += String.fromCharCode(...d.subarray(i, i + 0x8000));
      return { width: c.width, height: c.height, data: btoa(s) };
    })()`);
    return { width: encoded.width, height: encoded.height, data: Buffer.from(encoded.data, 'base64') };
  }

  // The renderer process of this page, as Chromium numbers it.
  async rendererId() {
    const { processId } = await this.send('SystemInfo.getProcessInfo').catch(() => ({}));
    return processId;
  }
}
