// Figures of the game's page in headless Chromium: the page's size, the time from loading it to
// the title on the canvas, the CPU its renderer uses while the game waits at a question and while
// the ball aims at speed 300 (beside a bare canvas painted as often), the pace of a roll in the
// page's own clock, and the time from a tap on the picture to the released ball's first move.
// Prints one table.
// Usage: node page_bench.mjs   (KORV_PAGE, KORV_REFERENCE as for the browser tests)
import { readFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { Browser } from '../../tests/web/browser/chromium.mjs';
import {
  ballOnRow, kPhonePortrait, openGame, sleep, startOneBowlerAt300, tapPicture, typeLine,
  waitForText, watchBall,
} from '../../tests/web/browser/game.mjs';

const kLoads = 10;
const kTaps = 8;
const kMeasureMs = 10000;
// A roll's tone calls return 19 fine ticks a pair after the first pair: a strike's 33 rolling
// pairs and 8 falling chain pins by fine tick 760, a roll without chain pins by 608; the mark
// follows at once. The key ends the aiming delay it comes in, so it adds no aiming step.
const kStrikeFineTicks = 760;
const kRollFineTicks = 608;
const kFineTickMs = 2048 / 1193180 * 1000;

const rows = [];
const figure = (name, value, how) => rows.push([name, value, how]);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const percent = (cpuSeconds, ms) => (100 * cpuSeconds / (ms / 1000)).toFixed(2) + ' %';

// CPU seconds of Chromium's renderer processes over `ms`: the busiest one (the game's page) and
// all of them.
async function rendererCpu(browser, ms) {
  const before = new Map((await browser.processes()).map((p) => [p.id, p.cpuTime]));
  await sleep(ms);
  const deltas = (await browser.processes())
    .filter((p) => p.type === 'renderer')
    .map((p) => p.cpuTime - (before.get(p.id) ?? 0));
  return { busiest: Math.max(...deltas), all: deltas.reduce((a, b) => a + b, 0) };
}

const page = readFileSync(process.env.KORV_PAGE);
figure('page size', `${page.length} bytes, ${gzipSync(page, { level: 9 }).length} gzipped`,
       'the HTML file as built, and gzip -9 of it');

const browser = await Browser.launch();
try {
  const loads = [];
  for (let i = 0; i < kLoads; ++i) {
    const tab = await openGame(browser);
    loads.push(await tab.evaluate('Module.page.firstPaintAt'));
    await browser.send('Target.closeTarget', { targetId: tab.targetId });
  }
  figure('load to the title', `median ${median(loads).toFixed(1)} ms, slowest ${Math.max(...loads).toFixed(1)} ms`,
         `${kLoads} loads from file://: navigation start to the first paint (the title), performance.now()`);

  const game = await openGame(browser);
  await sleep(500);
  let cpu = await rendererCpu(browser, kMeasureMs);
  figure('CPU waiting at the speed question (cursor blinking)', `${percent(cpu.busiest, kMeasureMs)} (all renderers ${percent(cpu.all, kMeasureMs)})`,
         `Chromium's SystemInfo.getProcessInfo over ${kMeasureMs / 1000} s`);
  await typeLine(game, '300');
  await waitForText(game, 13, 7, 'HOW MANY BOWLERS ?(1-4):');
  await sleep(500);
  cpu = await rendererCpu(browser, kMeasureMs);
  figure('CPU waiting at the bowler question (nothing blinks)', `${percent(cpu.busiest, kMeasureMs)} (all renderers ${percent(cpu.all, kMeasureMs)})`,
         `as above`);
  await game.press('Digit1');
  await waitForText(game, 16, 8, "BOWLER 1'S NAME:? ");
  await typeLine(game, 'ann');
  await sleep(500);
  cpu = await rendererCpu(browser, kMeasureMs);
  figure('CPU while the ball aims at speed 300', `${percent(cpu.busiest, kMeasureMs)} (all renderers ${percent(cpu.all, kMeasureMs)})`,
         'as above, no key pressed');

  // What any change on screen costs here: a bare page that changes one pixel of a canvas (made
  // as the game's is) as often as the aiming ball moves at speed 300, and as the cursor turns.
  for (const [what, everyMs] of [['the aiming ball', 300], ['the cursor', 533]]) {
    const bare = await browser.open(`data:text/html,<canvas id=c width=352 height=220></canvas><script>
      const pen = document.getElementById('c').getContext('2d', { alpha: false, desynchronized: true }); let on = false;
      setInterval(() => { on = !on; pen.fillStyle = on ? '%23fff' : '%23000'; pen.fillRect(8, 8, 1, 1); }, ${everyMs});
      </script>`);
    await sleep(500);
    cpu = await rendererCpu(browser, kMeasureMs);
    figure(`CPU of a bare canvas changing one pixel as often as ${what}`,
           `${percent(cpu.busiest, kMeasureMs)} (all renderers ${percent(cpu.all, kMeasureMs)})`,
           `every ${everyMs} ms, for comparison: a page of nothing but that canvas`);
    await browser.send('Target.closeTarget', { targetId: bare.targetId });
  }

  // From the release key's event to the paint that shows the ball's mark: five strikes on row
  // 20, then four balls on row 23 (one pin without a chain, then none).
  await watchBall(game);
  await game.evaluate(`window.addEventListener('keydown', (e) => { window.korvKeyAt = e.timeStamp; }); 1`);
  const balls = [];
  for (let frame = 1; frame <= 5; ++frame) balls.push({ row: 20, col: 3 * frame + 7, ticks: kStrikeFineTicks });
  for (let frame = 6; frame <= 7; ++frame) {
    for (const slot of [0, 1]) balls.push({ row: 23, col: 3 * frame + 7 + slot, ticks: kRollFineTicks });
  }
  const ratios = new Map();
  for (const ball of balls) {
    await ballOnRow(game, ball.row);
    const marked = game.evaluate(`new Promise((resolve) => {
      korvWatch.waiters.push((t) => {
        const c = document.getElementById('screen');
        const x = (c.width - 320) / 2 + (${ball.col} - 1) * 8, y = (c.height - 200) / 2 + 2 * 8;
        const d = c.getContext('2d').getImageData(x, y, 8, 8).data;
        for (let i = 4; i < d.length; i += 4) {
          if (d[i] !== d[0] || d[i + 1] !== d[1] || d[i + 2] !== d[2]) { resolve(t - korvKeyAt); return true; }
        }
        return false;
      });
    })`);
    await game.press('Space');
    const ratio = (await marked) / (ball.ticks * kFineTickMs);
    ratios.set(ball.ticks, [...(ratios.get(ball.ticks) ?? []), ratio]);
  }
  for (const [ticks, rs] of ratios) {
    const what = ticks === kStrikeFineTicks ? 'a strike, 41 tone pairs' : 'no chain pin, 33 tone pairs';
    figure(`roll pacing, release key to the mark (${what})`,
           `ratio ${median(rs).toFixed(4)} (${Math.min(...rs).toFixed(4)} to ${Math.max(...rs).toFixed(4)})`,
           `${rs.length} balls, in the page's clock, against ${ticks} fine ticks (${(ticks * kFineTickMs).toFixed(1)} ms)`);
  }
  // From a finger's tap on the picture (its pointerdown) to the paint at which the released
  // ball has left column 1, on a phone, against one frame of 1/60 s plus one aiming step (the
  // time the aiming ball stands on a row, from the paints that move it).
  const phone = await openGame(browser, kPhonePortrait);
  await startOneBowlerAt300(phone);
  await phone.evaluate(`(() => {
    window.addEventListener('pointerdown', (e) => { window.korvTapAt = e.timeStamp; }, true);
    const moves = window.korvMoves = [];
    let row = 0;
    korvWatch.waiters.push((t) => {
      if (korvWatch.ballRow && korvWatch.ballRow !== row) moves.push(t);
      row = korvWatch.ballRow;
      return false;
    });
    return 1;
  })()`);
  const taps = [];
  for (let ball = 0; ball < kTaps; ++ball) {
    const row = ball % 2 ? 23 : 20;  // a strike, then balls that roll down an empty lane row
    await ballOnRow(phone, row);
    const left = phone.evaluate(`new Promise((resolve) => {
      korvWatch.waiters.push((t) => {
        if (korvWatch.ballRow === ${row}) return false;
        resolve(t - korvTapAt);
        return true;
      });
    })`);
    await tapPicture(phone);
    taps.push(await left);
  }
  const moves = await phone.evaluate('korvMoves');
  const steps = moves.slice(1).map((t, i) => t - moves[i]).filter((d) => d < 1000);
  const step = median(steps);
  figure('tap to the ball leaving column 1 (phone, speed 300)',
         `median ${median(taps).toFixed(1)} ms, slowest ${Math.max(...taps).toFixed(1)} ms`,
         `${taps.length} taps (Input.dispatchTouchEvent), pointerdown to the paint; one frame + one aiming step = ${(1000 / 60 + step).toFixed(1)} ms (step ${step.toFixed(1)} ms, median of ${steps.length})`);

  const audio = await game.evaluate('Module.page.audioFigures()');
  figure('tone changes placed too late for the audio clock', `${audio.late} of ${audio.changes}`,
         `the rolls' changes of tone on Web Audio's clock (AudioContext ${audio.state})`);
} finally {
  await browser.close();
}

const widths = [0, 1].map((i) => Math.max(...rows.map((r) => r[i].length)));
for (const [name, value, how] of rows) {
  console.log(`${name.padEnd(widths[0])}  ${value.padEnd(widths[1])}  ${how}`);
}
