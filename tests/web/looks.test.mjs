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

// The contrast of every cell's text against its background, as drawn.
function pairsShown(page) {
  return page.evaluate(() => {
    const rgb = (text) => text.match(/[\d.]+/g).slice(0, 3).map(Number);
    const luminance = (c) => {
      const [r, g, b] = c.map((v) => {
        const x = v / 255;
        return x <= 0.04045 ? x / 12.92 : ((x + 0.055) / 1.055) ** 2.4;
      });
      return 0.2126 * r + 0.7152 * g + 0.0722 * b;
    };
    const pairs = new Map();
    for (const span of document.querySelectorAll('#screen .row > span')) {
      if (span.textContent.trim() === '' || span.classList.contains('drawn')) continue;
      const style = getComputedStyle(span);
      const [a, b] = [luminance(rgb(style.color)), luminance(rgb(style.backgroundColor))].sort((x, y) => y - x);
      pairs.set(`${style.color} on ${style.backgroundColor}`, (a + 0.05) / (b + 0.05));
    }
    return Object.fromEntries(pairs);
  });
}

async function axeFindings(page) {
  await page.addScriptTag({ path: new URL('./node_modules/axe-core/axe.min.js', import.meta.url).pathname });
  const result = await page.evaluate(() => window.axe.run(document));
  return result.violations.filter((v) => v.impact === 'serious' || v.impact === 'critical')
    .map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).slice(0, 5).join(', ')}`);
}

test('high contrast (kept for the next visit): every pair shown reads at 4.5:1 or more, and axe finds nothing serious', () =>
  withFolder(async () => {
    const context = await env.browser.newContext({ bypassCSP: true });
    const page = await openPage(env, context);
    // A compound whose record shows the record's colours.
    await typeSteps(page, ['30\r', 'Water\r', 'H2O\r', '18.02\r', '100\r', '0\r', '1\r', ...Array(12).fill('\r'),
      '30\r', 'Water\r']);
    const plain = await pairsShown(page);
    assert.ok(Object.values(plain).some((ratio) => ratio < 4.5), 'the program\'s own palette, by default');
    await page.click('#high-contrast');
    const high = await pairsShown(page);
    assert.ok(Object.keys(high).length >= 3, JSON.stringify(high));
    for (const [pair, ratio] of Object.entries(high)) assert.ok(ratio >= 4.5, `${pair}: ${ratio.toFixed(2)}`);
    assert.deepEqual(await axeFindings(page), []);

    await page.reload();
    await page.waitForFunction(() => window.titralonState?.waiting);
    assert.equal(await page.isChecked('#high-contrast'), true);
    for (const [pair, ratio] of Object.entries(await pairsShown(page))) assert.ok(ratio >= 4.5, `${pair}: ${ratio}`);
    assert.deepEqual(await axeFindings(page), []);
    await context.close();
  }));
