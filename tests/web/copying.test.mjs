// SPDX-License-Identifier: MIT
// Select all and copy: Ctrl+A selects the whole screen, as a terminal's
// select-all does, Ctrl+C copies it without the blanks at the rows' ends and
// the program hears neither; the next key is the program's again.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startPage, nativeRows, openPage, settled, typeStep, typeSteps, trimmedRows, withFolder } from './browser.mjs';

const env = startPage();
before(() => env.ready);
after(() => env.stop());

test('Ctrl+A then Ctrl+C copies the whole result screen and stays on it', () =>
  withFolder(async (folder) => {
    const context = await env.browser.newContext();
    await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: env.server.url });
    const page = await openPage(env, context);
    await page.evaluate(() => navigator.clipboard.writeText('nothing copied'));
    await typeSteps(page, ['25\r', 'CH3COOH\r']);
    const result = nativeRows('25\rCH3COOH\r', folder);
    for (const shortcut of ['Control+A', 'Control+C']) {
      await page.keyboard.press(shortcut);
      await settled(page);
    }
    const copied = await page.evaluate(() => navigator.clipboard.readText());
    assert.equal(copied.replace(/\n+$/, ''), result.join('\n').replace(/\n+$/, ''));
    assert.deepEqual(await trimmedRows(page), result, 'still the result screen');
    // The next key is the program's: back to the menu.
    await typeStep(page, 'm');
    assert.deepEqual(await trimmedRows(page), nativeRows('25\rCH3COOH\rm', folder));
    assert.equal(await page.evaluate(() => String(window.getSelection())), '');
    await context.close();
  }));
