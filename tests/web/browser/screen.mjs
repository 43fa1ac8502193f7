// The canvas read as the text screen it shows: 40 columns of 8 x 8 cells, centred in a border.
// Each cell is checked pixel by pixel against the glyph font and the palette (from the reference
// tool, which reads the fonts the game carries), never against a stored picture.
import { execFileSync } from 'node:child_process';

export const kColumns = 40;
export const kRows = 25;
export const kCell = 8;

const kReference = process.env.KORV_REFERENCE;

export function reference(...args) {
  return JSON.parse(execFileSync(kReference, args.map(String), { encoding: 'utf8', maxBuffer: 1 << 24 }));
}

let fontCache = null;
export function font() {
  if (!fontCache) fontCache = reference('font');
  return fontCache;
}

export class Screen {
  constructor(canvas) {
    this.canvas = canvas;
    this.left = (canvas.width - kColumns * kCell) / 2;
    this.top = (canvas.height - kRows * kCell) / 2;
  }

  pixel(x, y) {
    const i = (y * this.canvas.width + x) * 4;
    const d = this.canvas.data;
    return [d[i], d[i + 1], d[i + 2]];
  }

  // The colours of a cell's 64 pixels, row by row.
  cellPixels(row, col) {
    const out = [];
    for (let y = 0; y < kCell; ++y) {
      for (let x = 0; x < kCell; ++x) {
        out.push(this.pixel(this.left + (col - 1) * kCell + x, this.top + (row - 1) * kCell + y));
      }
    }
    return out;
  }

  // Whether a cell shows `code` in foreground `fg` on background `bg` exactly; `cursorLines` are
  // the scan lines (from the top) that the cursor covers in the foreground colour.
  cellShows(row, col, [code, fg, bg], cursorLines = []) {
    const { glyphs, palette } = font();
    const pixels = this.cellPixels(row, col);
    for (let y = 0; y < kCell; ++y) {
      for (let x = 0; x < kCell; ++x) {
        const inked = cursorLines.includes(y) || ((glyphs[code][y] >> (7 - x)) & 1) === 1;
        const want = palette[inked ? fg : bg];
        const got = pixels[y * kCell + x];
        if (got[0] !== want[0] || got[1] !== want[1] || got[2] !== want[2]) return false;
      }
    }
    return true;
  }

  // The character a cell shows, read back through the font: the printable code whose glyph
  // matches in the cell's two colours; ' ' for a cell of one colour, '?' for none.
  charAt(row, col) {
    const { glyphs } = font();
    const pixels = this.cellPixels(row, col);
    const key = (p) => p.join(',');
    const colours = [...new Set(pixels.map(key))];
    if (colours.length === 1) return ' ';
    if (colours.length > 2) return '?';
    for (const ink of colours) {
      for (let code = 32; code < 256; ++code) {
        let matches = true;
        for (let i = 0; i < 64 && matches; ++i) {
          const inked = ((glyphs[code][i >> 3] >> (7 - (i & 7))) & 1) === 1;
          matches = (key(pixels[i]) === ink) === inked;
        }
        if (matches) return String.fromCharCode(code);
      }
    }
    return '?';
  }

  rowText(row, first = 1, last = kColumns) {
    let text = '';
    for (let col = first; col <= last; ++col) text += this.charAt(row, col);
    return text;
  }

  // Whether every pixel outside the cells shows palette colour `colour`.
  borderIs(colour) {
    const want = font().palette[colour];
    const { width, height } = this.canvas;
    for (let y = 0; y < height; ++y) {
      for (let x = 0; x < width; ++x) {
        const inside = x >= this.left && x < this.left + kColumns * kCell &&
                       y >= this.top && y < this.top + kRows * kCell;
        if (inside) continue;
        const got = this.pixel(x, y);
        if (got[0] !== want[0] || got[1] !== want[1] || got[2] !== want[2]) return false;
      }
    }
    return true;
  }
}

// The cells that differ between the canvas and a reference screen; the cursor's cell may show
// either half of its blink.
export function differences(screen, expected) {
  const wrong = [];
  const cursor = expected.cursor;
  const cursorLines = cursor.halfBlock ? [4, 5, 6, 7] : [7];
  for (let row = 1; row <= kRows; ++row) {
    for (let col = 1; col <= kColumns; ++col) {
      const cell = expected.rows[row - 1][col - 1];
      const atCursor = cursor.visible && cursor.row === row && cursor.col === col;
      const shows = screen.cellShows(row, col, cell) ||
                    (atCursor && screen.cellShows(row, col, cell, cursorLines));
      if (!shows) wrong.push(`row ${row}, column ${col}: want code ${cell[0]} in ${cell[1]} on ${cell[2]}`);
    }
  }
  if (!screen.borderIs(expected.border)) wrong.push(`the border is not colour ${expected.border}`);
  return wrong;
}
