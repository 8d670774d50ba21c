// SPDX-License-Identifier: MIT
// Offline: after a first visit the page opens with no network at all and
// runs; a new version served later is the one used, and the page says so;
// its manifest makes it installable.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, appendFileSync } from 'node:fs';
import { join } from 'node:path';
import { launchBrowser, pageFolder, settled, typeSteps, trimmedRows, nativeRows, withFolder } from './browser.mjs';
import { serveFolder } from './static_server.mjs';

let browser;
before(async () => { browser = await launchBrowser(); });
after(() => browser?.close());

// A served copy of the page, which a test may change as a new version.
async function servedCopy(folder) {
  const site = join(folder, 'site');
  cpSync(pageFolder, site, { recursive: true });
  return { site, server: await serveFolder(site) };
}

async function firstVisit(context, url) {
  const page = await context.newPage();
  await page.goto(url);
  await settled(page);
  // Until the copy is kept and the worker answers for the page.
  await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    while (!navigator.serviceWorker.controller) await new Promise((r) => setTimeout(r, 20));
  });
  return page;
}

test('after a first visit the page opens and runs with no network at all', () =>
  withFolder(async (folder) => {
    const { server } = await servedCopy(folder);
    const context = await browser.newContext();
    const page = await firstVisit(context, server.url);
    await context.setOffline(true);
    await page.reload();
    await settled(page);
    await typeSteps(page, ['25\r', 'CH4\r']);
    assert.deepEqual(await trimmedRows(page), nativeRows('25\rCH4\r', folder));
    // A page opened afresh, too.
    const other = await context.newPage();
    await other.goto(server.url);
    await settled(other);
    assert.match(await other.textContent('#screen'), /MAIN MENU/);
    await context.close();
    await server.close();
  }));

test('a new version served is the one running at the next visit, and the page says so', () =>
  withFolder(async (folder) => {
    const { site, server } = await servedCopy(folder);
    const context = await browser.newContext();
    const page = await firstVisit(context, server.url);
    assert.doesNotMatch(await page.textContent('#status'), /new version/);
    appendFileSync(join(site, 'page.css'), '\n#status { letter-spacing: 0.01em; }\n');
    await page.reload();
    await settled(page);
    await page.waitForFunction(() => /new version/.test(document.getElementById('status').textContent));
    assert.equal(await page.evaluate(() => getComputedStyle(document.getElementById('status')).letterSpacing),
      await page.evaluate(() => `${0.01 * parseFloat(getComputedStyle(document.getElementById('status')).fontSize)}px`));
    await context.close();
    await server.close();
  }));

test('the manifest makes the page installable', () =>
  withFolder(async (folder) => {
    const { server } = await servedCopy(folder);
    const context = await browser.newContext();
    const page = await firstVisit(context, server.url);
    const cdp = await context.newCDPSession(page);
    const manifest = await cdp.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, []);
    assert.equal(JSON.parse(manifest.data).name, 'Titralon');
    // Nothing in the way but the test's own private window.
    const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors.map((e) => e.errorId).filter((id) => id !== 'in-incognito'), []);
    await context.close();
    await server.close();
  }));
