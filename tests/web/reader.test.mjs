// SPDX-License-Identifier: MIT
// What a screen reader hears: each line the program writes once, whether
// the screen scrolls by one row or by several; the main menu whole on the
// first visit and as one line after; and, over every dialogue the browser
// tests type, almost nothing read again that was already on the screen.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startPage, openPage, typeSteps, withFolder, nativeRows } from './browser.mjs';
import { heardInDialogues, repeatedShare, recordHeard } from './heard.mjs';

const env = startPage();
before(() => env.ready);
after(() => env.stop());

async function pageHearing() {
  const context = await env.browser.newContext();
  await context.addInitScript(recordHeard);
  const page = await openPage(env, context);
  page.heard = () => page.evaluate(() => window.heardLines);
  return page;
}

test('each prompt is heard once as the screen scrolls by one row, and by three', async () => {
  const page = await pageHearing();
  // Twelve points typed: the screen fills and then scrolls a row at each
  // prompt; a refused line scrolls by three.
  await typeSteps(page, ['15\r', '1\r', '\r', 'k\r', '20\r']);
  const start = (await page.heard()).length;
  const points = [];
  for (let i = 1; i <= 12; i++) points.push(`.${i + 10}\r`, `${i}\r`);
  await typeSteps(page, [...points, 'x\r']);
  const heard = (await page.heard()).slice(start);
  const prompts = [];
  for (let i = 2; i <= 13; i++) prompts.push([`t( ${i - 1} ) =`], [`x( ${i} ) =`]);
  assert.deepEqual(heard, [...prompts, ['Redo from start']]);
  await page.context().close();
});

test('the main menu is read whole on the first visit, then as one line', () =>
  withFolder(async (folder) => {
    const page = await pageHearing();
    const menu = nativeRows('', folder).filter((row) => row.trim() !== '');
    assert.deepEqual(await page.heard(), [menu]);
    await typeSteps(page, ['25\r', 'CH4\r', 'm']);
    await typeSteps(page, ['18\r', '1,-3,2\r', 'm']);
    const heard = await page.heard();
    const atMenu = heard.filter((batch) => batch.some((line) => /MAIN MENU|Main menu/.test(line)));
    assert.deepEqual(atMenu, [menu, ['Main menu: enter a number'], ['Main menu: enter a number']]);
    await page.context().close();
  }));

test('over every dialogue, under 5 % of what is read was already on the screen', async () => {
  const heard = await heardInDialogues(env);
  let all = 0;
  let old = 0;
  for (const dialogue of Object.values(heard)) {
    const share = repeatedShare(dialogue);
    all += share.all;
    old += share.old;
  }
  assert.ok(all > 0);
  assert.ok(old / all < 0.05, `${(100 * old / all).toFixed(1)} % read again`);
});
