// The game's page in the browser as the tests play it: opened from disk, read back from its
// canvas, typed to by physical keys, its aiming ball watched from inside the page.
import { pathToFileURL } from 'node:url';
import { Screen, font, kCell } from './screen.mjs';

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export function pageUrl(variable, hash = '') {
  const path = process.env[variable];
  if (!path) throw new Error(`${variable} names no page`);
  return pathToFileURL(path).href + hash;
}

export async function screenOf(page) {
  return new Screen(await page.canvas());
}

// Waits until `accept(screen)` holds, reading the canvas every `everyMs`; on a timeout the error
// shows what the canvas held.
export async function waitForScreen(page, accept, what, timeoutMs = 10000, everyMs = 40) {
  const end = Date.now() + timeoutMs;
  let screen;
  while (Date.now() < end) {
    screen = await screenOf(page);
    if (accept(screen)) return screen;
    await sleep(everyMs);
  }
  const rows = [];
  for (let row = 1; row <= 25; ++row) rows.push(`${String(row).padStart(2)} |${screen.rowText(row)}|`);
  throw new Error(`timed out waiting for ${what}; the canvas shows:\n${rows.join('\n')}`);
}

export function waitForText(page, row, col, text, timeoutMs) {
  return waitForScreen(page, (s) => s.rowText(row, col, col + text.length - 1) === text,
                       `"${text}" at row ${row}, column ${col}`, timeoutMs);
}

export async function lineBelow(page) {
  return page.evaluate("document.getElementById('line').textContent");
}

export async function waitForLine(page, text, timeoutMs = 10000) {
  const end = Date.now() + timeoutMs;
  while (Date.now() < end) {
    if ((await lineBelow(page)) === text) return;
    await sleep(40);
  }
  throw new Error(`the line below the canvas says "${await lineBelow(page)}", not "${text}"`);
}

// KeyboardEvent.code of each character the tests type.
export function codeOf(ch) {
  if (/[a-z]/i.test(ch)) return 'Key' + ch.toUpperCase();
  if (/[0-9]/.test(ch)) return 'Digit' + ch;
  if (ch === ' ') return 'Space';
  throw new Error(`no key for "${ch}"`);
}

export async function type(page, text) {
  for (const ch of text) await page.press(codeOf(ch));
}

export async function typeLine(page, text) {
  await type(page, text);
  await page.press('Enter');
}

// Installs, in the page, a watcher of the aiming ball: after every paint it finds the row of
// lane rows 16-24 whose first cell shows the glyph of "O" (and not, say, the first letter of a
// message) in two colours.
export async function watchBall(page) {
  const ball = JSON.stringify(font().glyphs['O'.charCodeAt(0)]);
  await page.evaluate(`(() => {
    const canvas = document.getElementById('screen');
    const pen = canvas.getContext('2d');
    const left = (canvas.width - 40 * ${kCell}) / 2, top = (canvas.height - 25 * ${kCell}) / 2;
    const ball = ${ball};
    const watch = window.korvWatch = { waiters: [], ballRow: 0 };
    const showsBall = (d) => {
      const ink = [], paper = [];
      for (let i = 0; i < 64; ++i) {
        const colour = (d[4 * i] << 16) | (d[4 * i + 1] << 8) | d[4 * i + 2];
        ((ball[i >> 3] >> (7 - (i & 7))) & 1 ? ink : paper).push(colour);
      }
      return ink.every((c) => c === ink[0]) && paper.every((c) => c === paper[0]) &&
             ink[0] !== paper[0];
    };
    watch.rowOfBall = () => {
      for (let row = 16; row <= 24; ++row) {
        if (showsBall(pen.getImageData(left, top + (row - 1) * ${kCell}, ${kCell}, ${kCell}).data)) {
          return row;
        }
      }
      return 0;
    };
    Module.page.onDraw = (t) => {
      watch.ballRow = watch.rowOfBall();
      watch.waiters = watch.waiters.filter((w) => !w(t));
    };
    return true;
  })()`);
}

// Answers the title's questions for one bowler ANN at speed 300 and watches the aiming ball: the
// game is then at its first ball.
export async function startOneBowlerAt300(page) {
  await typeLine(page, '300');
  await waitForText(page, 13, 7, 'HOW MANY BOWLERS ?(1-4):');
  await page.press('Digit1');
  await waitForText(page, 16, 8, "BOWLER 1'S NAME:? ");
  await watchBall(page);
  await typeLine(page, 'ann');
}

// Resolves with the page's time of the paint at which the aiming ball shows on `row`.
export function ballOnRow(page, row) {
  return page.evaluate(`new Promise((resolve) => {
    korvWatch.waiters.push((t) => korvWatch.ballRow === ${row} && (resolve(t), true));
  })`);
}

// Releases the ball as soon as it shows on `row`.
export async function releaseAtRow(page, row) {
  await ballOnRow(page, row);
  await page.press('Space');
}

// Answers "Hit any key to return to system" by `press` (a key, a tap) until the program has
// ended: keys in the short pause before the console waits are thrown away.
export async function answerTheLastKey(page, press, timeoutMs = 10000) {
  const end = Date.now() + timeoutMs;
  while (Date.now() < end) {
    await press();
    for (let i = 0; i < 5; ++i) {
      if ((await lineBelow(page)) === 'Game over') return;
      await sleep(40);
    }
  }
  throw new Error(`the program did not end; the line says "${await lineBelow(page)}"`);
}

export const kSpeedQuestion = '1000-COFFEE BREAK TIME) ? ';

// Opens the game's page (from disk, or at `url`), on the viewport of `device` if one is given,
// and waits for the speed question.
export async function openGame(browser, device = null, url = pageUrl('KORV_PAGE')) {
  const page = await browser.open(url, device);
  await waitForText(page, 12, 1, kSpeedQuestion);
  return page;
}

// The devices the page is tried on: a phone held both ways, a desktop.
export const kPhonePortrait = { width: 390, height: 844, ratio: 3, touch: true };
export const kPhoneLandscape = { width: 844, height: 390, ratio: 3, touch: true };
export const kDesktop = { width: 1920, height: 1080, ratio: 1 };

// A finger's tap in the middle of the picture.
export async function tapPicture(page) {
  const at = await page.evaluate(`(() => {
    const r = document.getElementById('screen').getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  })()`);
  await page.tap(at.x, at.y);
}
