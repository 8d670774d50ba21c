// Figures of the page, printed, not checked: the sizes of its files, the
// time from navigation to the menu waiting for a key on loopback, and the
// main thread's busy time while the page waits at the menu.
//   TITRALON_PAGE=build/web node tests/web/measure.mjs
import { readFileSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { join } from 'node:path';
import { execFileSync } from 'node:child_process';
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
await browser.close();
await server.close();
