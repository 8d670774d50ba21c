// SPDX-License-Identifier: MIT
// The page never loses work: a write the browser's storage refuses (no room
// left, an aborted transaction) is said in the status line and the live log,
// the program goes on, the files stay listed and downloadable, and a later
// key stores them.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, readdirSync, mkdirSync } from 'node:fs';
import { spawnSync } from 'node:child_process';
import { join } from 'node:path';
import {
  startPage, nativeRows, openPage, typeSteps, trimmedRows, withFolder, listedFiles,
} from './browser.mjs';

const env = startPage();
before(() => env.ready);
after(() => env.stop());

const savePoints = (name) => ['15\r', '1\r', '\r', 'k\r', '2\r', '.1\r', '5\r', '.5\r', '30\r', 'n', 'y',
  name + '\r'];
const heard = (page) => page.$$eval('#log > *', (lines) => lines.map((l) => l.textContent));

async function downloaded(page, folder, name) {
  const [download] = await Promise.all([
    page.waitForEvent('download'),
    page.click(`#file-list button:text-is("${name}")`),
  ]);
  const saved = join(folder, 'downloaded-' + name);
  await download.saveAs(saved);
  await page.waitForFunction(() => document.activeElement?.id === 'keys');
  return readFileSync(saved);
}

// Each way of refusing: how to start refusing and how to stop, and the
// reason the page gives.
const ways = {
  'a storage quota of one byte': {
    refuse: async (page, cdp) => cdp.send('Storage.overrideQuotaForOrigin',
      { origin: env.server.url.replace(/\/$/, ''), quotaSize: 1 }),
    allow: async (page, cdp) => cdp.send('Storage.overrideQuotaForOrigin',
      { origin: env.server.url.replace(/\/$/, ''), quotaSize: 1e9 }),
    reason: /^Files could not be kept: .*\S/,
  },
  'a write transaction that aborts': {
    refuse: (page) => page.evaluate(() => { window.abortWrites = true; }),
    allow: (page) => page.evaluate(() => { window.abortWrites = false; }),
    reason: /^Files could not be kept: the write was aborted$/,
  },
};

for (const [name, way] of Object.entries(ways)) {
  test(`a refused write (${name}) is said, the program goes on, the file downloads and a later key keeps it`, () =>
    withFolder(async (folder) => {
      const keys = savePoints('kept.dat');
      nativeRows([...keys, 'm'].join(''), folder);
      const context = await env.browser.newContext({ acceptDownloads: true });
      await context.addInitScript(() => {
        const original = IDBDatabase.prototype.transaction;
        IDBDatabase.prototype.transaction = function (stores, mode, ...rest) {
          const t = original.call(this, stores, mode, ...rest);
          if (window.abortWrites && mode === 'readwrite') queueMicrotask(() => t.abort());
          return t;
        };
      });
      const page = await openPage(env, context);
      const cdp = await context.newCDPSession(page);
      await way.refuse(page, cdp);
      await typeSteps(page, keys);
      const status = await page.textContent('#status');
      assert.match(status, way.reason);
      assert.ok((await heard(page)).includes(status), 'the live log says it too');
      // The program went on to its result, and on to the menu.
      await typeSteps(page, ['m']);
      assert.deepEqual(await trimmedRows(page), await withFolder((menu) => nativeRows('', menu)));
      assert.deepEqual(await listedFiles(page), ['kept.dat']);
      assert.match(await page.textContent('#file-list'), /not kept yet/);
      assert.deepEqual(await downloaded(page, folder, 'kept.dat'), readFileSync(join(folder, 'kept.dat')));
      assert.equal(await page.evaluate(() => window.titralonState.syncs), 0);

      // Room again: the next key stores the file.
      await way.allow(page, cdp);
      await typeSteps(page, ['25\r']);
      assert.equal(await page.evaluate(() => window.titralonState.syncs), 1);
      assert.doesNotMatch(await page.textContent('#status'), /could not be kept/);
      assert.doesNotMatch(await page.textContent('#file-list'), /not kept yet/);
      const other = await openPage(env, context);
      assert.deepEqual(await listedFiles(other), ['kept.dat']);
      assert.deepEqual(Buffer.from(await other.evaluate(() => Array.from(FS.readFile('/titralon/kept.dat')))),
        readFileSync(join(folder, 'kept.dat')));
      assert.deepEqual(page.errors, []);
      await context.close();
    }));
}

test('the first file stored asks the browser to keep the files for good, and the files panel says whether it does', () =>
  withFolder(async () => {
    const context = await env.browser.newContext();
    // A browser that grants it when asked.
    await context.addInitScript(() => {
      let granted = false;
      window.persistAsked = 0;
      Object.defineProperty(navigator.storage, 'persist', {
        value: async () => { window.persistAsked++; granted = true; return true; } });
      Object.defineProperty(navigator.storage, 'persisted', { value: async () => granted });
    });
    const page = await openPage(env, context);
    assert.equal(await page.evaluate(() => window.persistAsked), 0, 'not before anything is stored');
    assert.match(await page.textContent('#kept'), /Kept while the browser has room/);
    await typeSteps(page, [...savePoints('a.dat'), 'm', ...savePoints('b.dat'), 'm']);
    assert.equal(await page.evaluate(() => window.persistAsked), 1, 'asked once');
    await page.waitForFunction(() => /Kept for good/.test(document.getElementById('kept').textContent));
    await context.close();
  }));

test('"Download all" gives one tar of every file, byte for byte, whatever their names', () =>
  withFolder(async (folder) => {
    const context = await env.browser.newContext({ acceptDownloads: true });
    const page = await openPage(env, context);
    assert.equal(await page.isDisabled('#download-all'), true, 'nothing to download yet');
    const files = {
      'rates.dat': Buffer.from('2\r\n.1,5\r\n.5,30\r\n'),
      'é ü.dat': Buffer.from([0, 1, 2, 255, 13, 10]),
      ['long-' + 'x'.repeat(120) + '.dat']: Buffer.alloc(1500, 'a'),
      'empty.cpd': Buffer.alloc(0),
    };
    await page.evaluate((all) => {
      for (const [name, bytes] of Object.entries(all)) FS.writeFile('/titralon/' + name, new Uint8Array(bytes));
    }, Object.fromEntries(Object.entries(files).map(([n, b]) => [n, [...b]])));
    await typeSteps(page, ['25\r']);  // the next wait lists and stores them
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download-all')]);
    assert.equal(download.suggestedFilename(), 'titralon-files.tar');
    const tar = join(folder, 'all.tar');
    await download.saveAs(tar);
    const out = join(folder, 'out');
    mkdirSync(out);
    const untar = spawnSync('tar', ['-xf', tar, '-C', out], { encoding: 'utf8' });
    assert.equal(untar.status, 0, untar.stderr);
    assert.deepEqual(readdirSync(out).sort(), Object.keys(files).sort());
    for (const [name, bytes] of Object.entries(files)) assert.deepEqual(readFileSync(join(out, name)), bytes, name);
    await context.close();
  }));
