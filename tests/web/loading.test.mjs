// SPDX-License-Identifier: MIT
// Loading: the grid's place is kept before the script runs, so that the page
// does not jump as it comes in over a slow network, and the program's script
// is asked for by the page itself, beside the wasm.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startPage, settled } from './browser.mjs';

const env = startPage();
before(() => env.ready);
after(() => env.stop());

// A page loaded over a link of the given round trip; the layout shifts it
// met until the menu, and the order of its requests.
async function slowLoad(viewport, latency) {
  const context = await env.browser.newContext({ viewport });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions',
    { offline: false, latency, downloadThroughput: 1.5e6 / 8, uploadThroughput: 750e3 / 8 });
  const requests = [];
  page.on('request', (r) => requests.push({ url: r.url().replace(env.server.url, ''), at: Date.now() }));
  await context.addInitScript(() => {
    window.shifts = [];
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) if (!entry.hadRecentInput) window.shifts.push(entry.value);
    }).observe({ type: 'layout-shift', buffered: true });
  });
  await page.goto(env.server.url);
  await settled(page, 60000);
  await new Promise((r) => setTimeout(r, 300));
  const shift = await page.evaluate(() => window.shifts.reduce((a, b) => a + b, 0));
  await context.close();
  return { shift, requests };
}

test('over a 40 ms link the page shifts under 0.1 while it loads, in every window', async () => {
  for (const viewport of [{ width: 1280, height: 720 }, { width: 390, height: 844 }, { width: 1920, height: 1080 }]) {
    const { shift } = await slowLoad(viewport, 40);
    assert.ok(shift < 0.1, `${viewport.width} x ${viewport.height}: layout shift ${shift.toFixed(3)}`);
  }
});

test('titralon.js is asked for before page.js has run: beside the wasm, from the page itself', async () => {
  const { requests } = await slowLoad({ width: 1280, height: 720 }, 40);
  const first = (name) => requests.find((r) => r.url === name);
  assert.ok(first('titralon.js') && first('page.js') && first('titralon.wasm'), JSON.stringify(requests));
  // Asked for together with page.js, not a round trip or more after it came.
  assert.ok(first('titralon.js').at - first('page.js').at < 30, JSON.stringify(requests));
});
