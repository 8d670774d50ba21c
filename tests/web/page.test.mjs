// SPDX-License-Identifier: MIT
// The page in headless Chromium against the native program: the same keys,
// typed as real key events, give the same 25 rows of text; files persist
// across a reload, download byte for byte and upload as the program reads
// them; the page asks for nothing but its own files.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import {
  startPage, nativeRows, openPage as open, settled, typeStep, pageRows, withFolder,
} from './browser.mjs';
import { SHOW, scripts, addWater } from './dialogues.mjs';

const env = startPage();
let server;
let browser;
before(async () => {
  await env.ready;
  server = env.server;
  browser = env.browser;
});
after(() => env.stop());

const openPage = (context) => open(env, context);

function expectSameRows(rows, expected, typed) {
  assert.equal(rows.length, 25);
  for (const row of rows) assert.equal([...row].length, 80);
  assert.deepEqual(rows.map((r) => r.trimEnd()), expected, `after the keys ${JSON.stringify(typed)}`);
}

async function compare(steps, folder) {
  const page = await openPage();
  let typed = '';
  for (const step of steps) {
    if (step === SHOW) {
      // Each shorter run starts in an empty folder of its own, as the page did.
      const expected = await withFolder((f) => nativeRows(typed, f));
      expectSameRows(await pageRows(page), expected, typed);
      continue;
    }
    await typeStep(page, step);
    typed += step;
  }
  expectSameRows(await pageRows(page), nativeRows(typed, folder), typed);
  assert.deepEqual(page.errors, []);
  const state = await page.evaluate(() => ({ ended: window.titralonState.ended }));
  await page.close();
  return state;
}

for (const [name, steps] of Object.entries(scripts)) {
  test(`same screen as the native program: ${name}`, () => withFolder((folder) => compare(steps, folder)));
}

test('an overflow shows its number and what happened, then after a key the menu; the program goes on', () =>
  withFolder(async (folder) => {
    const state = await compare(['1\r', '1e38, kcal, J\r', SHOW, 'x'], folder);
    assert.equal(state.ended, false);
  }));

test('the end line outside the grid', async () => {
  const page = await openPage();
  await typeStep(page, '33\r');
  assert.match(await page.textContent('#status'), /Reload the page to start it again/);
  await page.close();
});

test('item 32 says there is no command shell, then the menu', () =>
  withFolder(async (folder) => {
    const page = await openPage();
    await typeStep(page, '32\r');
    const rows = await pageRows(page);
    assert.equal(rows[1].trimEnd(), ' The browser version of Titralon has no command shell.');
    assert.equal(rows[3].trimEnd(), ' Press any key to return to the menu.');
    await typeStep(page, 'x');
    assert.deepEqual((await pageRows(page)).map((r) => r.trimEnd()), nativeRows('', folder));
    await page.close();
  }));

// Nothing but the program's own writes stores these files: a reload reads
// back only what was written through to the browser's storage when each
// file was closed.
test('a compound and a data-point file saved in the page are there after a reload, and download as the native files', () =>
  withFolder(async (folder) => {
    const savePoints = ['15\r', '1\r', '\r', 'k\r', '2\r', '.1\r', '5\r', '.5\r', '30\r', 'n', 'y',
      'rates.dat\r', 'm'];
    nativeRows([...addWater, ...savePoints].join(''), folder);
    const context = await browser.newContext({ acceptDownloads: true });
    let page = await openPage(context);
    for (const step of [...addWater, ...savePoints]) await typeStep(page, step);
    await page.close();
    page = await openPage(context);
    await typeStep(page, '30\r');
    await typeStep(page, '*\r');
    const listed = await pageRows(page);
    assert.ok(listed.some((r) => r.includes('Water')), listed.join('\n'));
    for (const name of ['1.cpd', 'rates.dat']) {
      const [download] = await Promise.all([
        page.waitForEvent('download'),
        page.click(`#file-list button:text-is("${name}")`),
      ]);
      const saved = join(folder, 'downloaded-' + name);
      await download.saveAs(saved);
      assert.deepEqual(readFileSync(saved), readFileSync(join(folder, name)), name);
    }
    await context.close();
  }));

test('an uploaded compounds file is read as the native program reads it', () =>
  withFolder(async (folder) => {
    // A file as another program may have left it: LF line ends, a byte that
    // is not UTF-8, no line end at the close.
    const fields = ['Ethanol', 'C2H6O', '46.07', '78', '-114', '0.789', 'caf\xe9', '', '', '', '',
      '', '', '', 'last'];
    const bytes = Buffer.from(fields.join('\n'), 'latin1');
    writeFileSync(join(folder, '1.cpd'), bytes);
    const keys = ['30\r', 'Ethanol\r'];
    const expected = nativeRows(keys.join(''), folder);
    const page = await openPage();
    const upload = join(folder, 'upload');
    spawnSync('mkdir', [upload]);
    writeFileSync(join(upload, '1.cpd'), bytes);
    await page.setInputFiles('#upload', join(upload, '1.cpd'));
    await page.waitForFunction(() => document.querySelector('#file-list').textContent.includes('1.cpd'));
    for (const step of keys) await typeStep(page, step);
    assert.deepEqual((await pageRows(page)).map((r) => r.trimEnd()), expected);
    await page.close();
  }));

test('the page asks for nothing but its own files', async () => {
  const requests = [];
  const page = await browser.newPage();
  page.on('request', (r) => requests.push(r.url()));
  await page.goto(server.url);
  await settled(page);
  await page.close();
  assert.ok(requests.length > 0);
  for (const url of requests) assert.ok(url.startsWith(server.url), url);
});
