// SPDX-License-Identifier: MIT
// The browser tests run on the Node that Debian 12 ships (18) as on newer
// ones: the tests and every package of the lockfile accept it, so that a
// newer driver that needs a newer Node is noticed here, not on Debian.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';

const oldestNode = 18;
const lock = JSON.parse(readFileSync(new URL('./package-lock.json', import.meta.url), 'utf8'));

// The oldest major version a range such as ">=18", ">= 16.14.0",
// "^18.0.0 || >=20" or ">=14 <22" admits, or null when it cannot be read.
function oldestMajor(range) {
  const majors = range.split('||').map((alternative) => {
    const m = /^\s*(?:>=|\^|~)?\s*v?(\d+)(?:\.[\dx*]+)*(?:\s+<=?\s*\d+(?:\.\d+)*)?\s*$/.exec(alternative);
    return m ? Number(m[1]) : null;
  });
  return majors.includes(null) ? null : Math.min(...majors);
}

test('the engine ranges are read as written', () => {
  assert.equal(oldestMajor('>=18'), 18);
  assert.equal(oldestMajor('>= 16.14.0'), 16);
  assert.equal(oldestMajor('^20.0.0 || >=18'), 18);
  assert.equal(oldestMajor('>=14 <22'), 14);
  assert.equal(oldestMajor('node 18'), null);
});

test(`the tests and every package they use run on Node ${oldestNode}`, () => {
  for (const [path, pkg] of Object.entries(lock.packages)) {
    const range = pkg.engines?.node;
    if (range === undefined) continue;
    const oldest = oldestMajor(range);
    assert.ok(oldest !== null && oldest <= oldestNode,
      `${path || 'the tests'} needs Node "${range}", newer than Debian 12's Node ${oldestNode}`);
  }
});
