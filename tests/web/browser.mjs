// SPDX-License-Identifier: MIT
// What the browser tests share: headless Chromium, the page served on the
// loopback address, the native program to compare with, and the page's
// screen read as 25 rows of text.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, delimiter } from 'node:path';
import { chromium } from 'playwright-core';
import { serveFolder } from './static_server.mjs';

export const nativeProgram = process.env.TITRALON_BIN;
export const pageFolder = process.env.TITRALON_PAGE;

// Chromium from the setting, else the first on PATH.
export function findChromium() {
  if (process.env.TITRALON_CHROMIUM) return process.env.TITRALON_CHROMIUM;
  for (const dir of (process.env.PATH ?? '').split(delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const path = join(dir, name);
      if (spawnSync('test', ['-x', path]).status === 0) return path;
    }
  }
  throw new Error('chromium was not found on PATH (scripts/setup.sh web installs it)');
}

export function launchBrowser() {
  return chromium.launch({
    executablePath: findChromium(),
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
}

// The page's server and a browser, for one test file.
export function startPage() {
  const env = {};
  env.ready = Promise.all([serveFolder(pageFolder), launchBrowser()]).then(([server, browser]) => {
    env.server = server;
    env.browser = browser;
  });
  env.stop = async () => {
    await env.browser?.close();
    await env.server?.close();
  };
  return env;
}

// The native program, headless: the keys on standard input, the last screen
// as 25 lines on standard output.
export function nativeRows(keys, folder) {
  const run = spawnSync(nativeProgram, [], { input: keys, cwd: folder, encoding: 'utf8' });
  assert.equal(run.status, 0, run.stderr);
  const lines = run.stdout.split('\n');
  assert.equal(lines.pop(), '');
  assert.equal(lines.length, 25);
  return lines;
}

// A new page of the context (or of the browser), at the menu.
export async function openPage(env, context, url) {
  const page = await (context ?? env.browser).newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));
  page.errors = errors;
  await page.goto(url ?? env.server.url);
  await settled(page);
  return page;
}

// Until the program waits for a key with none left to read, or has ended.
export function settled(page, timeout = 20000) {
  return page.waitForFunction(() => {
    const s = window.titralonState;
    return s && (s.ended || (s.waiting && s.keysQueued() === 0));
  }, null, { timeout, polling: 20 });
}

// Types one step's keys as real key events, then waits for the program.
export async function typeStep(page, keys, timeout) {
  for (const ch of keys) {
    if (ch === '\r') await page.keyboard.press('Enter');
    else if (ch === '\x1b') await page.keyboard.press('Escape');
    else if (ch === '\x7f') await page.keyboard.press('Backspace');
    else await page.keyboard.type(ch);
  }
  await settled(page, timeout);
}

export async function typeSteps(page, steps) {
  for (const step of steps) await typeStep(page, step);
}

export function pageRows(page) {
  return page.$$eval('#screen .row', (rows) => rows.map((r) => r.textContent));
}

export async function trimmedRows(page) {
  return (await pageRows(page)).map((r) => r.trimEnd());
}

export function withFolder(fn) {
  const folder = mkdtempSync(join(tmpdir(), 'titralon-web-'));
  return Promise.resolve(fn(folder)).finally(() => rmSync(folder, { recursive: true, force: true }));
}

// The names in the page's list of files.
export function listedFiles(page) {
  return page.$$eval('#file-list li button:not(.delete)', (buttons) => buttons.map((b) => b.textContent));
}
