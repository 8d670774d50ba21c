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

// In a script, a point where the page's screen is also compared with the
// native program's last screen for the keys typed so far.
const SHOW = Symbol('the screen so far');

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

// Each script: the steps typed one after another; the page is compared with
// the program's last screen. Every menu item but the command shell's.
const addWater = ['30\r', 'Water\r', 'H2O\r', '18.02\r', '100\r', '0\r', '1\r',
  ...Array(12).fill('\r')];
const typedFields = (fields) => fields.map((f) => f + '\r');
const aceticAcid = typedFields(['acetic acid', 'HAc', 'C2H4O2', '60.05', 'Sigma', 'NB1-23', 'Shelf 3',
  '16.6', '118, 1.049', 'none', '2.1 (s), 11.4 (s)', '20.8, 178.1', '60 (M+)', 'hygroscopic',
  'Merck Index']);
const ethanol = typedFields(['éthanol', 'EtOH', 'C2H6O', '46.07', 'Fluka', 'NB2-1', 'Cabinet A', '-114',
  '78, 0.789', '', '1.2 (t), 3.7 (q)', '', '', '', 'Beilstein']);
const scripts = {
  'the menu': [],
  'energy conversion (1)': ['1\r', '1, kcal, kJ\r'],
  'conversion of a typed UTF-8 unit (2)': ['2\r', '1, Å, m\r'],
  'solvent mixture (5)': ['5\r', 'e, w\r', '50, w\r'],
  'weak acid and strong base (10)': ['10\r', '1e-5, 0.1, 0.2,\r'],
  'weak acid and weak base (11)': ['11\r', '1e-5,1e-4,0.1,0.1,\r'],
  'an error message: division by zero (12)': ['12\r', '1\r', '1,2,25,25\r'],
  'thermodynamic parameters, then a key (12)': ['12\r', '2\r', '10, 25\r'],
  'boiling point (13)': ['13\r', 'T\r', '100\r', '760\r', '700\r'],
  'rate constants: points typed with a refused one, listed, saved; the plot and k1; the file loaded again (15)': [
    '15\r', '1\r', '\r', 'k\r', '3\r', '1\r', '.13\r', '8\r', '.22\r', '17\r', '.77\r', '32\r', SHOW,
    'n', 'y', 'rates.dat\r', SHOW, 'c', '1\r', '\r', 'f\r', 'rates.dat\r', SHOW, 'n'],
  'activation parameters: dH and dS from two rate constants, then a rate constant from them (16)': [
    '16\r', '1\r', '2,1,35,25\r', SHOW, 'c', '4\r', '14.3,-6.2,37\r'],
  'enzyme kinetics: points typed, listed, saved, the plot; then with an inhibitor, not saved (17)': [
    '17\r', '1\r', 'k\r', '3\r', '4.1\r', '.4\r', '9.3\r', '6\r', '1.6\r', '6.8\r', SHOW, 'n', 'y',
    'enz.dat\r', SHOW, 'c', '2\r', 'k\r', '.5,2\r', '3\r', '1\r', '1\r', '1.5\r', '3\r', '.75\r', '.6\r',
    SHOW, 'n', 'n'],
  'quadratic equation (18)': ['18\r', '1,-3,2\r'],
  'least squares line: pairs typed, listed, saved, the fit and plot, y from x; the file loaded, x from y (19)': [
    '19\r', 'k\r', '3\r', '0\r', '0\r', '1\r', '1\r', '2\r', '1\r', SHOW, 'n', 'y', 'pairs.dat\r', SHOW,
    'y\r', '4\r', SHOW, '\r', 'c', 'f\r', 'pairs.dat\r', SHOW, 'n', 'x\r', '2\r'],
  'formula weight (25)': ['25\r', 'CH3COOH\r'],
  'an isotope pattern (26)': ['26\r', '2\r', '6\r', '1\r', '0\r', '0\r', '0\r', '0\r', '0\r', '0\r'],
  // Every combination weighed, long enough for the page to be handed control
  // on the way on most machines: the pattern is the same after the pauses.
  'a long isotope pattern (26)': ['26\r', '60\r', '100\r', '20\r', '10\r', '4\r', '4\r', '-30\r', '\r', '\r'],
  // The slowest case met: the negative count of I leaves nothing to skip.
  'the heaviest isotope pattern met, every combination weighed (26)': ['26\r', '100\r', '150\r', '40\r',
    '40\r', '10\r', '10\r', '-40\r', '\r', '\r'],
  'compounds file: a new file, a compound added, the listing (30)': [...addWater, '30\r', '*\r'],
  'compounds file: two compounds entered, a search that finds one, one that finds none, the listing (30)': [
    '30\r', ...aceticAcid, SHOW, 'a', ...ethanol, SHOW, 'c', 'acid\r', SHOW, 'x', SHOW, 'C', 'Acetic\r', SHOW,
    'c', '*\r'],
  'items without a screen and a wrong number': ['3\r', '14\r', '31\r', '34\r'],
  'line editing: Backspace and Esc': ['25\r', 'CH3COOX\x7fH\r'],
  'exit (33)': ['33\r'],
};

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
