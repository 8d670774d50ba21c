// SPDX-License-Identifier: MIT
// What a screen reader hears of the page's live log: the lines added to it,
// in batches (those added at once, as the program waits), and the share of
// their characters that repeat a line heard in an earlier batch.
import { SHOW, scripts } from './dialogues.mjs';
import { openPage, typeStep } from './browser.mjs';

// Two shares: of lines read again while they stood unchanged on the screen
// the last time lines were read ("old" text, which the page should never
// repeat), and of lines heard in any earlier batch (which also counts the
// titles and prompts the program writes anew when a dialogue comes round
// again).
export function repeatedShare({ batches, screens }) {
  let old = 0;
  const seen = new Set();
  let all = 0;
  let repeated = 0;
  for (const batch of batches) {
    const texts = batch.map((line) => line.trim());
    const i = batches.indexOf(batch);
    const shown = new Set(i > 0 ? screens[i - 1].map((row) => row.trim()) : []);
    for (const text of texts) {
      all += text.length;
      if (seen.has(text)) repeated += text.length;
      if (shown.has(text)) old += text.length;
    }
    for (const text of texts) seen.add(text);
  }
  return { all, old, repeated };
}

// Installed before the page runs: every batch of lines added to the log
// (kept even after the log drops them), and the screen's rows as each was
// read.
export function recordHeard() {
  window.heardLines = [];
  window.heardScreens = [];
  document.addEventListener('DOMContentLoaded', () => new MutationObserver((changes) => {
    const batch = [];
    for (const change of changes) {
      for (const node of change.addedNodes) batch.push(node.textContent);
    }
    if (batch.length > 0) {
      window.heardLines.push(batch);
      window.heardScreens.push([...document.querySelectorAll('#screen .row')].map((r) => r.textContent));
    }
  }).observe(document.getElementById('log'), { childList: true }));
}

// Every dialogue typed into a page of its own; the lines heard in each.
export async function heardInDialogues(env) {
  const result = {};
  for (const [name, steps] of Object.entries(scripts)) {
    const context = await env.browser.newContext();
    await context.addInitScript(recordHeard);
    const page = await openPage(env, context);
    for (const step of steps) if (step !== SHOW) await typeStep(page, step, 120000);
    result[name] = await page.evaluate(() => ({ batches: window.heardLines, screens: window.heardScreens }));
    await context.close();
  }
  return result;
}
