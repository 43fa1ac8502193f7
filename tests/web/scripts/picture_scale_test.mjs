// The picture's scale on the page (host/web/picture_scale.js), over a table of stages and device
// pixel ratios: the largest whole number of device pixels to a frame pixel at which the frame
// fits (its border cut where the stage has no room for it), scaled down only where even 1x does
// not fit; centred on whole device pixels.
// Usage: node picture_scale_test.mjs
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { runInNewContext } from 'node:vm';

const source = readFileSync(new URL('../../../host/web/picture_scale.js', import.meta.url), 'utf8');
const context = {};
runInNewContext(`${source}; this.layout = korvPictureLayout;`, context);

// Stage in CSS pixels, device pixel ratio; the scale, and the canvas's width and left edge in
// device pixels (the canvas is 352 x 220 frame pixels, 264 of height at 6/5).
const kCases = [
  { what: 'phone upright', stage: [390, 460], ratio: 3, scale: 3, width: 1056, left: 57 },
  { what: 'phone sideways', stage: [614, 390], ratio: 3, scale: 4, width: 1408, left: 217 },
  { what: 'desktop, keys beside', stage: [1690, 1080], ratio: 1, scale: 4, width: 1408, left: 141 },
  { what: 'desktop at 125 %', stage: [1536, 864], ratio: 1.25, scale: 4, width: 1408, left: 256 },
  { what: 'a ratio of 2.625', stage: [412, 400], ratio: 2.625, scale: 3, width: 1056, left: 13 },
  { what: 'zoomed out to 50 %', stage: [1000, 800], ratio: 0.5, scale: 1, width: 352, left: 74 },
  { what: 'exactly 1x with the border', stage: [352, 264], ratio: 1, scale: 1, width: 352, left: 0 },
  { what: 'a small phone: the frame at 2x, its border cut', stage: [320, 240], ratio: 2, scale: 2, width: 704, left: -32 },
  { what: 'the frame exactly at 2x', stage: [640, 480], ratio: 1, scale: 2, width: 704, left: -32 },
  { what: 'a device pixel short of the frame at 2x', stage: [639, 480], ratio: 1, scale: 1, width: 352, left: 144 },
  { what: 'a device pixel short of the height at 2x', stage: [640, 479], ratio: 1, scale: 1, width: 352, left: 144 },
  { what: 'the border cut, the frame at 1x', stage: [330, 250], ratio: 1, scale: 1, width: 352, left: -11 },
  { what: 'a CSS size a hair under whole device pixels', stage: [389.99999, 460], ratio: 3, scale: 3, width: 1056, left: 57 },
  { what: 'the frame too large: scaled down', stage: [288, 400], ratio: 1, scale: 0.9, width: 316.8, left: -14 },
  { what: 'the height decides the scale-down', stage: [600, 120], ratio: 1, scale: 0.5, width: 176, left: 212 },
];

const close = (a, b) => Math.abs(a - b) < 1e-9;
let failed = 0;
for (const c of kCases) {
  const at = context.layout(c.stage[0], c.stage[1], c.ratio);
  const got = { scale: at.scale, width: at.width * c.ratio, left: at.left * c.ratio,
                height: at.height * c.ratio };
  try {
    assert.ok(close(got.scale, c.scale), `scale ${got.scale}, not ${c.scale}`);
    assert.ok(close(got.width, c.width), `width ${got.width}, not ${c.width}`);
    assert.ok(close(got.left, c.left), `left ${got.left}, not ${c.left}`);
    assert.ok(close(got.height, 264 * c.scale), `height ${got.height}, not ${264 * c.scale}`);
    // Centred: as much of the stage above the picture as below, to a device pixel.
    const down = Math.floor(c.stage[1] * c.ratio + 1e-6);
    assert.ok(Math.abs(down - got.height - 2 * at.top * c.ratio) <= 1, `top ${at.top * c.ratio}`);
  } catch (error) {
    console.error(`${c.what}: ${error.message}`);
    failed++;
  }
}
console.log(`${kCases.length - failed} of ${kCases.length} cases hold`);
process.exit(failed ? 1 : 0);
