// The browser tests of the page on a touch screen and as a web page among the browser's own:
// a whole game by taps alone, names through the device's keyboard, the keys the browser keeps,
// the layout on phones and a desktop. Screenshots go to KORV_SHOTS, when it names a folder, for
// a person to look at.
import assert from 'node:assert/strict';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { differences, reference } from './screen.mjs';
import {
  answerTheLastKey, ballOnRow, kDesktop, kPhoneLandscape, kPhonePortrait, kSpeedQuestion, lineBelow, openGame,
  screenOf, sleep, tapPicture, type, waitForLine, waitForText, watchBall,
} from './game.mjs';

const kGameRows = [20, 19, 20, 18, 20, 22, 23, 20, 20, 21, 17, 23, 22, 20, 20, 20, 20];
const kShortestKey = 44;  // CSS pixels, on a key's short side

async function waitUntil(holds, what, timeoutMs = 10000) {
  const end = Date.now() + timeoutMs;
  while (!(await holds())) {
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(40);
  }
}

async function keepScreenshot(page, name) {
  const folder = process.env.KORV_SHOTS;
  if (!folder) return;
  mkdirSync(folder, { recursive: true });
  writeFileSync(join(folder, `${name}.png`), await page.screenshot());
}

// How the page lies on its viewport: the canvas in device pixels, the scroll extent, the keys'
// sizes (those shown).
function layoutOf(page) {
  return page.evaluate(`(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    const d = devicePixelRatio;
    const keys = [...document.querySelectorAll('button')].filter((b) => b.offsetParent !== null)
        .map((b) => { const k = b.getBoundingClientRect();
                      return { name: b.getAttribute('aria-label') || b.textContent,
                               short: Math.min(k.width, k.height) }; });
    return { left: r.left * d, top: r.top * d, width: r.width * d, height: r.height * d,
             canvasWidth: document.getElementById('screen').width,
             scrolls: document.documentElement.scrollHeight > innerHeight ||
                      document.documentElement.scrollWidth > innerWidth,
             keys };
  })()`);
}

const devicePixelsIn64th = (device) => (device.ratio ?? 1) / 64;

// The picture lies on whole device pixels at a whole scale, the page does not scroll and every
// key shown is large enough for a finger.
async function assertLaidOut(page, device) {
  const layout = await layoutOf(page);
  const scale = layout.width / layout.canvasWidth;
  // Layout keeps CSS pixels in 64ths: a device pixel's edge may lie that far off.
  const near = (x) => Math.abs(x - Math.round(x)) <= devicePixelsIn64th(device);
  assert.ok(Number.isInteger(Math.round(scale)) && near(scale) && scale >= 1,
            `scale ${scale} on ${JSON.stringify(device)}`);
  assert.ok(near(layout.left) && near(layout.top), `the canvas at ${layout.left}, ${layout.top}`);
  assert.equal(layout.scrolls, false);
  for (const key of layout.keys) {
    assert.ok(key.short >= kShortestKey, `key "${key.name}" is ${key.short} px on its short side`);
  }
}

export const touchCases = {
  // On a phone held upright (390 x 844, 3 device pixels a CSS pixel), one whole game of one
  // bowler played by taps alone: the speed and the bowlers on the on-screen keys, the name by
  // the Y and N keys (in capitals, as the console's Caps Lock has it), every ball released by a
  // tap on the picture, N at the question; then "Play again" brings the title back, with
  // nothing of the game left. The phone held sideways and a desktop are laid out as well.
  async phone_game(browser) {
    const page = await openGame(browser, kPhonePortrait);
    await assertLaidOut(page, kPhonePortrait);
    await keepScreenshot(page, 'phone-portrait-title');
    for (const key of ['3', '0', '0', 'Enter']) await page.tapButton(key);
    await waitForText(page, 13, 7, 'HOW MANY BOWLERS ?(1-4):');
    await page.tapButton('1');
    await waitForText(page, 16, 8, "BOWLER 1'S NAME:? ");
    await watchBall(page);
    for (const key of ['N', 'Y', 'Backspace', 'Y', 'Enter']) await page.tapButton(key);
    for (const row of kGameRows) {
      await ballOnRow(page, row);
      await tapPicture(page);
    }
    await waitForText(page, 16, 10, 'PLAY AGAIN? Y OR N', 20000);
    await keepScreenshot(page, 'phone-portrait-game');
    await page.tapButton('N');
    await waitForLine(page, 'Game over');
    assert.deepEqual(differences(await screenOf(page), reference('game', 300, 'NY', ...kGameRows)), []);

    await page.tapButton('Play again');
    await waitForText(page, 12, 1, kSpeedQuestion);
    assert.deepEqual(differences(await screenOf(page), reference('title')), []);
    assert.equal(await lineBelow(page), '');

    // Taps neither scroll, zoom nor select.
    assert.deepEqual(await page.evaluate(`(() => {
      const style = (id) => getComputedStyle(id ? document.getElementById(id) : document.body);
      return [style('').touchAction, style('stage').touchAction, style('').userSelect];
    })()`), ['manipulation', 'none', 'none']);

    for (const [device, name] of [[kPhoneLandscape, 'phone-landscape'], [kDesktop, 'desktop']]) {
      const other = await openGame(browser, device);
      await assertLaidOut(other, device);
      await keepScreenshot(other, name);
    }
  },

  // On a desktop, "Full screen" takes the page to full screen and back; a physical key folds the
  // on-screen keys away, a touch brings them back.
  async desktop_page(browser) {
    const page = await openGame(browser, kDesktop);
    const fullScreen = () => page.evaluate('document.fullscreenElement !== null');
    const shown = () => page.evaluate(`document.getElementById('pad').offsetParent !== null`);
    const button = await page.centreOf('Full screen');
    await page.click(button.x, button.y);
    await waitUntil(fullScreen, 'full screen');
    await page.click(button.x, button.y);
    await waitUntil(async () => !(await fullScreen()), 'the end of full screen');
    assert.equal(await shown(), true);
    await type(page, '3');
    await waitUntil(async () => !(await shown()), 'the keys folded away');
    await page.emulate({ ...kDesktop, touch: true });
    await tapPicture(page);
    await waitUntil(shown, 'the keys back');
    await waitForText(page, 12, 27, '3 ');
  },

  // The device's own keyboard, brought up by "Keyboard", types as the physical keys would: a
  // small letter is the letter key alone (a capital, by the console's Caps Lock), a capital is
  // Shift with it, a deletion is Backspace, an input method's composed text comes character by
  // character once committed, its Enter is Enter. Y after the end plays again.
  async device_keyboard(browser) {
    const page = await openGame(browser, kPhonePortrait);
    for (const key of ['5', 'Enter', '2']) await page.tapButton(key);
    await waitForText(page, 16, 8, "BOWLER 1'S NAME:? ");
    await page.tapButton('Keyboard');
    assert.equal(await page.evaluate(`document.activeElement.id`), 'typing');
    await page.send('Input.insertText', { text: 'Ann' });
    await page.evaluate(`document.execCommand('delete')`);
    await page.send('Input.imeSetComposition', { text: 'ek', selectionStart: 2, selectionEnd: 2 });
    await page.send('Input.insertText', { text: 'ek' });
    await page.send('Input.insertText', { text: '!' });
    await waitForText(page, 16, 26, 'aNEK! ');
    // A device's Enter has no physical key name.
    await page.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', key: 'Enter', code: '',
                                                windowsVirtualKeyCode: 13 });
    await waitForText(page, 17, 8, "BOWLER 2'S NAME:? ");
    // The input stays focused while on-screen keys are tapped, so that the keyboard stays up.
    await page.tapButton('N');
    assert.equal(await page.evaluate(`document.activeElement.id`), 'typing');
    await page.press('KeyC', { ctrl: true });
    await waitForText(page, 18, 1, 'Hit any key to return to system');
    await answerTheLastKey(page, () => tapPicture(page));
    await page.keyDown('KeyY');
    await waitForText(page, 12, 1, kSpeedQuestion);
    // The Y held on is the ended program's: neither its repeat nor its coming up reaches the new
    // one.
    await page.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', code: 'KeyY', key: 'KeyY',
                                                autoRepeat: true });
    await page.keyUp('KeyY');
    await type(page, '7');
    await waitForText(page, 12, 27, '7 ');
    // The on-screen Y plays again too, and holds no key: the next physical Y is the game's.
    await page.press('KeyC', { ctrl: true });
    await answerTheLastKey(page, () => tapPicture(page));
    await page.tapButton('Y');
    await waitForText(page, 12, 1, kSpeedQuestion);
    await type(page, 'y');
    await waitForText(page, 12, 27, 'Y');
  },

  // The browser keeps its own keys (reload, full screen, developer tools, zoom, everything with
  // Cmd); every key the game gives a meaning is the game's, Ctrl+R (Insert in the line editor)
  // among them.
  async browser_keys(browser) {
    const page = await openGame(browser);
    await type(page, '35');
    await page.press('Home');
    await page.press('KeyR', { ctrl: true });
    await type(page, '1');
    await waitForText(page, 12, 27, '135 ');
    await page.press('KeyC', { ctrl: true });
    await waitForText(page, 13, 1, 'Hit any key to return to system');
    await answerTheLastKey(page, () => page.press('Space'));
    // Once the program has ended the page still takes the game's keys (and does nothing with
    // them), so that these keys, typed by the page itself, reach no game.
    const prevented = await page.evaluate(`(() => {
      const press = (code, held = {}) => {
        const event = new KeyboardEvent('keydown', { code, key: code, cancelable: true, bubbles: true,
                                                    ctrlKey: !!held.ctrl, shiftKey: !!held.shift,
                                                    metaKey: !!held.meta });
        document.body.dispatchEvent(event);
        return event.defaultPrevented;
      };
      return {
        F5: press('F5'), F11: press('F11'), F12: press('F12'),
        'Ctrl+Plus': press('Equal', { ctrl: true, shift: true }), 'Ctrl+Minus': press('Minus', { ctrl: true }),
        'Ctrl+0': press('Digit0', { ctrl: true }), 'Ctrl+NumpadAdd': press('NumpadAdd', { ctrl: true }),
        'Ctrl+Shift+I': press('KeyI', { ctrl: true, shift: true }), 'Ctrl+Shift+J': press('KeyJ', { ctrl: true, shift: true }),
        'Cmd+Q': press('KeyQ', { meta: true }), 'Cmd+R': press('KeyR', { meta: true }),
        'Ctrl+R': press('KeyR', { ctrl: true }), 'Ctrl+C': press('KeyC', { ctrl: true }),
        'Ctrl+I': press('KeyI', { ctrl: true }), F1: press('F1'), Space: press('Space'), Tab: press('Tab'),
      };
    })()`);
    assert.deepEqual(prevented, {
      F5: false, F11: false, F12: false, 'Ctrl+Plus': false, 'Ctrl+Minus': false, 'Ctrl+0': false,
      'Ctrl+NumpadAdd': false, 'Ctrl+Shift+I': false, 'Ctrl+Shift+J': false, 'Cmd+Q': false,
      'Cmd+R': false, 'Ctrl+R': true, 'Ctrl+C': true, 'Ctrl+I': true, F1: true, Space: true, Tab: true,
    });
  },
};
