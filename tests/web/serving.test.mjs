// SPDX-License-Identifier: MIT
// The page served compressed: every file of the built page has a .gz and a
// .br copy of the same bytes beside it, and the local server of make web-run
// answers each in the encoding the browser accepts, in which the page runs.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { request } from 'node:http';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';
import { launchBrowser, pageFolder, settled } from './browser.mjs';

const served = readdirSync(pageFolder).filter((name) => !/\.(gz|br)$/.test(name));
const serveScript = new URL('../../src/web/serve.py', import.meta.url).pathname;

let server;
let url;
before(async () => {
  server = spawn('python3', [serveScript, pageFolder, '0'], { stdio: ['ignore', 'pipe', 'inherit'] });
  url = await new Promise((resolve, reject) => {
    server.stdout.on('data', (data) => {
      const found = /http:\/\/127\.0\.0\.1:\d+\//.exec(String(data));
      if (found) resolve(found[0]);
    });
    server.on('exit', (code) => reject(new Error(`the server ended: ${code}`)));
  });
});
after(() => server?.kill());

function get(path, acceptEncoding) {
  return new Promise((resolve, reject) => {
    const headers = acceptEncoding === null ? {} : { 'Accept-Encoding': acceptEncoding };
    request(new URL(path, url), { headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    }).on('error', reject).end();
  });
}

const decode = { br: brotliDecompressSync, gzip: gunzipSync, none: (b) => b };

test('each file of the page has .gz and .br copies of the same bytes', () => {
  assert.ok(served.includes('titralon.wasm') && served.includes('index.html'), served.join(' '));
  for (const name of served) {
    const bytes = readFileSync(join(pageFolder, name));
    assert.deepEqual(gunzipSync(readFileSync(join(pageFolder, name + '.gz'))), bytes, name + '.gz');
    assert.deepEqual(brotliDecompressSync(readFileSync(join(pageFolder, name + '.br'))), bytes, name + '.br');
  }
});

test('the local server answers each file in the encoding asked for, with its own type', async () => {
  const cases = [
    ['gzip, deflate, br', 'br'], ['br;q=1.0, gzip;q=0.8', 'br'], ['gzip', 'gzip'], ['br;q=0, gzip', 'gzip'],
    ['identity', 'none'], [null, 'none'],
  ];
  const types = { '.wasm': 'application/wasm', '.js': 'text/javascript', '.html': 'text/html', '.css': 'text/css',
    '.svg': 'image/svg+xml' };
  for (const name of served) {
    const bytes = readFileSync(join(pageFolder, name));
    for (const [accept, encoding] of cases) {
      const res = await get(name, accept);
      assert.equal(res.status, 200, name);
      assert.equal(res.headers['content-encoding'] ?? 'none', encoding, `${name} for ${accept}`);
      assert.equal(res.headers.vary, 'Accept-Encoding');
      const type = types[name.slice(name.lastIndexOf('.'))];
      if (type) assert.ok(res.headers['content-type'].startsWith(type), `${name}: ${res.headers['content-type']}`);
      assert.deepEqual(decode[encoding](res.body), bytes, `${name} for ${accept}`);
    }
  }
  const root = await get('', 'br');
  assert.equal(root.headers['content-encoding'], 'br');
  assert.deepEqual(brotliDecompressSync(root.body), readFileSync(join(pageFolder, 'index.html')));
});

test('the page runs served so, to the menu, with its wasm compressed', async () => {
  const browser = await launchBrowser();
  const page = await browser.newPage();
  const encodings = {};
  page.on('response', async (r) => { encodings[r.url().replace(url, '')] = (await r.allHeaders())['content-encoding']; });
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  await page.goto(url);
  await settled(page);
  assert.deepEqual(errors, []);
  assert.equal(encodings['titralon.wasm'], 'br');
  assert.match(await page.textContent('#screen'), /MAIN MENU/);
  await browser.close();
});
