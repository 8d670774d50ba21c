// SPDX-License-Identifier: MIT
// Figures of the page, printed, not checked: the sizes of its files, the
// time from navigation to the menu waiting for a key on loopback, the main
// thread's busy time while the page waits at the menu, and the time of the
// slowest isotope pattern met in the page against the native program's.
//   TITRALON_PAGE=build/web TITRALON_BIN=build/release/titralon node tests/web/measure.mjs
import { readFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { join } from 'node:path';
import { execFileSync, spawnSync } from 'node:child_process';
import { chromium } from 'playwright-core';
import { serveFolder } from './static_server.mjs';

const folder = process.env.TITRALON_PAGE ?? 'build/web';
for (const name of ['titralon.wasm', 'titralon.js', 'page.js', 'page.css', 'index.html']) {
  const bytes = readFileSync(join(folder, name));
  console.log(`${name}: ${bytes.length} bytes, ${gzipSync(bytes, { level: 9 }).length} gzipped`);
}

const server = await serveFolder(folder);
const browser = await chromium.launch({
  executablePath: process.env.TITRALON_CHROMIUM ?? execFileSync('which', ['chromium']).toString().trim(),
  args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'],
});
const loads = [];
for (let i = 0; i < 5; i++) {
  const page = await browser.newPage();
  await page.goto(server.url);
  await page.waitForFunction(() => window.titralonState?.firstWait != null);
  loads.push(await page.evaluate(() => window.titralonState.firstWait));
  await page.close();
}
loads.sort((a, b) => a - b);
console.log(`navigation to the menu: median ${loads[2].toFixed(0)} ms (${loads.map((t) => t.toFixed(0)).join(', ')})`);

const page = await browser.newPage();
await page.goto(server.url);
await page.waitForFunction(() => window.titralonState?.waiting);
await page.keyboard.type('1');  // the cursor is visible at the menu's prompt
const cdp = await page.context().newCDPSession(page);
await cdp.send('Performance.enable');
const metric = async () => Object.fromEntries(
  (await cdp.send('Performance.getMetrics')).metrics.map((m) => [m.name, m.value]));
const before = await metric();
await new Promise((r) => setTimeout(r, 10000));
const after = await metric();
const busy = (name) => ((after[name] - before[name]) * 1000).toFixed(1);
console.log(`waiting at the menu for 10 s: tasks ${busy('TaskDuration')} ms, script ${busy('ScriptDuration')} ms, layout ${busy('LayoutDuration')} ms, style ${busy('RecalcStyleDuration')} ms`);

// The isotope pattern of C100 H150 O40 N40 Cl10 Br10 with -40 I: every
// combination weighed. Timed from the last Enter to the result.
const heavy = ['26', '100', '150', '40', '40', '10', '10', '-40', '', ''];
const native = process.env.TITRALON_BIN ?? 'build/release/titralon';
const nativeTimes = [];
for (let i = 0; i < 3; i++) {
  const start = performance.now();
  spawnSync(native, [], { input: heavy.map((line) => line + '\r').join('') });
  nativeTimes.push(performance.now() - start);
}
const waiting = () => page.waitForFunction(() => {
  const s = window.titralonState;
  return s.waiting && s.keysQueued() === 0;
}, null, { timeout: 120000, polling: 10 });
await page.reload();
await waiting();
const pageTimes = [];
for (let i = 0; i < 3; i++) {
  for (const line of heavy.slice(0, -1)) {
    await page.keyboard.type(line);
    await page.keyboard.press('Enter');
    await waiting();
  }
  const start = performance.now();
  await page.keyboard.press('Enter');
  await waiting();
  pageTimes.push(performance.now() - start);
  if (process.env.DEBUG) console.log((await page.$$eval("#screen .row", (r) => r.map((x) => x.textContent.trimEnd()))).join("\n"));
  await page.keyboard.type('m');
  await waiting();
}
const best = (times) => Math.min(...times);
console.log(`heaviest isotope pattern: page ${best(pageTimes).toFixed(0)} ms, native ${best(nativeTimes).toFixed(0)} ms ` +
  `(best of 3), page/native ${(best(pageTimes) / best(nativeTimes)).toFixed(2)}`);
await browser.close();
await server.close();
