// SPDX-License-Identifier: MIT
// The dialogues the browser tests type: one or more for every menu item but
// the command shell's, each a list of steps typed one after another.

// In a script, a point where the page's screen is also compared with the
// native program's last screen for the keys typed so far.
export const SHOW = Symbol('the screen so far');


// Each script: the steps typed one after another; the page is compared with
// the program's last screen. Every menu item but the command shell's.
export const addWater = ['30\r', 'Water\r', 'H2O\r', '18.02\r', '100\r', '0\r', '1\r',
  ...Array(12).fill('\r')];
const typedFields = (fields) => fields.map((f) => f + '\r');
const aceticAcid = typedFields(['acetic acid', 'HAc', 'C2H4O2', '60.05', 'Sigma', 'NB1-23', 'Shelf 3',
  '16.6', '118, 1.049', 'none', '2.1 (s), 11.4 (s)', '20.8, 178.1', '60 (M+)', 'hygroscopic',
  'Merck Index']);
const ethanol = typedFields(['éthanol', 'EtOH', 'C2H6O', '46.07', 'Fluka', 'NB2-1', 'Cabinet A', '-114',
  '78, 0.789', '', '1.2 (t), 3.7 (q)', '', '', '', 'Beilstein']);
export const scripts = {
  'the menu': [],
  'energy conversion (1)': ['1\r', '1, kcal, kJ\r'],
  'conversion of a typed UTF-8 unit (2)': ['2\r', '1, Å, m\r'],
  'solvent mixture (5)': ['5\r', 'e, w\r', '50, w\r'],
  'weak acid and strong base (10)': ['10\r', '1e-5, 0.1, 0.2,\r'],
  'weak acid and weak base (11)': ['11\r', '1e-5,1e-4,0.1,0.1,\r'],
  'an error message: division by zero (12)': ['12\r', '1\r', '1,2,25,25\r'],
  'thermodynamic parameters, then a key (12)': ['12\r', '2\r', '10, 25\r'],
  'boiling point (13)': ['13\r', 'T\r', '100\r', '760\r', '700\r'],
  'rate constants: points typed with a refused one, listed, saved; the plot and k1; the file loaded again (15)': [
    '15\r', '1\r', '\r', 'k\r', '3\r', '1\r', '.13\r', '8\r', '.22\r', '17\r', '.77\r', '32\r', SHOW,
    'n', 'y', 'rates.dat\r', SHOW, 'c', '1\r', '\r', 'f\r', 'rates.dat\r', SHOW, 'n'],
  'activation parameters: dH and dS from two rate constants, then a rate constant from them (16)': [
    '16\r', '1\r', '2,1,35,25\r', SHOW, 'c', '4\r', '14.3,-6.2,37\r'],
  'enzyme kinetics: points typed, listed, saved, the plot; then with an inhibitor, not saved (17)': [
    '17\r', '1\r', 'k\r', '3\r', '4.1\r', '.4\r', '9.3\r', '6\r', '1.6\r', '6.8\r', SHOW, 'n', 'y',
    'enz.dat\r', SHOW, 'c', '2\r', 'k\r', '.5,2\r', '3\r', '1\r', '1\r', '1.5\r', '3\r', '.75\r', '.6\r',
    SHOW, 'n', 'n'],
  'quadratic equation (18)': ['18\r', '1,-3,2\r'],
  'least squares line: pairs typed, listed, saved, the fit and plot, y from x; the file loaded, x from y (19)': [
    '19\r', 'k\r', '3\r', '0\r', '0\r', '1\r', '1\r', '2\r', '1\r', SHOW, 'n', 'y', 'pairs.dat\r', SHOW,
    'y\r', '4\r', SHOW, '\r', 'c', 'f\r', 'pairs.dat\r', SHOW, 'n', 'x\r', '2\r'],
  'formula weight (25)': ['25\r', 'CH3COOH\r'],
  'an isotope pattern (26)': ['26\r', '2\r', '6\r', '1\r', '0\r', '0\r', '0\r', '0\r', '0\r', '0\r'],
  // Every combination weighed, long enough for the page to be handed control
  // on the way on most machines: the pattern is the same after the pauses.
  'a long isotope pattern (26)': ['26\r', '60\r', '100\r', '20\r', '10\r', '4\r', '4\r', '-30\r', '\r', '\r'],
  // The slowest case met: the negative count of I leaves nothing to skip.
  'the heaviest isotope pattern met, every combination weighed (26)': ['26\r', '100\r', '150\r', '40\r',
    '40\r', '10\r', '10\r', '-40\r', '\r', '\r'],
  'compounds file: a new file, a compound added, the listing (30)': [...addWater, '30\r', '*\r'],
  'compounds file: two compounds entered, a search that finds one, one that finds none, the listing (30)': [
    '30\r', ...aceticAcid, SHOW, 'a', ...ethanol, SHOW, 'c', 'acid\r', SHOW, 'x', SHOW, 'C', 'Acetic\r', SHOW,
    'c', '*\r'],
  'items without a screen and a wrong number': ['3\r', '14\r', '31\r', '34\r'],
  'line editing: Backspace and Esc': ['25\r', 'CH3COOX\x7fH\r'],
  'exit (33)': ['33\r'],
};

