// The page in headless Chromium against the native program: the same keys,
// typed as real key events, give the same 25 rows of text; files persist
// across a reload, download byte for byte and upload as the program reads
// them; the page asks for nothing but its own files.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, delimiter } from 'node:path';
import { chromium } from 'playwright-core';
import { serveFolder } from './static_server.mjs';

const nativeProgram = process.env.TITRALON_BIN;
const pageFolder = process.env.TITRALON_PAGE;

// Chromium from the setting, else the first on PATH.
function findChromium() {
  if (process.env.TITRALON_CHROMIUM) return process.env.TITRALON_CHROMIUM;
  for (const dir of (process.env.PATH ?? '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const path = join(dir, name);
      if (spawnSync('test', ['-x', path]).status === 0) return path;
    }
  }
  throw new Error('chromium was not found on PATH (scripts/setup.sh web installs it)');
}

let server;
let browser;
before(async () => {
  server = await serveFolder(pageFolder);
  browser = await chromium.launch({
    executablePath: findChromium(),
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
});
after(async () => {
  await browser?.close();
  await server?.close();
});

// The native program, headless: the keys on standard input, the last screen
// as 25 lines on standard output.
function nativeRows(keys, folder) {
  const run = spawnSync(nativeProgram, [], { input: keys, cwd: folder, encoding: 'utf8' });
  assert.equal(run.status, 0, run.stderr);
  const lines = run.stdout.split('\n');
  assert.equal(lines.pop(), '');
  assert.equal(lines.length, 25);
  return lines;
}

async function openPage(context) {
  const page = await (context ?? browser).newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.errors = errors;
  await page.goto(server.url);
  await settled(page);
  return page;
}

// Until the program waits for a key with none left to read, or has ended.
function settled(page) {
  return page.waitForFunction(() => {
    const s = window.titralonState;
    return s && (s.ended || (s.waiting && s.keysQueued() === 0));
  }, null, { timeout: 20000, polling: 20 });
}

// Types one step's keys as real key events, then waits for the program.
async function typeStep(page, keys) {
  for (const ch of keys) {
    if (ch === '\r') await page.keyboard.press('Enter');
    else if (ch === '\x1b') await page.keyboard.press('Escape');
    else if (ch === '\x7f') await page.keyboard.press('Backspace');
    else await page.keyboard.type(ch);
  }
  await settled(page);
}

function pageRows(page) {
  return page.$$eval('#screen .row', (rows) => rows.map((r) => r.textContent));
}

async function compare(steps, folder) {
  const expected = nativeRows(steps.join(''), folder);
  const page = await openPage();
  for (const step of steps) await typeStep(page, step);
  const rows = await pageRows(page);
  assert.equal(rows.length, 25);
  for (const row of rows) assert.equal([...row].length, 80);
  assert.deepEqual(rows.map((r) => r.trimEnd()), expected);
  assert.deepEqual(page.errors, []);
  const state = await page.evaluate(() => ({ ended: window.titralonState.ended }));
  await page.close();
  return state;
}

function withFolder(fn) {
  const folder = mkdtempSync(join(tmpdir(), 'titralon-web-'));
  return Promise.resolve(fn(folder)).finally(() => rmSync(folder, { recursive: true, force: true }));
}

// Each script: the steps typed one after another; the page is compared with
// the program's last screen. Every menu item but the command shell's.
const addWater = ['30\r', 'Water\r', 'H2O\r', '18.02\r', '100\r', '0\r', '1\r',
  ...Array(12).fill('\r')];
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
  'rate constants (15)': ['15\r'],
  'activation parameters (16)': ['16\r'],
  'enzyme kinetics (17)': ['17\r'],
  'quadratic equation (18)': ['18\r', '1,-3,2\r'],
  'least squares line (19)': ['19\r'],
  'formula weight (25)': ['25\r', 'CH3COOH\r'],
  'an isotope pattern (26)': ['26\r', '2\r', '6\r', '1\r', '0\r', '0\r', '0\r', '0\r', '0\r', '0\r'],
  'compounds file: a new file, a compound added, the listing (30)': [...addWater, '30\r', '*\r'],
  'items without a screen and a wrong number': ['3\r', '14\r', '31\r', '34\r'],
  'line editing: Backspace and Esc': ['25\r', 'CH3COOX\x7fH\r'],
  'exit (33)': ['33\r'],
};

for (const [name, steps] of Object.entries(scripts)) {
  test(`same screen as the native program: ${name}`, () => withFolder((folder) => compare(steps, folder)));
}

test('an overflow ends the program; the last screen stays and a line says how to start again', () =>
  withFolder(async (folder) => {
    const state = await compare(['1\r', '1e38, kcal, J\r'], folder);
    assert.equal(state.ended, true);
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

test('a compound added in the page is there after a reload, and downloads as the native file', () =>
  withFolder(async (folder) => {
    nativeRows(addWater.join(''), folder);
    const nativeFile = readFileSync(join(folder, '1.cpd'));
    const context = await browser.newContext({ acceptDownloads: true });
    let page = await openPage(context);
    for (const step of addWater) await typeStep(page, step);
    await page.close();
    page = await openPage(context);
    await typeStep(page, '30\r');
    await typeStep(page, '*\r');
    const listed = await pageRows(page);
    assert.ok(listed.some((r) => r.includes('Water')), listed.join('\n'));
    const [download] = await Promise.all([
      page.waitForEvent('download'),
      page.click('#file-list button:text-is("1.cpd")'),
    ]);
    const saved = join(folder, 'downloaded.cpd');
    await download.saveAs(saved);
    assert.deepEqual(readFileSync(saved), nativeFile);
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
