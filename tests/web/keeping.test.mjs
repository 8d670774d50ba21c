// SPDX-License-Identifier: MIT
// The page never loses work: a write the browser's storage refuses (no room
// left, an aborted transaction) is said in the status line and the live log,
// the program goes on, the files stay listed and downloadable, and a later
// key stores them.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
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
  return readFileSync(saved);
}

// Each way of refusing: how to start refusing and how to stop, and the
// reason the page gives.
const ways = {
  'a storage quota of one byte': {
    refuse: async (page, cdp) => cdp.send('Storage.overrideQuotaForOrigin',
      { origin: env.server.url.replace(/\/$/, ''), quotaSize: 1 }),
    allow: async (page, cdp) => cdp.send('Storage.overrideQuotaForOrigin',
      { origin: env.server.url.replace(/\/$/, '') }),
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
