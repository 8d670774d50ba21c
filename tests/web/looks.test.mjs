// SPDX-License-Identifier: MIT
// How the page looks beyond the screen: printed (the 80x25 screen alone on
// one page, black on white or in its colours), and in high contrast.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startPage, openPage, typeSteps, trimmedRows, withFolder, nativeRows } from './browser.mjs';

const env = startPage();
before(() => env.ready);
after(() => env.stop());

// Portrait A4 and US letter at 96 px an inch, less 1 cm margins.
const printable = { width: Math.floor(((210 - 20) / 25.4) * 96), height: Math.floor(((279 - 20) / 25.4) * 96) };

async function printedLook(page) {
  return page.evaluate(() => {
    const visible = (el) => el.getClientRects().length > 0 && getComputedStyle(el).visibility !== 'hidden';
    const screen = document.getElementById('screen').getBoundingClientRect();
    const rows = [...document.querySelectorAll('#screen .row')];
    const colours = new Set();
    for (const span of document.querySelectorAll('#screen .row > span')) {
      const style = getComputedStyle(span);
      colours.add(`${style.color} on ${style.backgroundColor}`);
    }
    return {
      width: screen.width, height: screen.height, left: screen.left,
      cut: rows.some((r) => r.scrollWidth > r.clientWidth + 1),
      others: [...document.querySelectorAll('#controls, #controls *, h1')].filter(visible).map((e) => e.id || e.tagName),
      colours: [...colours],
    };
  });
}

test('printed from a wide window: the whole screen on one portrait page, black on white, nothing else', () =>
  withFolder(async (folder) => {
    const context = await env.browser.newContext({ viewport: { width: 1920, height: 1080 } });
    const page = await openPage(env, context);
    await typeSteps(page, ['26\r', '2\r', '6\r', '1\r', '\r', '\r', '\r', '\r', '\r', '\r']);
    await page.emulateMedia({ media: 'print' });
    const look = await printedLook(page);
    assert.ok(look.width <= printable.width && look.width > printable.width / 2, JSON.stringify(look));
    assert.ok(look.height <= printable.height, JSON.stringify(look));
    assert.equal(look.cut, false);
    assert.deepEqual(look.others, []);
    assert.deepEqual(look.colours, ['rgb(0, 0, 0) on rgb(255, 255, 255)']);
    assert.deepEqual(await trimmedRows(page),
      nativeRows(['26\r', '2\r', '6\r', '1\r', '\r', '\r', '\r', '\r', '\r', '\r'].join(''), folder));
    const pdf = await page.pdf({ format: 'A4', margin: { top: '1cm', bottom: '1cm', left: '1cm', right: '1cm' } });
    assert.equal(pdf.toString('latin1').match(/\/Type\s*\/Page\b/g).length, 1, 'one page');

    // In its colours, when chosen; the choice is kept.
    await page.emulateMedia({ media: 'screen' });
    await page.click('#print-colours');
    await page.reload();
    await page.waitForFunction(() => window.titralonState?.waiting);
    await page.emulateMedia({ media: 'print' });
    const coloured = await printedLook(page);
    // The menu's colours.
    assert.deepEqual(coloured.colours.sort(), ['rgb(0, 170, 170) on rgb(0, 0, 170)', 'rgb(170, 170, 170) on rgb(0, 0, 0)',
      'rgb(85, 85, 255) on rgb(0, 0, 0)']);
    await context.close();
  }));
