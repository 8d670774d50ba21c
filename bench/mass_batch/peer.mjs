// SPDX-License-Identifier: MIT
// The same batch through the npm package mf-parser: one formula a line from
// standard input, and for each its formula weight, percent composition,
// monoisotopic mass and the m/z of the seven default ions, one line of
// output each.
import { readFileSync } from 'node:fs';
import { MF } from 'mf-parser';

const electron = 0.000548579909;
const mono = (formula) => new MF(formula).getInfo().monoisotopicMass;
// [M]+, [M+H]+, [M+Na]+, [M+K]+, [M+NH4]+, [M-H]-, [M+Cl]-
const ions = [
  [0, 1], [mono('H'), 1], [mono('Na'), 1], [mono('K'), 1], [mono('NH4'), 1],
  [-mono('H'), -1], [mono('Cl'), -1],
];

const out = [];
for (const line of readFileSync(0, 'utf8').split('\n')) {
  if (line === '') continue;
  try {
    const mf = new MF(line);
    const info = mf.getInfo();
    const composition = mf.getEA().map((e) => `${e.element}:${(e.ratio * 100).toFixed(6)}`);
    const m = info.monoisotopicMass;
    const mz = ions.map(([adduct, charge]) => ((m + adduct - charge * electron) / Math.abs(charge)).toFixed(6));
    out.push([line, info.mass.toFixed(6), composition.join(','), m.toFixed(6), ...mz].join('\t'));
  } catch (error) {
    out.push(`${line}\terror: ${error.message}`);
  }
}
process.stdout.write(out.join('\n') + '\n');
