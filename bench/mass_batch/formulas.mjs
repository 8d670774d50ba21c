// SPDX-License-Identifier: MIT
// Writes the batch of formulas the mass batch benchmark reads: COUNT lines
// (default 100,000), the same on every run. A mix of small molecules, large
// ones (peptides and proteins up to the formula-weight calculator's limits of
// 999 atoms a group and 22 characters) and random formulas of common
// elements, every one a formula both programs take.
const count = Number(process.argv[2] ?? 100000);

// A small deterministic generator (mulberry32), so the batch never changes.
let state = 20260423;
function random() {
  state = (state + 0x6d2b79f5) | 0;
  let t = Math.imul(state ^ (state >>> 15), 1 | state);
  t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
  return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
}
const between = (low, high) => low + Math.floor(random() * (high - low + 1));
const pick = (list) => list[Math.floor(random() * list.length)];

const small = [
  'H2O', 'CH4', 'CO2', 'NH3', 'NaCl', 'C2H6O', 'C6H6', 'C2H4O2', 'CH3COOH', 'C6H12O6',
  'C8H10N4O2', 'C9H8O4', 'C13H18O2', 'C8H9NO2', 'C17H19NO3', 'C10H15N', 'C21H30O2',
  'C12H22O11', 'CHCl3', 'CHBr3', 'CCl4', 'H2SO4', 'H3PO4', 'C6H5Br', 'C7H5N3O6',
  'C10H16N5O13P3', 'C5H5N5', 'C3H7NO2', 'C6H14N4O2', 'C27H46O', 'KMnO4', 'CuSO4',
];
const large = [
  'C254H377N65O75S6',  // insulin
  'C999H999N99O99S9', 'C769H912N210O218S2', 'C378H629N105O118S', 'C48H72N10O12',
  'C266H408N72O78S4', 'C990H998N262O300S7', 'C512H800N140O150S5', 'C620H980N166O198S10',
  'C150H230N40O45S2', 'C423H688N112O131S3',
];
const elements = ['N', 'O', 'S', 'P', 'F', 'Cl', 'Br', 'I', 'Na', 'K', 'Si', 'Fe', 'Se', 'B'];

function randomFormula() {
  let text = `C${between(1, 120)}H${between(1, 240)}`;
  const extra = between(0, 3);
  for (let i = 0; i < extra; i++) {
    const group = pick(elements) + (random() < 0.7 ? String(between(1, 30)) : '');
    if (text.length + group.length > 22) break;
    text += group;
  }
  return text;
}

const lines = [];
for (let i = 0; i < count; i++) {
  const r = random();
  lines.push(r < 0.4 ? pick(small) : r < 0.55 ? pick(large) : randomFormula());
}
process.stdout.write(lines.join('\n') + '\n');
