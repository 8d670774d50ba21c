// SPDX-License-Identifier: MIT
// Figures of the page, printed, not checked: the sizes of its files, the
// time from navigation to the menu waiting for a key on loopback, the main
// thread's busy time while the page waits at the menu, the time of the
// isotope patterns with a negative count in the page against the native
// program's, and the repeated share of what a screen reader hears.
//   TITRALON_PAGE=build/web TITRALON_BIN=build/release/titralon node tests/web/measure.mjs
import { readFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { join } from 'node:path';
import { execFileSync, spawnSync } from 'node:child_process';
import { chromium } from 'playwright-core';
import { serveFolder } from './static_server.mjs';
import { launchBrowser } from './browser.mjs';
import { heardInDialogues, repeatedShare } from './heard.mjs';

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

// The isotope pattern of C100 H150 O40 N40 Cl10 Br10 with a negative count
// of I (every combination weighed), for each count of TITRALON_COUNTS
// (FROM..TO or a list, -60..-1 unless set). Timed from the last Enter to the
// result, best of TITRALON_TRIES (3), in the page against the native program.
const native = process.env.TITRALON_BIN ?? 'build/release/titralon';
const tries = Number(process.env.TITRALON_TRIES ?? 3);
const countsSetting = process.env.TITRALON_COUNTS ?? '-60..-1';
const counts = countsSetting.includes('..')
  ? (([from, to]) => Array.from({ length: to - from + 1 }, (_, i) => from + i))(countsSetting.split('..').map(Number))
  : countsSetting.split(',').map(Number);
const waiting = () => page.waitForFunction(() => {
  const s = window.titralonState;
  return s.waiting && s.keysQueued() === 0;
}, null, { timeout: 300000, polling: 10 });
await page.reload();
await waiting();
const best = (times) => Math.min(...times);
let worst = { ratio: 0 };
for (const count of counts) {
  const heavy = ['26', '100', '150', '40', '40', '10', '10', String(count), '', ''];
  const nativeTimes = [];
  for (let i = 0; i < tries; i++) {
    const start = performance.now();
    spawnSync(native, [], { input: heavy.map((line) => line + '\r').join('') });
    nativeTimes.push(performance.now() - start);
  }
  const pageTimes = [];
  for (let i = 0; i < tries; i++) {
    for (const line of heavy.slice(0, -1)) {
      await page.keyboard.type(line);
      await page.keyboard.press('Enter');
      await waiting();
    }
    const start = performance.now();
    await page.keyboard.press('Enter');
    await waiting();
    pageTimes.push(performance.now() - start);
    await page.keyboard.type('m');
    await waiting();
  }
  const ratio = best(pageTimes) / best(nativeTimes);
  if (ratio > worst.ratio) worst = { ratio, count };
  console.log(`isotope pattern, I = ${count}: page ${best(pageTimes).toFixed(0)} ms, native ` +
    `${best(nativeTimes).toFixed(0)} ms (best of ${tries}), page/native ${ratio.toFixed(2)}`);
}
console.log(`isotope patterns, I in ${countsSetting}: the largest page/native ${worst.ratio.toFixed(2)} (I = ${worst.count})`);
await browser.close();

// What a screen reader hears over every dialogue of the browser tests: the
// share read again while already on the screen, and the share heard before.
const env = { server, browser: await launchBrowser() };
let all = 0;
let old = 0;
let repeated = 0;
for (const dialogue of Object.values(await heardInDialogues(env))) {
  const share = repeatedShare(dialogue);
  all += share.all;
  old += share.old;
  repeated += share.repeated;
}
console.log(`screen-reader log over the dialogues: ${all} characters, ${(100 * old / all).toFixed(1)} % read again ` +
  `while on the screen, ${(100 * repeated / all).toFixed(1)} % heard before`);
await env.browser.close();
await server.close();
