// SPDX-License-Identifier: MIT
// Smaller points of everyday use: the delete question's focus, an upload of
// a compounds file that is already there, Alt with a letter, paste, emoji in
// one cell, and leaving the page with a line half typed or a compound half
// entered.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { writeFileSync, mkdirSync } from 'node:fs';
import { join } from 'node:path';
import {
  startPage, nativeRows, openPage, settled, typeStep, typeSteps, trimmedRows, withFolder, listedFiles,
} from './browser.mjs';

const env = startPage();
before(() => env.ready);
after(() => env.stop());

async function upload(page, folder, name, bytes) {
  const dir = join(folder, 'upload-' + Math.random().toString(36).slice(2));
  mkdirSync(dir);
  writeFileSync(join(dir, name), bytes);
  await page.setInputFiles('#upload', join(dir, name));
}

test('the delete question starts on Cancel: Enter keeps the file', () =>
  withFolder(async (folder) => {
    const context = await env.browser.newContext();
    const page = await openPage(env, context);
    await upload(page, folder, 'q.dat', Buffer.from('1\r\n1,2\r\n'));
    await page.waitForFunction(() => document.querySelector('#file-list').textContent.includes('q.dat'));
    await page.click('#file-list button[aria-label="Delete q.dat"]');
    await page.waitForSelector('#ask[open]');
    assert.equal(await page.evaluate(() => document.activeElement.textContent), 'Cancel');
    await page.keyboard.press('Enter');
    await page.waitForFunction(() => !document.getElementById('ask').open);
    assert.deepEqual(await listedFiles(page), ['q.dat']);
    await context.close();
  }));

test('an upload over a compounds file offers its compounds to the chain, not a second copy the program would never read', () =>
  withFolder(async (folder) => {
    const context = await env.browser.newContext();
    const page = await openPage(env, context);
    const choices = () => page.$$eval('#ask-choices button', (b) => b.map((x) => x.textContent));
    for (const [name, expected] of [
      ['1.cpd', ['Replace it', 'Add its compounds to the chain', 'Cancel']],
      ['p.dat', ['Replace it', 'Keep both', 'Cancel']],
    ]) {
      await upload(page, folder, name, Buffer.from('x\r\n'));
      await page.waitForFunction((n) => document.querySelector('#file-list').textContent.includes(n), name);
      await upload(page, folder, name, Buffer.from('y\r\n'));
      await page.waitForSelector('#ask[open]');
      assert.deepEqual(await choices(), expected, name);
      await page.click('#ask button:text-is("Cancel")');
      await page.waitForFunction(() => !document.getElementById('ask').open);
    }
    await context.close();
  }));

// Compounds named by their first field, the other 14 empty, as a file holds them.
const compoundLines = (names) => names.map((n) => [n, ...Array(14).fill('')].map((f) => f + '\r\n').join('')).join('');
const numbered = (stem, count) => Array.from({ length: count }, (_, i) => `${stem} ${i + 1}`);

test('the compounds of an upload over a compounds file go after the chain\'s last, 60 to a file', () =>
  withFolder(async (folder) => {
    for (const [had, uploaded, files, said] of [
      [2, 3, { '1.cpd': [...numbered('old', 2), ...numbered('new', 3)] }, '1.cpd'],
      [59, 3, { '1.cpd': [...numbered('old', 59), 'new 1'], '2.cpd': ['new 2', 'new 3'] }, '1.cpd, 2.cpd'],
    ]) {
      const context = await env.browser.newContext();
      const page = await openPage(env, context);
      await upload(page, folder, '1.cpd', Buffer.from(compoundLines(numbered('old', had))));
      await page.waitForFunction(() => document.querySelector('#file-list').textContent.includes('1.cpd'));
      await upload(page, folder, '1.cpd', Buffer.from(compoundLines(numbered('new', uploaded))));
      await page.waitForSelector('#ask[open]');
      await page.click('#ask button:text-is("Add its compounds to the chain")');
      await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('Added'));
      assert.equal(await page.textContent('#status'), `Added the ${uploaded} compounds of 1.cpd to the chain: ${said}.`);
      await settled(page);
      await page.waitForFunction((n) => document.querySelectorAll('#file-list li').length === n, Object.keys(files).length);
      assert.deepEqual(await listedFiles(page), Object.keys(files));
      for (const [name, names] of Object.entries(files)) {
        const bytes = await page.evaluate((n) => new TextDecoder('latin1').decode(FS.readFile('/titralon/' + n)), name);
        assert.equal(bytes, compoundLines(names), name);
      }
      // The program goes on: the menu answers, and finds an added compound.
      await typeSteps(page, ['30\r', 'new 1\r']);
      assert.ok((await trimmedRows(page)).some((r) => r.includes('new 1')), (await trimmedRows(page)).join('\n'));
      await context.close();
    }
  }));

test('Alt with a letter is the browser\'s (its menus); Ctrl+V and Shift+Insert paste into the program\'s line', () =>
  withFolder(async (folder) => {
    const context = await env.browser.newContext();
    await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: env.server.url });
    await context.addInitScript(() => {
      window.addEventListener('keydown', (e) => {
        if (e.altKey && e.key !== 'Alt') (window.altKeys ??= []).push([e.key, e.defaultPrevented]);
      });
    });
    const page = await openPage(env, context);
    for (const key of ['Alt+d', 'Alt+f']) await page.keyboard.press(key);
    await settled(page);
    assert.deepEqual(await page.evaluate(() => window.altKeys), [['d', false], ['f', false]]);
    assert.deepEqual(await trimmedRows(page), nativeRows('', folder));

    await typeStep(page, '25\r');
    await page.evaluate(() => navigator.clipboard.writeText('CH3'));
    await page.keyboard.press('Control+V');
    await settled(page);
    await page.evaluate(() => navigator.clipboard.writeText('COOH'));
    await page.keyboard.press('Shift+Insert');
    await settled(page);
    await typeStep(page, '\r');
    assert.deepEqual(await trimmedRows(page), nativeRows('25\rCH3COOH\r', folder));
    await context.close();
  }));

test('an emoji takes one cell, as other wide characters do, whatever its block', async () => {
  const context = await env.browser.newContext();
  const page = await openPage(env, context);
  await typeStep(page, '25\r');
  // CJK, the emoji blocks of faces, of transport, of chemistry, of newer
  // faces, and two symbols drawn as emoji.
  const characters = ['\u6f22', '\u{1f600}', '\u{1f680}', '\u{1f9ea}', '\u{1fae0}', '\u2615', '\u26a1'];
  await page.keyboard.insertText('a' + characters.join('') + 'z');
  await settled(page);
  await typeStep(page, '\r');  // the line stays on the screen, the cursor leaves it
  // Where each character of the typed line is drawn, against its cell.
  const placed = await page.evaluate(() => {
    const row = [...document.querySelectorAll('#screen .row')].find((r) => r.textContent.includes('a\u6f22'));
    const cell = parseFloat(getComputedStyle(document.documentElement).getPropertyValue('--cell-w'));
    const left = row.getBoundingClientRect().left;
    const found = [];
    let col = 0;
    for (const span of row.children) {
      const walker = document.createTreeWalker(span, NodeFilter.SHOW_TEXT);
      let spanCol = col;
      for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        let offset = 0;
        for (const ch of node.data) {
          const range = document.createRange();
          range.setStart(node, offset);
          range.setEnd(node, offset + ch.length);
          const box = range.getBoundingClientRect();
          found.push({ ch, col: spanCol, from: (box.left - left) / cell, to: (box.right - left) / cell });
          offset += ch.length;
          spanCol++;
        }
      }
      col = spanCol;
    }
    return found;
  });
  for (const ch of ['a', ...characters, 'z']) {
    const at = placed.find((p) => p.ch === ch);
    assert.ok(at, ch);
    assert.ok(at.from > at.col - 0.05 && at.to < at.col + 1.05,
      `${ch} (U+${ch.codePointAt(0).toString(16)}) in column ${at.col}: drawn from ${at.from} to ${at.to}`);
  }
  await context.close();
});

test('leaving with a line half typed or a compound half entered asks first; with neither, the page just closes', async () => {
  const context = await env.browser.newContext();
  for (const [keys, asks] of [
    [['25\r', 'CH3'], true],
    [['25\r', 'CH4\r'], false],
    // The compounds data entry of an empty folder: nothing taken yet, a
    // field taken and the next waiting, every field taken (the compound saved).
    [['30\r'], false],
    [['30\r', 'Ethanol\r'], true],
    [['30\r', ...Array(15).fill('x\r')], false],
  ]) {
    const page = await openPage(env, context);
    await typeSteps(page, keys);
    let asked = false;
    page.on('dialog', async (dialog) => {
      asked = dialog.type() === 'beforeunload';
      await dialog.accept();
    });
    await page.close({ runBeforeUnload: true });
    await page.waitForEvent('close');
    assert.equal(asked, asks, keys.join(''));
  }
  await context.close();
});

test('a combining accent joins the character before it and leaves the text after it in its columns', async () => {
  const context = await env.browser.newContext();
  const page = await openPage(env, context);
  await typeStep(page, '25\r');
  await page.keyboard.insertText('ae\u0301xyz');
  await settled(page);
  await typeStep(page, '\r');  // the line stays on the screen, the cursor leaves it
  const placed = await page.evaluate(() => {
    const row = [...document.querySelectorAll('#screen .row')].find((r) => r.textContent.includes('xyz'));
    const cell = parseFloat(getComputedStyle(document.documentElement).getPropertyValue('--cell-w'));
    const left = row.getBoundingClientRect().left;
    const at = {};
    const walker = document.createTreeWalker(row, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      for (const ch of ['a', 'e', '\u0301', 'x', 'z']) {
        const i = node.data.indexOf(ch);
        if (i < 0 || at[ch]) continue;
        const range = document.createRange();
        range.setStart(node, i);
        range.setEnd(node, i + 1);
        at[ch] = (range.getBoundingClientRect().left - left) / cell;
      }
    }
    return at;
  });
  // a, e with its accent, the accent's own cell, then x and z in theirs.
  const a = Math.round(placed.a);
  assert.ok(Math.abs(placed.e - (a + 1)) < 0.1, JSON.stringify(placed));
  assert.ok(Math.abs(placed.x - (a + 3)) < 0.1, JSON.stringify(placed));
  assert.ok(Math.abs(placed.z - (a + 5)) < 0.1, JSON.stringify(placed));
  await context.close();
});
