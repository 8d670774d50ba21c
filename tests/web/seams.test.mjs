// SPDX-License-Identifier: MIT
// Block and shade cells side by side and one above the other join without a
// seam, along rows and down columns, at every zoom: 100, 125, 150, 200 and
// 300 %.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { writeFileSync, mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { startPage, openPage, typeSteps, withFolder } from './browser.mjs';

const env = startPage();
before(() => env.ready);
after(() => env.stop());

// Each cell of the screen: its character and its box, in CSS pixels.
function cellsOf(page) {
  return page.evaluate(() => [...document.querySelectorAll('#screen .row')].map((row) => {
    const box = row.getBoundingClientRect();
    const cells = [];
    for (const span of row.children) {
      const chars = [...span.textContent];
      const spanBox = span.getBoundingClientRect();
      const width = spanBox.width / chars.length;
      chars.forEach((ch, i) => cells.push({ ch, x: spanBox.left + i * width, width }));
    }
    return { top: box.top, bottom: box.bottom, cells };
  }));
}

// The segments, each from the middle of a cell to the middle of its
// neighbour of the same character (to the right, or below), whose pixels
// are not all as bright as the fill within a margin: looked at in the
// screenshot, decoded in a page of its own.
async function seamsOn(page, segments) {
  const png = await page.screenshot({ type: 'png' });
  const decoder = await env.browser.newPage();
  const found = await decoder.evaluate(async ([data, all]) => {
    const image = await createImageBitmap(await (await fetch('data:image/png;base64,' + data)).blob());
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    const at = (x, y) => {
      const i = (y * image.width + x) * 4;
      return pixels[i] + pixels[i + 1] + pixels[i + 2];
    };
    const seams = [];
    for (const { name, x0, y0, x1, y1 } of all) {
      const fill = at(x0, y0);
      if (Math.abs(fill - at(x1, y1)) > 30) continue;
      const steps = Math.max(x1 - x0, y1 - y0);
      for (let i = 0; i <= steps; i++) {
        const x = x0 + (x1 > x0 ? i : 0);
        const y = y0 + (y1 > y0 ? i : 0);
        if (Math.abs(at(x, y) - fill) > 45) {
          seams.push(`${name} at pixel ${x},${y}`);
          break;
        }
      }
    }
    return seams;
  }, [png.toString('base64'), segments]);
  await decoder.close();
  return found;
}

async function seams(page, scale, kinds) {
  const rows = await cellsOf(page);
  const segments = [];
  const middle = (row) => (row.top + row.bottom) / 2;
  for (let r = 0; r < rows.length; r++) {
    for (let c = 0; c < 80; c++) {
      const a = rows[r].cells[c];
      if (!kinds.includes(a.ch)) continue;
      const right = rows[r].cells[c + 1];
      if (right && right.ch === a.ch) {
        const y = Math.floor(middle(rows[r]) * scale);
        segments.push({ name: `${a.ch} row ${r + 1}, columns ${c + 1}/${c + 2}`, y0: y, y1: y,
          x0: Math.floor((a.x + a.width / 2) * scale), x1: Math.floor((right.x + right.width / 2) * scale) });
      }
      const below = rows[r + 1]?.cells[c];
      if (below && below.ch === a.ch) {
        const x = Math.floor((a.x + a.width / 2) * scale);
        segments.push({ name: `${a.ch} rows ${r + 1}/${r + 2}, column ${c + 1}`, x0: x, x1: x,
          y0: Math.floor(middle(rows[r]) * scale), y1: Math.floor(middle(rows[r + 1]) * scale) });
      }
    }
  }
  return { found: await seamsOn(page, segments), looked: segments.length };
}

test('full blocks and shade cells join along rows and down columns at 100, 125, 150, 200 and 300 %', () =>
  withFolder(async (folder) => {
    // A compound whose fields hold blocks and shades (bytes of the old code
    // page: 0xDB a full block, 0xB0-0xB2 the three shades), each over rows.
    const fields = ['Shades' + '\xdb'.repeat(40), '\xdb'.repeat(60), '\xb0'.repeat(70), '\xb1'.repeat(160),
      '\xb2'.repeat(160), ...Array(10).fill('')];
    const bytes = Buffer.from(fields.join('\r\n') + '\r\n', 'latin1');
    const dir = join(folder, 'upload');
    mkdirSync(dir);
    writeFileSync(join(dir, '1.cpd'), bytes);
    const problems = [];
    for (const scale of [1, 1.25, 1.5, 2, 3]) {
      const context = await env.browser.newContext({ deviceScaleFactor: scale, viewport: { width: 1000, height: 700 } });
      const page = await openPage(env, context);
      await page.setInputFiles('#upload', join(dir, '1.cpd'));
      await page.waitForFunction(() => document.querySelector('#file-list').textContent.includes('1.cpd'));
      await typeSteps(page, ['30\r', 'Shades\r']);
      const result = await seams(page, scale, ['\u2588', '\u2591', '\u2592', '\u2593']);
      assert.ok(result.looked > 100, `${scale}: ${result.looked} places`);
      if (result.found.length > 0) problems.push(`${scale * 100} %: ${result.found.length} seams, ${result.found.slice(0, 4).join('; ')}`);
      await context.close();
    }
    assert.deepEqual(problems, []);
  }));
