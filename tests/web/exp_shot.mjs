import { startPage, openPage, typeSteps } from '/work/wt/35/tests/web/browser.mjs';
const env = startPage(); await env.ready;
const context = await env.browser.newContext({ viewport: { width: 800, height: 500 } });
const page = await openPage(env, context);
if (process.env.HC) { await page.click('#high-contrast'); await page.reload(); await page.waitForFunction(() => window.titralonState?.waiting); }
await typeSteps(page, (process.env.KEYS ?? '26\r|2\r|6\r|1\r|\r|\r|\r|\r|\r|\r').split('|'));
if (process.env.PRINT) await page.emulateMedia({ media: 'print' });
await page.screenshot({ path: process.env.OUT ?? '/tmp/exp35/shot.png' });
await env.stop();
