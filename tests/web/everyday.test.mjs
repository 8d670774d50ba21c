// SPDX-License-Identifier: MIT
// The page in everyday use, driven with real key, mouse and touch events:
// several tabs sharing the files, uploads and deletions that ask, a browser
// without storage, copying, screen readers, windows of every size, the
// keyboard and the controls, a page opened as a file.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { writeFileSync, mkdirSync } from 'node:fs';
import { join } from 'node:path';
import {
  startPage, nativeRows, openPage, settled, typeStep, typeSteps, trimmedRows, withFolder,
  listedFiles, pageFolder,
} from './browser.mjs';

const env = startPage();
before(() => env.ready);
after(() => env.stop());

const open = (context, url) => openPage(env, context, url);

// A data-point file saved from the rate constants' screen, back at the menu.
const savePoints = (name) => ['15\r', '1\r', '\r', 'k\r', '2\r', '.1\r', '5\r', '.5\r', '30\r', 'n', 'y',
  name + '\r', 'm'];
// The first compound of a new compounds file, and one more added to it.
const firstCompound = (name) => ['30\r', name + '\r', 'H2O\r', '18.02\r', '100\r', '0\r', '1\r',
  ...Array(12).fill('\r')];
const addedCompound = (name) => ['30\r', '+\r', name + '\r', 'H2O\r', '18.02\r', '100\r', '0\r', '1\r',
  ...Array(12).fill('\r')];

function fileIn(page, name) {
  return page.evaluate((n) => Array.from(FS.readFile('/titralon/' + n)), name);
}

async function upload(page, folder, name, bytes) {
  const dir = join(folder, 'upload-' + Math.random().toString(36).slice(2));
  mkdirSync(dir);
  writeFileSync(join(dir, name), bytes);
  await page.setInputFiles('#upload', join(dir, name));
}

async function answer(page, label) {
  await page.waitForSelector('#ask[open]');
  await page.click(`#ask button:text-is("${label}")`);
  await page.waitForFunction(() => !document.getElementById('ask').open);
}

test('two tabs keep each other\'s files and compounds, and a file deleted in one stays deleted', () =>
  withFolder(async () => {
    const context = await env.browser.newContext();
    const a = await open(context);
    const b = await open(context);
    await typeSteps(a, savePoints('a.dat'));
    // The other tab is told, and lists it without a key.
    await b.waitForFunction(() => document.querySelector('#file-list').textContent.includes('a.dat'));
    await typeSteps(b, savePoints('b.dat'));
    let c = await open(context);
    assert.deepEqual(await listedFiles(c), ['a.dat', 'b.dat']);
    await c.close();

    // The second tab opens the compounds file the first one began.
    await typeSteps(a, firstCompound('Alpha'));
    await typeSteps(b, addedCompound('Beta'));
    c = await open(context);
    await typeSteps(c, ['30\r', '*\r']);
    const listing = (await trimmedRows(c)).join('\n');
    assert.match(listing, /Alpha/);
    assert.match(listing, /Beta/);
    await c.close();

    // Deleted in one tab, asked first; the other tab's next save brings nothing back.
    await a.click('#file-list button[aria-label="Delete a.dat"]');
    await answer(a, 'Cancel');
    assert.ok((await listedFiles(a)).includes('a.dat'));
    await a.click('#file-list button[aria-label="Delete a.dat"]');
    await answer(a, 'Delete');
    await b.waitForFunction(() => !document.querySelector('#file-list').textContent.includes('a.dat'));
    await typeSteps(b, savePoints('c.dat'));
    c = await open(context);
    assert.deepEqual(await listedFiles(c), ['1.cpd', 'b.dat', 'c.dat']);
    for (const page of [a, b, c]) assert.deepEqual(page.errors, []);
    await context.close();
  }));

test('the files an earlier version of the page kept are there, once: a file deleted stays deleted', async () => {
  const context = await env.browser.newContext();
  const bytes = [...Buffer.from('2\r\n1,2\r\n3,4\r\n')];
  // As that page left them: one database named after the folder, a record per path.
  const setUp = await context.newPage();
  await setUp.goto(env.server.url + 'favicon.svg');
  await setUp.evaluate((data) => new Promise((resolve, reject) => {
    const r = indexedDB.open('/titralon', 21);
    r.onupgradeneeded = () => r.result.createObjectStore('FILE_DATA').createIndex('timestamp', 'timestamp');
    r.onsuccess = () => {
      const t = r.result.transaction(['FILE_DATA'], 'readwrite');
      const store = t.objectStore('FILE_DATA');
      store.put({ timestamp: new Date(), mode: 0o40755 }, '/titralon');
      store.put({ timestamp: new Date(), mode: 0o100644, contents: new Uint8Array(data) }, '/titralon/old.dat');
      t.oncomplete = () => { r.result.close(); resolve(); };
      t.onerror = () => reject(t.error);
    };
    r.onerror = () => reject(r.error);
  }), bytes);
  await setUp.close();
  let page = await open(context);
  assert.deepEqual(await listedFiles(page), ['old.dat']);
  assert.deepEqual(await fileIn(page, 'old.dat'), bytes);
  await page.click('#file-list button[aria-label="Delete old.dat"]');
  await answer(page, 'Delete');
  await page.waitForFunction(() => !document.querySelector('#file-list').textContent.includes('old.dat'));
  await page.close();
  page = await open(context);
  assert.deepEqual(await listedFiles(page), []);
  await context.close();
});

test('an upload of a file that is already there asks: keep both, cancel, replace', () =>
  withFolder(async (folder) => {
    const context = await env.browser.newContext();
    const page = await open(context);
    const first = Buffer.from('3\r\n1,2\r\n');
    const second = Buffer.from('2\r\n5,6\r\n');
    await upload(page, folder, 'p.dat', first);
    await page.waitForFunction(() => document.querySelector('#file-list').textContent.includes('p.dat'));
    assert.equal(await page.isVisible('#ask'), false);

    await upload(page, folder, 'p.dat', second);
    await answer(page, 'Keep both');
    await page.waitForFunction(() => document.querySelector('#file-list').textContent.includes('p-2.dat'));
    assert.deepEqual(await fileIn(page, 'p.dat'), [...first]);
    assert.deepEqual(await fileIn(page, 'p-2.dat'), [...second]);

    await upload(page, folder, 'p.dat', second);
    await answer(page, 'Cancel');
    assert.deepEqual((await listedFiles(page)).sort(), ['p-2.dat', 'p.dat']);
    assert.deepEqual(await fileIn(page, 'p.dat'), [...first]);

    await upload(page, folder, 'p.dat', second);
    await answer(page, 'Replace it');
    await page.waitForFunction(() => window.titralonState.syncs >= 3);
    assert.deepEqual(await fileIn(page, 'p.dat'), [...second]);
    // The keys are the program's again.
    await typeStep(page, '25\r');
    assert.deepEqual(await trimmedRows(page), nativeRows('25\r', folder));
    await context.close();
  }));

test('without storage (none, or refused) the program starts and a line says files will not be kept', () =>
  withFolder(async (folder) => {
    const ways = [
      () => Object.defineProperty(window, 'indexedDB', { value: undefined }),
      () => {
        IDBFactory.prototype.open = () => {
          throw new DOMException('The user denied permission to access the database.', 'SecurityError');
        };
      },
    ];
    for (const way of ways) {
      const context = await env.browser.newContext();
      await context.addInitScript(way);
      const page = await open(context);
      assert.deepEqual(await trimmedRows(page), nativeRows('', folder));
      assert.match(await page.textContent('#status'), /will not be kept/);
      await typeSteps(page, savePoints('kept.dat'));
      assert.deepEqual(await listedFiles(page), ['kept.dat']);
      assert.deepEqual(page.errors, []);
      await context.close();
    }
  }));

// The screen's cells as the page shows them: box, character and colours.
function cellsOf(page) {
  return page.evaluate(() => {
    const rows = [...document.querySelectorAll('#screen .row')];
    return rows.map((row) => {
      const box = row.getBoundingClientRect();
      const cells = [];
      for (const span of row.children) {
        const chars = [...span.textContent];
        const spanBox = span.getBoundingClientRect();
        const bg = /\bb(\d)\b/.exec(span.className)[1];
        const width = spanBox.width / chars.length;
        chars.forEach((ch, i) => cells.push({ ch, bg, x: spanBox.left + i * width, width }));
      }
      return { top: box.top, bottom: box.bottom, left: box.left, right: box.right, cells };
    });
  });
}

// The page's pixels, decoded in a page of their own.
async function pixels(page) {
  const png = await page.screenshot({ type: 'png' });
  const decoder = await env.browser.newPage();
  const result = await decoder.evaluate(async (data) => {
    const blob = await (await fetch('data:image/png;base64,' + data)).blob();
    const image = await createImageBitmap(blob);
    const canvas = new OffscreenCanvas(image.width, image.height);
    const context = canvas.getContext('2d');
    context.drawImage(image, 0, 0);
    return { width: image.width, height: image.height,
      data: Array.from(context.getImageData(0, 0, image.width, image.height).data) };
  }, png.toString('base64'));
  await decoder.close();
  return {
    ...result,
    at(x, y) {
      const i = (y * result.width + x) * 4;
      return result.data.slice(i, i + 3);
    },
  };
}

const brightness = ([r, g, b]) => r + g + b;

// Between the middles of two rows, down the middle of a cell that both fill
// (a coloured blank, a block or a vertical line), no pixel row is darker
// than the fill. Answers the seams found, and how many places were looked at.
async function seams(page, scale, filled) {
  const rows = await cellsOf(page);
  const image = await pixels(page);
  const found = [];
  let looked = 0;
  for (let r = 0; r + 1 < rows.length; r++) {
    const upper = rows[r];
    const lower = rows[r + 1];
    for (let c = 0; c < 80; c += 1) {
      const a = upper.cells[c];
      const b = lower.cells[c];
      if (!filled(a, b)) continue;
      looked++;
      const x = Math.floor((a.x + a.width / 2) * scale);
      const y0 = Math.floor(((upper.top + upper.bottom) / 2) * scale);
      const y1 = Math.floor(((lower.top + lower.bottom) / 2) * scale);
      const fill = Math.min(brightness(image.at(x, y0)), brightness(image.at(x, y1)));
      for (let y = y0; y <= y1; y++) {
        // A line a pixel wide may fall between two pixels: the brighter counts.
        const here = Math.max(...[x - 1, x, x + 1].map((xx) => brightness(image.at(xx, y))));
        if (here < fill - 30) {
          found.push(`row ${r + 1}/${r + 2}, column ${c + 1}, pixel row ${y}`);
          break;
        }
      }
    }
  }
  return { found, looked };
}

const colouredBlanks = (a, b) => a.ch === ' ' && b.ch === ' ' && a.bg !== '0' && a.bg === b.bg;

test('coloured rows and block and line characters join without a seam at 100 % and 125 %', () =>
  withFolder(async (folder) => {
    // A compound whose fields hold block and line characters (bytes of the
    // old code page: 0xDB a full block, 0xB3 a vertical line).
    // The name and the next field on two rows; the molecular weight over four.
    const fields = ['Blocks' + '\xdb'.repeat(40), '\xdb'.repeat(60), 'x', '\xb3'.repeat(300),
      ...Array(11).fill('')];
    const bytes = Buffer.from(fields.join('\r\n') + '\r\n', 'latin1');
    for (const scale of [1, 1.25]) {
      const context = await env.browser.newContext({ deviceScaleFactor: scale,
        viewport: { width: 1000, height: 700 } });
      const page = await open(context);
      let result = await seams(page, scale, colouredBlanks);
      assert.ok(result.looked > 0, 'the menu has coloured rows one above the other');
      assert.deepEqual(result.found, [], `the menu at ${scale * 100} %`);

      await typeSteps(page, ['26\r', '2\r', '6\r', '1\r', '\r', '\r', '\r', '\r', '\r', '\r']);
      result = await seams(page, scale, colouredBlanks);
      assert.ok(result.looked > 0, 'the isotope table is a coloured band');
      assert.deepEqual(result.found, [], `the isotope table at ${scale * 100} %`);
      await typeStep(page, 'm');

      await upload(page, folder, '1.cpd', bytes);
      await page.waitForFunction(() => document.querySelector('#file-list').textContent.includes('1.cpd'));
      await typeSteps(page, ['30\r', 'Blocks\r']);
      result = await seams(page, scale, (a, b) => a.ch === b.ch && (a.ch === '\u2588' || a.ch === '\u2502'));
      assert.ok(result.looked > 20, 'blocks and lines one above the other');
      assert.deepEqual(result.found, [], `block and line characters at ${scale * 100} %`);
      await context.close();
    }
  }));

test('the grid fits every window whole, keeping its shape: phone, narrow, laptop, large, 4K, zoomed', async () => {
  const windows = [
    { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
    { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true },
    { viewport: { width: 600, height: 900 } },
    { viewport: { width: 1280, height: 720 } },
    { viewport: { width: 2560, height: 1440 } },
    { viewport: { width: 1920, height: 1080 }, deviceScaleFactor: 2 },
    // 200 % zoom of a 1366 x 768 laptop.
    { viewport: { width: 683, height: 384 }, deviceScaleFactor: 2 },
  ];
  const shapes = [];
  for (const options of windows) {
    const context = await env.browser.newContext(options);
    const page = await open(context);
    const { width, height } = options.viewport;
    const box = await page.evaluate(() => {
      const b = document.getElementById('screen').getBoundingClientRect();
      const rows = [...document.querySelectorAll('#screen .row')];
      return { left: b.left, top: b.top, right: b.right, bottom: b.bottom,
        cut: rows.some((r) => r.scrollWidth > r.clientWidth + 1),
        scrollX: document.documentElement.scrollWidth > document.documentElement.clientWidth };
    });
    const name = `${width} x ${height}`;
    assert.ok(box.left >= 0 && box.top >= 0 && box.right <= width && box.bottom <= height,
      `${name}: the grid ${JSON.stringify(box)} lies inside the window`);
    assert.ok(box.right - box.left >= 0.6 * width || box.bottom - box.top >= 0.6 * height,
      `${name}: the grid ${JSON.stringify(box)} takes most of the window`);
    assert.equal(box.cut, false, `${name}: no row cut off`);
    assert.equal(box.scrollX, false, `${name}: nothing to scroll sideways to`);
    shapes.push((box.right - box.left) / (box.bottom - box.top));
    await context.close();
  }
  for (const shape of shapes) assert.ok(Math.abs(shape / shapes[0] - 1) < 0.04, `shapes ${shapes}`);
});

test('a wide character takes one cell, and a control character\'s picture is drawn in the grid\'s font', () =>
  withFolder(async (folder) => {
    const context = await env.browser.newContext();
    const page = await open(context);
    const cursorX = () => page.evaluate(() => document.querySelector('#screen .cursor').getBoundingClientRect().left);
    await page.keyboard.type('ab');
    await settled(page);
    const narrow = await cursorX();
    await page.keyboard.press('Backspace');
    await page.keyboard.press('Backspace');
    await page.keyboard.insertText('\u4e59\u9187');
    await settled(page);
    assert.equal(await cursorX(), narrow, 'two wide characters take two cells');
    const rows = await page.$$eval('#screen .row', (r) => r.map((row) => row.getBoundingClientRect().width));
    assert.ok(rows.every((w) => w === rows[0]), `every row as wide as the others: ${rows}`);
    await typeStep(page, '\x7f\x7f');

    // A compound name with control characters, shown as their pictures.
    const fields = ['Ctl\x01\x1b', ...Array(14).fill('')];
    await upload(page, folder, '1.cpd', Buffer.from(fields.join('\r\n') + '\r\n', 'latin1'));
    await page.waitForFunction(() => document.querySelector('#file-list').textContent.includes('1.cpd'));
    await typeSteps(page, ['30\r', 'Ctl\r']);
    const rowsText = (await trimmedRows(page)).join('\n');
    assert.match(rowsText, /Ctl\u2401\u241b/);
    // The fonts of what is seen: a cell drawn by its own rule shows that
    // rule's content, and the stand-in kept in its text for copying is unseen.
    const cdp = await context.newCDPSession(page);
    const { root } = await cdp.send('DOM.getDocument', { depth: -1 });
    const nodes = new Map();
    const walk = (node) => {
      nodes.set(node.nodeId, node);
      for (const child of [...(node.children ?? []), ...(node.pseudoElements ?? [])]) walk(child);
    };
    walk(root);
    const { nodeIds: spans } = await cdp.send('DOM.querySelectorAll', { nodeId: root.nodeId,
      selector: '#screen .row span:not(.pic)' });
    const { nodeIds: pictures } = await cdp.send('DOM.querySelectorAll', { nodeId: root.nodeId,
      selector: '#screen .row .pic' });
    const seen = [...spans, ...pictures.flatMap((id) => (nodes.get(id).pseudoElements ?? []).map((p) => p.nodeId))];
    assert.equal(seen.length, spans.length + 2, 'the two pictures are drawn by a rule of their own');
    await cdp.send('CSS.enable');
    const fonts = new Set();
    for (const nodeId of seen) {
      const { fonts: used } = await cdp.send('CSS.getPlatformFontsForNode', { nodeId });
      for (const f of used) fonts.add(f.familyName);
    }
    assert.deepEqual([...fonts], ['DejaVu Sans Mono']);
    await context.close();
  }));

test('Ctrl+C copies a selection without its trailing blanks, and without one goes to the program', () =>
  withFolder(async (folder) => {
    const context = await env.browser.newContext();
    const page = await open(context);
    await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: env.server.url });
    await page.evaluate(() => navigator.clipboard.writeText('nothing copied'));
    const menu = nativeRows('', folder);
    const box = await page.evaluate(() => {
      const rows = [...document.querySelectorAll('#screen .row')].map((r) => r.getBoundingClientRect());
      return { x: rows[0].left + 1, from: (rows[1].top + rows[1].bottom) / 2, to: (rows[4].top + rows[4].bottom) / 2 };
    });
    // Rows 2 to 4 and the start of row 5, as a mouse selects them.
    await page.mouse.move(box.x, box.from);
    await page.mouse.down();
    await page.mouse.move(box.x + 200, box.to, { steps: 5 });
    await page.mouse.move(box.x, box.to, { steps: 2 });
    await page.mouse.up();
    await page.keyboard.press('Control+C');
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    assert.equal(copied, menu.slice(1, 4).join('\n') + '\n');
    assert.equal(await page.evaluate(() => window.titralonState.keysQueued()), 0);

    // No selection: Ctrl+C is a key to the program, here the any key of item 32.
    await page.click('#screen');
    await typeStep(page, '32\r');
    await page.keyboard.press('Control+C');
    await settled(page);
    assert.deepEqual(await trimmedRows(page), menu);
    await context.close();
  }));

test('each line the program completes is read to a screen reader once, and the reading can be turned off', () =>
  withFolder(async (folder) => {
    const context = await env.browser.newContext();
    const page = await open(context);
    assert.equal(await page.getAttribute('#log', 'aria-live'), 'polite');
    const heard = () => page.$$eval('#log > *', (lines) => lines.map((l) => l.textContent));
    const atMenu = (await heard()).length;
    assert.ok(atMenu > 0, 'the menu is read');
    await typeStep(page, '25\r');
    const beforeResult = (await heard()).length;
    await typeStep(page, 'CH3COOH');
    assert.equal((await heard()).length, beforeResult, 'the user\'s own typing is not read back');
    await typeStep(page, '\r');
    const lines = (await heard()).slice(beforeResult);
    const rows = nativeRows('25\rCH3COOH\r', folder);
    assert.ok(lines.length > 0 && lines.length < 25, `new lines only: ${lines.join(' | ')}`);
    assert.ok(lines.some((l) => l.includes('M.W.=')), lines.join(' | '));
    for (const line of lines) {
      assert.notEqual(line.trim(), '');
      assert.ok(rows.includes(line), `a row of the screen: ${line}`);
    }
    // Turned off: nothing more is added, and the setting stays for the next visit.
    await page.click('#read-lines');
    assert.equal(await page.getAttribute('#log', 'aria-live'), 'off');
    const off = (await heard()).length;
    await typeStep(page, 'm');
    await typeStep(page, '1\r');
    assert.equal((await heard()).length, off);
    await page.reload();
    await settled(page);
    assert.equal(await page.isChecked('#read-lines'), false);
    await context.close();
  }));

const focusIsOnScreen = (page) => page.evaluate(() => document.activeElement?.id === 'keys');

test('Tab leaves the screen for the controls; a click or a key brings the focus back', () =>
  withFolder(async (folder) => {
    const context = await env.browser.newContext();
    const page = await open(context);
    await page.keyboard.press('Tab');
    assert.equal(await focusIsOnScreen(page), false);
    assert.equal(await page.evaluate(() => document.getElementById('controls').contains(document.activeElement)), true);
    assert.equal(await page.evaluate(() => window.titralonState.keysQueued()), 0);
    await page.click('#screen');
    assert.equal(await focusIsOnScreen(page), true);
    await typeStep(page, '25\r');
    assert.deepEqual(await trimmedRows(page), nativeRows('25\r', folder));
    // Back with Shift+Tab from the first control.
    await page.keyboard.press('Tab');
    await page.keyboard.press('Shift+Tab');
    assert.equal(await focusIsOnScreen(page), true);
    await typeStep(page, 'CH4\r');
    assert.deepEqual(await trimmedRows(page), nativeRows('25\rCH4\r', folder));
    await context.close();
  }));

test('after any button the keys go to the program: a download, the reading switch, a question', () =>
  withFolder(async (folder) => {
    const context = await env.browser.newContext({ acceptDownloads: true });
    const page = await open(context);
    await upload(page, folder, 'q.dat', Buffer.from('1\r\n1,2\r\n'));
    await page.waitForFunction(() => document.querySelector('#file-list').textContent.includes('q.dat'));
    let downloads = 0;
    page.on('download', () => downloads++);
    await page.click('#file-list button:text-is("q.dat")');
    await page.waitForFunction(() => document.activeElement?.id === 'keys');
    await typeStep(page, '25\r');
    await page.click('#read-lines');
    await page.waitForFunction(() => document.activeElement?.id === 'keys');
    await typeStep(page, 'CH4\r');
    await page.click('#file-list button[aria-label="Delete q.dat"]');
    await answer(page, 'Cancel');
    await page.waitForFunction(() => document.activeElement?.id === 'keys');
    await typeStep(page, 'm');
    assert.deepEqual(await trimmedRows(page), nativeRows('25\rCH4\rm', folder));
    assert.equal(downloads, 1);
    await context.close();
  }));

test('the browser\'s own keys stay the browser\'s: F5, F11, F12, Alt+Left', async () => {
  const context = await env.browser.newContext();
  // The last to hear a key: whether anything before it prevented the browser's action.
  await context.addInitScript(() => {
    window.addEventListener('keydown', (e) => {
      const heard = JSON.parse(sessionStorage.getItem('heard') ?? '[]');
      heard.push([e.key, e.altKey, e.defaultPrevented]);
      sessionStorage.setItem('heard', JSON.stringify(heard));
    });
  });
  const page = await open(context);
  for (const key of ['F5', 'F11', 'F12', 'Alt+ArrowLeft']) {
    await page.keyboard.press(key);
    await settled(page);
  }
  const heard = await page.evaluate(() => JSON.parse(sessionStorage.getItem('heard')));
  const keys = heard.filter(([key]) => key !== 'Alt');
  assert.deepEqual(keys, [['F5', false, false], ['F11', false, false], ['F12', false, false],
    ['ArrowLeft', true, false]]);
  assert.equal(await page.evaluate(() => window.titralonState.keysQueued()), 0);
  await context.close();
});

test('the first Backspace and arrow after a click outside the screen reach the program', () =>
  withFolder(async (folder) => {
    const context = await env.browser.newContext();
    const page = await open(context);
    await typeStep(page, '25');
    const outside = await page.evaluate(() => {
      const b = document.getElementById('status').getBoundingClientRect();
      return { x: b.left + 2, y: b.top + 2 };
    });
    await page.mouse.click(outside.x, outside.y);
    assert.equal(await focusIsOnScreen(page), false);
    await page.keyboard.press('Backspace');
    await settled(page);
    await page.mouse.click(outside.x, outside.y);
    await page.keyboard.press('ArrowLeft');
    await typeStep(page, '1');
    // "2", the cursor before it, "1": the line reads 12.
    assert.deepEqual(await trimmedRows(page), nativeRows('12', folder));
    await context.close();
  }));

test('on a phone a tap on the screen brings the keyboard, whose Backspace (key code 229) works', () =>
  withFolder(async (folder) => {
    const context = await env.browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3,
      isMobile: true, hasTouch: true });
    const page = await open(context);
    await page.evaluate(() => document.activeElement?.blur());
    await page.tap('#screen');
    assert.equal(await focusIsOnScreen(page), true);
    // The input that takes the keys is in view, where the keyboard opens.
    const input = await page.evaluate(() => {
      const b = document.getElementById('keys').getBoundingClientRect();
      return { left: b.left, top: b.top, right: b.right, bottom: b.bottom };
    });
    assert.ok(input.left >= 0 && input.top >= 0 && input.right <= 390 && input.bottom <= 844,
      JSON.stringify(input));
    await page.keyboard.insertText('25');
    await settled(page);
    // The keyboard's Backspace: a key of code 229, then its deletion in the input.
    const cdp = await context.newCDPSession(page);
    const key = { windowsVirtualKeyCode: 229, nativeVirtualKeyCode: 229, key: 'Unidentified', code: '' };
    await cdp.send('Input.dispatchKeyEvent', { type: 'rawKeyDown', ...key });
    await page.evaluate(() => document.execCommand('delete'));
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...key });
    await settled(page);
    assert.deepEqual(await trimmedRows(page), nativeRows('2', folder));
    await context.close();
  }));

test('opened as a file, the page says it must be served over http, and how', async () => {
  const page = await env.browser.newPage();
  await page.goto('file://' + join(pageFolder, 'index.html'));
  await page.waitForFunction(() => document.getElementById('status').textContent !== '');
  const status = await page.textContent('#status');
  assert.match(status, /served over http/);
  assert.match(status, /make web-run/);
  await page.close();
});
