// SPDX-License-Identifier: MIT
// On a phone: held upright, a line says that landscape shows larger text;
// pinch zoom and panning work on the grid; a word being composed by the
// keyboard shows at the cursor until it is committed.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startPage, openPage, settled, typeStep } from './browser.mjs';

const env = startPage();
before(() => env.ready);
after(() => env.stop());

const phone = (width, height) => ({ viewport: { width, height }, deviceScaleFactor: 3, isMobile: true, hasTouch: true });

test('upright, a line says that landscape shows larger text; turned, it goes', async () => {
  const fonts = {};
  for (const [name, options, hinted] of [['portrait', phone(390, 844), true], ['landscape', phone(844, 390), false]]) {
    const context = await env.browser.newContext(options);
    const page = await openPage(env, context);
    assert.equal(await page.isVisible('#landscape-hint'), hinted, name);
    if (hinted) assert.match(await page.textContent('#landscape-hint'), /landscape shows larger text/);
    fonts[name] = await page.evaluate(() => parseFloat(getComputedStyle(document.getElementById('screen')).fontSize));
    await context.close();
  }
  assert.ok(fonts.landscape > 1.5 * fonts.portrait, JSON.stringify(fonts));
});

test('pinch zoom is the browser\'s: allowed on the grid, and the grid keeps its size when zoomed and panned', async () => {
  const context = await env.browser.newContext(phone(390, 844));
  const page = await openPage(env, context);
  const viewport = await page.getAttribute('meta[name="viewport"]', 'content');
  assert.doesNotMatch(viewport, /user-scalable\s*=\s*(no|0)|maximum-scale/);
  assert.match(await page.evaluate(() => getComputedStyle(document.getElementById('screen')).touchAction),
    /^(auto|manipulation)$|pinch-zoom/);
  const size = () => page.evaluate(() => getComputedStyle(document.getElementById('screen')).fontSize);
  const before = await size();
  // As a pinch leaves it: three times larger, moved to the right half.
  const cdp = await context.newCDPSession(page);
  await cdp.send('Emulation.setPageScaleFactor', { pageScaleFactor: 3 });
  await page.evaluate(() => window.scrollTo(200, 0));
  await page.waitForFunction(() => window.visualViewport.scale > 2.9);
  await new Promise((r) => setTimeout(r, 200));
  assert.equal(await size(), before, 'the grid is not fitted again to the zoomed view');
  await context.close();
});

test('a word being composed shows at the cursor, and the word committed goes to the program', async () => {
  const context = await env.browser.newContext(phone(844, 390));
  const page = await openPage(env, context);
  await typeStep(page, '25\r');
  await page.tap('#screen');
  const cdp = await context.newCDPSession(page);
  await cdp.send('Input.imeSetComposition', { text: 'ka', selectionStart: 2, selectionEnd: 2 });
  await page.waitForFunction(() => !document.getElementById('composing').hidden);
  const shown = await page.evaluate(() => {
    const c = document.getElementById('composing').getBoundingClientRect();
    const cursor = document.querySelector('#screen .cursor').getBoundingClientRect();
    return { text: document.getElementById('composing').textContent, dx: c.left - cursor.left, dy: c.top - cursor.top };
  });
  assert.equal(shown.text, 'ka');
  assert.ok(Math.abs(shown.dx) < 1 && Math.abs(shown.dy) < 1, JSON.stringify(shown));
  await cdp.send('Input.insertText', { text: '\u304b' });
  await settled(page);
  assert.equal(await page.isVisible('#composing'), false);
  const rows = await page.$$eval('#screen .row', (r) => r.map((x) => x.textContent));
  assert.ok(rows.some((r) => r.includes('\u304b')), rows.join('\n'));
  await context.close();
});
