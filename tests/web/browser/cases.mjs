// The browser tests of the game's page, each run on its own headless Chromium by run.mjs. Pixels
// are checked cell by cell against the font and the palette, the screens against those of the
// same game on the fake hosts.
import assert from 'node:assert/strict';
import { differences, reference } from './screen.mjs';
import {
  ballOnRow, lineBelow, openGame, pageUrl, releaseAtRow, screenOf, sleep, startOneBowlerAt300,
  type, typeLine, waitForLine, waitForScreen, waitForText,
} from './game.mjs';
import { touchCases } from './touch_cases.mjs';
import { appCases } from './app_cases.mjs';

// The rows of one bowler's game: strikes, spares, open frames and a tenth frame of three strikes.
const kGameRows = [20, 19, 20, 18, 20, 22, 23, 20, 20, 21, 17, 23, 22, 20, 20, 20, 20];
const kGameOver = 'Game over';

export const cases = {
  ...touchCases,
  ...appCases,

  // The page opens from disk and shows the title exactly: every cell in the font's glyph and the
  // palette's colours, the border around them.
  async title(browser) {
    const page = await openGame(browser);
    const wrong = differences(await screenOf(page), reference('title'));
    assert.deepEqual(wrong, []);
    assert.equal(await lineBelow(page), '');
    // From disk the page is one file: it asks for no manifest and no service worker, and
    // nothing fails.
    assert.equal(await page.evaluate(`document.querySelector('link[rel=manifest]') === null`), true);
    assert.equal(await page.evaluate(`navigator.serviceWorker?.controller ?? null`), null);
    assert.deepEqual(page.problems, []);
  },

  // Keys typed through the browser answer the questions: the line editor's keys, the keypad
  // as editing keys, letters in capitals (Shift for small), the bowler count without Enter; then
  // Ctrl+C at a name stops the program with its report and the page says the game is over.
  async keys(browser) {
    const page = await openGame(browser);
    await type(page, '305');
    await page.press('Backspace');
    await typeLine(page, '0');
    await waitForText(page, 12, 27, '300 ');
    await waitForText(page, 13, 7, 'HOW MANY BOWLERS ?(1-4):');
    for (const code of ['Numpad1', 'Digit5', 'KeyA', 'ArrowUp']) await page.press(code);
    await sleep(300);
    assert.equal((await screenOf(page)).rowText(16), ' '.repeat(40));
    await page.press('Digit2');
    await waitForText(page, 16, 8, "BOWLER 1'S NAME:? ");
    await type(page, 'an');
    await page.press('KeyN', { shift: true });
    await page.press('Home');
    await type(page, 'x');
    await page.press('End');
    await waitForText(page, 16, 26, 'XNn ');
    await page.press('Enter');
    await waitForText(page, 17, 8, "BOWLER 2'S NAME:? ");
    await type(page, 'b');
    await page.press('KeyC', { ctrl: true });
    await waitForText(page, 17, 26, 'B*Break*');
    await waitForText(page, 18, 1, 'Hit any key to return to system');
    assert.equal(await lineBelow(page), '');
    // A key in the pause before the last key is thrown away, and the pause does not spin on it.
    const turns = () => page.evaluate('Module.page.turns');
    const turnsBefore = await turns();
    await page.press('KeyZ');
    await sleep(600);
    assert.ok((await turns()) - turnsBefore <= 3, `${(await turns()) - turnsBefore} turns in the pause`);
    assert.equal(await lineBelow(page), '');
    await page.press('KeyK');
    await waitForLine(page, kGameOver);
    const screen = await screenOf(page);
    assert.equal(screen.rowText(18, 1, 31), 'Hit any key to return to system');
  },

  // A console error ends in the fatal report and its key; the program stopping shows why below
  // the canvas.
  async failures(browser) {
    const page = await browser.open(pageUrl('KORV_PROBE_PAGE'));
    // The report's row wraps at the 40th column.
    await waitForScreen(page, (s) => (s.rowText(2) + s.rowText(3)).startsWith(
                                         'Illegal function call in module KORVELLA at address '),
                        'the fatal report');
    await waitForText(page, 4, 1, 'Hit any key to return to system');
    assert.equal(await lineBelow(page), '');
    await page.press('Enter');
    await waitForLine(page, kGameOver);

    const stopped = await browser.open(pageUrl('KORV_PROBE_PAGE', '#abort'));
    const end = Date.now() + 10000;
    while (!(await lineBelow(stopped)).startsWith('The game stopped: ') && Date.now() < end) await sleep(40);
    assert.match(await lineBelow(stopped), /^The game stopped: /);
  },

  // One whole game of one bowler at speed 300, every ball released when the canvas shows the
  // aiming ball on its row: the screen at the end is that of the same game on the fake hosts.
  async whole_game(browser) {
    const page = await openGame(browser);
    await startOneBowlerAt300(page);
    for (const row of kGameRows) await releaseAtRow(page, row);
    await waitForText(page, 16, 10, 'PLAY AGAIN? Y OR N', 20000);
    await page.press('KeyN');
    await waitForLine(page, kGameOver);
    const expected = reference('game', 300, 'ANN', ...kGameRows);
    assert.deepEqual(differences(await screenOf(page), expected), []);
  },

  // Waiting for a key costs the page nothing: no paint and one turn of waiting while the
  // cursor is hidden; with the cursor shown, a paint at each turn of its blink (32 frames of
  // 1/60 s), nothing more.
  async idle(browser) {
    const page = await openGame(browser);
    await typeLine(page, '300');
    await waitForText(page, 13, 7, 'HOW MANY BOWLERS ?(1-4):');
    await sleep(200);
    const count = () => page.evaluate('[Module.page.framesDrawn, Module.page.turns]');
    const [drawn0, turns0] = await count();
    await sleep(2000);
    const [drawn1, turns1] = await count();
    assert.equal(drawn1 - drawn0, 0, 'paints while waiting with the cursor hidden');
    assert.ok(turns1 - turns0 <= 1, `${turns1 - turns0} turns while waiting`);

    await page.press('Digit1');
    await waitForText(page, 16, 8, "BOWLER 1'S NAME:? ");
    const [drawn2, turns2] = await count();
    await sleep(4000);
    const [drawn3, turns3] = await count();
    assert.ok(drawn3 - drawn2 >= 6 && drawn3 - drawn2 <= 9, `${drawn3 - drawn2} paints in 4 s of blink`);
    assert.ok(turns3 - turns2 <= drawn3 - drawn2 + 1, `${turns3 - turns2} turns for ${drawn3 - drawn2} paints`);
  },
};
