// SPDX-License-Identifier: MIT
'use strict';
// The page's side of the program: draws the 25x80 grid as text scaled to the
// window, queues the keys the program reads, keeps the files in the
// browser's storage (one record per file, shared by every tab of the page)
// and offers them for download, upload and deletion, and reads the lines
// the program writes to a screen reader. The program (titralon.js) calls it
// through Module.titralonPage.
(function () {
  const ROWS = 25;
  const COLS = 80;
  const screen = document.getElementById('screen');
  const frame = document.getElementById('frame');
  const keyInput = document.getElementById('keys');
  const statusLine = document.getElementById('status');
  const fileList = document.getElementById('file-list');
  const upload = document.getElementById('upload');
  const controls = document.getElementById('controls');
  const log = document.getElementById('log');
  const readLines = document.getElementById('read-lines');
  const askDialog = document.getElementById('ask');

  const state = { waiting: false, ended: false, firstWait: null, syncs: 0 };

  function showStatus(text) {
    statusLine.textContent = text;
  }

  // ---- The grid's size ----
  // The grid keeps its shape (rows 1.2 times the font size, cells as wide as
  // the font's characters) and takes the largest size at which it fits the
  // window whole. A cell is a whole number of device pixels wide and a row a
  // whole number high, so that cells and rows meet on pixel edges.
  const ROW_EM = 1.2;
  const probe = document.createElement('span');
  probe.textContent = 'M'.repeat(COLS);
  probe.style.position = 'absolute';
  probe.style.visibility = 'hidden';
  probe.style.whiteSpace = 'pre';
  probe.style.fontSize = '100px';
  screen.appendChild(probe);
  let cellPerFont = 0.6;
  const landscapeHint = document.getElementById('landscape-hint');
  let fitted = { font: 16, row: 19.2, cell: 9.6 };

  function fit() {
    if (probe.isConnected) {
      const measured = probe.getBoundingClientRect().width / COLS / 100;
      if (measured > 0) cellPerFont = measured;
      probe.remove();
      document.documentElement.style.setProperty('--cell-per-font', String(cellPerFont));
    }
    const dpr = window.devicePixelRatio || 1;
    const chrome = 2 * (4 + 1);  // the screen's padding and border
    const width = document.documentElement.clientWidth - 16 - chrome;
    // The controls below stay in view when they take little of the window.
    const below = controls.offsetHeight + 8;
    const height = window.innerHeight - 16 - chrome - (below <= window.innerHeight / 5 ? below : 0);
    const byWidth = width / COLS;
    const byHeight = (height / ROWS / ROW_EM) * cellPerFont;
    let cellDevice = Math.max(1, Math.floor(Math.min(byWidth, byHeight) * dpr));
    const rowFor = (c) => Math.max(1, Math.round((c / dpr / cellPerFont) * ROW_EM * dpr)) / dpr;
    while (cellDevice > 1 && rowFor(cellDevice) * ROWS > height) cellDevice--;
    const cell = cellDevice / dpr;
    const font = cell / cellPerFont;
    const row = rowFor(cellDevice);
    fitted = { font, row, cell };
    const style = document.documentElement.style;
    style.setProperty('--font-px', font + 'px');
    style.setProperty('--row-h', row + 'px');
    style.setProperty('--cell-w', cell + 'px');
    style.setProperty('--lw', Math.max(1, Math.round(row * dpr / 14)) / dpr + 'px');
    // Held upright, a phone shows the grid small: turned, larger.
    landscapeHint.hidden = !(window.innerHeight > window.innerWidth && font < 10);
    placeKeyInput();
  }

  // ---- The grid ----
  const rowElements = [];
  const drawn = new Uint32Array(ROWS * COLS).fill(0xffffffff);
  const drawnCursor = new Int32Array(ROWS).fill(-1);
  const rowText = new Array(ROWS).fill(' '.repeat(COLS));
  let cursorAt = { row: 0, col: 0, visible: false };
  for (let r = 0; r < ROWS; r++) {
    const div = document.createElement('div');
    div.className = 'row';
    const span = document.createElement('span');
    span.className = 'f7 b0';
    span.textContent = ' '.repeat(COLS);
    span.style.width = `calc(${COLS} * var(--cell-w))`;
    div.appendChild(span);
    screen.appendChild(div);
    rowElements.push(div);
  }

  // Characters that take two cells in a terminal font (East Asian wide and
  // full-width forms, emoji); here each takes one, drawn at half its width.
  function isWide(code) {
    return (code >= 0x1100 && code <= 0x115f) || (code >= 0x2e80 && code <= 0x303e) ||
      (code >= 0x3041 && code <= 0xa4cf) || (code >= 0xac00 && code <= 0xd7a3) ||
      (code >= 0xf900 && code <= 0xfaff) || (code >= 0xfe30 && code <= 0xfe4f) ||
      (code >= 0xff00 && code <= 0xff60) || (code >= 0xffe0 && code <= 0xffe6) ||
      (code >= 0x1f300 && code <= 0x1f64f) || (code >= 0x1f900 && code <= 0x1f9ff) ||
      (code >= 0x20000 && code <= 0x3fffd) ||
      (code >= 0x1f000 && /\p{Extended_Pictographic}/u.test(String.fromCodePoint(code))) ||
      /\p{Emoji_Presentation}/u.test(String.fromCodePoint(code));
  }

  const isMark = (code) => code >= 0x300 && /\p{M}/u.test(String.fromCodePoint(code));

  // The pictures of the control characters (U+2400-U+2421), which the
  // program sends in their place, lettered in the grid's own font as the
  // pictures are: the first letters above, the last below.
  const controlNames = ['NUL', 'SOH', 'STX', 'ETX', 'EOT', 'ENQ', 'ACK', 'BEL', 'BS', 'HT', 'LF', 'VT',
    'FF', 'CR', 'SO', 'SI', 'DLE', 'DC1', 'DC2', 'DC3', 'DC4', 'NAK', 'SYN', 'ETB', 'CAN', 'EM', 'SUB',
    'ESC', 'FS', 'GS', 'RS', 'US', 'SP', 'DEL'];
  function controlPicture(code) {
    const name = controlNames[code - 0x2400];
    return name.length === 3 ? name.slice(0, 2) + '\n ' + name[2] : name[0] + '\n ' + name[1];
  }

  // Block and line characters drawn as boxes reaching the cell's edges, so
  // that they join their neighbours in every direction at every size. A box
  // is [x0, y0, x1, y1]; each coordinate a fraction of the cell plus a
  // number of line widths.
  const boxArms = {  // up, right, down, left: 1 a single line, 2 a double one
    0x2500: '0101', 0x2502: '1010', 0x250c: '0110', 0x2510: '0011', 0x2514: '1100', 0x2518: '1001',
    0x251c: '1110', 0x2524: '1011', 0x252c: '0111', 0x2534: '1101', 0x253c: '1111',
    0x2550: '0202', 0x2551: '2020', 0x2552: '0210', 0x2553: '0120', 0x2554: '0220', 0x2555: '0012',
    0x2556: '0021', 0x2557: '0022', 0x2558: '1200', 0x2559: '2100', 0x255a: '2200', 0x255b: '1002',
    0x255c: '2001', 0x255d: '2002', 0x255e: '1210', 0x255f: '2120', 0x2560: '2220', 0x2561: '1012',
    0x2562: '2021', 0x2563: '2022', 0x2564: '0212', 0x2565: '0121', 0x2566: '0222', 0x2567: '1202',
    0x2568: '2101', 0x2569: '2202', 0x256a: '1212', 0x256b: '2121', 0x256c: '2222',
  };
  const bands = { 1: [[-0.5, 0.5]], 2: [[-1.5, -0.5], [0.5, 1.5]] };
  const halfWidth = { 0: 0, 1: 0.5, 2: 1.5 };

  function lineBoxes(arms) {
    const [up, right, down, left] = [...arms].map(Number);
    const across = Math.max(halfWidth[left], halfWidth[right]);
    const along = Math.max(halfWidth[up], halfWidth[down]);
    const boxes = [];
    for (const [a, b] of bands[up] ?? []) boxes.push([[0.5, a], [0, 0], [0.5, b], [0.5, across]]);
    for (const [a, b] of bands[down] ?? []) boxes.push([[0.5, a], [0.5, -across], [0.5, b], [1, 0]]);
    for (const [a, b] of bands[left] ?? []) boxes.push([[0, 0], [0.5, a], [0.5, along], [0.5, b]]);
    for (const [a, b] of bands[right] ?? []) boxes.push([[0.5, -along], [0.5, a], [1, 0], [0.5, b]]);
    return boxes;
  }

  function blockBoxes(code) {
    const whole = (x0, y0, x1, y1) => [[x0, 0], [y0, 0], [x1, 0], [y1, 0]];
    const quarters = { ul: whole(0, 0, 0.5, 0.5), ur: whole(0.5, 0, 1, 0.5),
      ll: whole(0, 0.5, 0.5, 1), lr: whole(0.5, 0.5, 1, 1) };
    if (code === 0x2580) return [whole(0, 0, 1, 0.5)];
    if (code >= 0x2581 && code <= 0x2588) return [whole(0, 1 - (code - 0x2580) / 8, 1, 1)];
    if (code >= 0x2589 && code <= 0x258f) return [whole(0, 0, (0x2590 - code) / 8, 1)];
    if (code === 0x2590) return [whole(0.5, 0, 1, 1)];
    if (code === 0x2594) return [whole(0, 0, 1, 1 / 8)];
    if (code === 0x2595) return [whole(7 / 8, 0, 1, 1)];
    const sets = { 0x2596: 'll', 0x2597: 'lr', 0x2598: 'ul', 0x2599: 'ul ll lr', 0x259a: 'ul lr',
      0x259b: 'ul ur ll', 0x259c: 'ul ur lr', 0x259d: 'ur', 0x259e: 'ur ll', 0x259f: 'ur ll lr' };
    if (sets[code]) return sets[code].split(' ').map((q) => quarters[q]);
    return null;
  }

  const shades = { 0x2591: 25, 0x2592: 50, 0x2593: 75 };
  const drawings = new Map();

  // The background layers that draw a character, or null for one the font draws.
  function drawing(code) {
    if (drawings.has(code)) return drawings.get(code);
    let result = null;
    const boxes = boxArms[code] ? lineBoxes(boxArms[code]) : blockBoxes(code);
    const at = ([f, m], size) => `calc(${f} * var(${size}) + ${m} * var(--lw))`;
    // A box that reaches the cell's right or lower edge goes on into the bleed.
    const span = ([f0, m0], [f1, m1], size) =>
      `calc(${f1 - f0} * var(${size}) + ${m1 - m0} * var(--lw)${f1 === 1 && m1 === 0 ? ' + var(--bleed)' : ''})`;
    // A shade and the full block fill the whole cell: painted as the cell's
    // own colour, which the browser lays on whole device pixels, so that
    // neighbours join at any zoom (an image's edge may fall inside a pixel).
    if (shades[code]) {
      result = { fill: (bg) => `color-mix(in srgb, currentColor ${shades[code]}%, var(--c${bg}))` };
    } else if (code === 0x2588) {
      result = { fill: () => 'currentColor' };
    } else if (boxes) {
      result = {
        image: boxes.map(() => 'linear-gradient(currentColor, currentColor)').join(', '),
        size: boxes.map(([x0, y0, x1, y1]) => `${span(x0, x1, '--cell-w')} ${span(y0, y1, '--row-h')}`).join(', '),
        position: boxes.map(([x0, y0]) => `left ${at(x0, '--cell-w')} top ${at(y0, '--row-h')}`).join(', '),
      };
    }
    drawings.set(code, result);
    return result;
  }

  // ---- High contrast ----
  // The screen keeps the program's palette; in high contrast a foreground
  // too close to its background (under 4.5:1) is drawn in its bright or dim
  // partner, else in white or black, whichever reads.
  const palette = ['000000', 'aa0000', '00aa00', 'aa5500', '0000aa', 'aa00aa', '00aaaa', 'aaaaaa',
    '555555', 'ff5555', '55ff55', 'ffff55', '5555ff', 'ff55ff', '55ffff', 'ffffff'];
  const luminance = (hex) => {
    const [r, g, b] = [0, 2, 4].map((i) => {
      const c = parseInt(hex.slice(i, i + 2), 16) / 255;
      return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const contrast = (a, b) => {
    const [x, y] = [luminance(palette[a]), luminance(palette[b])].sort((p, q) => q - p);
    return (x + 0.05) / (y + 0.05);
  };
  const readable = [];
  for (let bg = 0; bg < 8; bg++) {
    readable.push(palette.map((_, fg) => [fg, fg ^ 8, 15, 0].find((c) => contrast(c, bg) >= 4.5)));
  }
  const highContrast = document.getElementById('high-contrast');
  try {
    highContrast.checked = localStorage.getItem('titralon-high-contrast') === 'on';
  } catch (err) { /* no storage: the default */ }
  document.documentElement.classList.toggle('high-contrast', highContrast.checked);
  highContrast.addEventListener('change', () => {
    document.documentElement.classList.toggle('high-contrast', highContrast.checked);
    try {
      localStorage.setItem('titralon-high-contrast', highContrast.checked ? 'on' : 'off');
    } catch (err) { /* kept for this page only */ }
    // Every row drawn again in the new colours.
    drawn.fill(0xffffffff);
    if (lastCells) present(lastCells, cursorAt.row + 1, cursorAt.col + 1, cursorAt.visible);
  });

  function styleClass(cell, cursor) {
    const attr = cell >>> 21;
    const bg = (attr >> 4) & 7;
    const fg = highContrast.checked ? readable[bg][attr & 15] : attr & 15;
    let name = 'f' + fg + ' b' + bg;
    if (attr & 0x80) name += ' blink';
    if (cursor) name += ' cursor';
    return name;
  }

  // What kind of cell a character needs: 0 for one that joins a run of text.
  function cellKind(code) {
    if (code >= 0x2400 && code <= 0x2421) return 1;
    if (isWide(code)) return 2;
    if (code >= 0x2500 && code <= 0x259f && drawing(code)) return 3;
    return 0;
  }

  function cellSpan(code, className) {
    const span = document.createElement('span');
    const text = String.fromCodePoint(code);
    const kind = cellKind(code);
    span.className = className + ' cell';
    if (kind === 1) {
      span.classList.add('pic');
      span.dataset.pic = controlPicture(code);
      span.textContent = text;
    } else if (kind === 2) {
      span.classList.add('wide');
      const inner = document.createElement('span');
      inner.textContent = text;
      span.appendChild(inner);
    } else if (kind === 3) {
      const d = drawing(code);
      span.classList.add('drawn');
      if (d.fill) {
        span.style.backgroundColor = d.fill(/\bb(\d)\b/.exec(className)[1]);
      } else {
        span.style.backgroundImage = d.image;
        span.style.backgroundSize = d.size;
        span.style.backgroundPosition = d.position;
      }
      span.textContent = text;
    } else {
      span.textContent = text;
    }
    return span;
  }

  // Rebuilds one row: a span for each run of text in the same colours, the
  // cursor's cell and each cell that needs drawing of its own in a span of
  // its own, every span as wide as its cells.
  function drawRow(r, cells, cursorCol) {
    const base = r * COLS;
    const spans = [];
    let text = '';
    let c = 0;
    while (c < COLS) {
      const cell = cells[base + c];
      const attr = cell >>> 21;
      const code = cell & 0x1fffff;
      text += String.fromCodePoint(code);
      if (c === cursorCol || cellKind(code) !== 0) {
        spans.push(cellSpan(code, styleClass(cell, c === cursorCol)));
        c++;
        continue;
      }
      let end = c + 1;
      // A combining mark joins the character before it in the run, and its
      // own cell shows blank, so that the text after it keeps its columns.
      let run = isMark(code) ? ' ' : String.fromCodePoint(code);
      while (end < COLS && end !== cursorCol && cells[base + end] >>> 21 === attr &&
             cellKind(cells[base + end] & 0x1fffff) === 0) {
        const next = cells[base + end] & 0x1fffff;
        const ch = String.fromCodePoint(next);
        run += isMark(next) ? ch + ' ' : ch;
        text += ch;
        end++;
      }
      const span = document.createElement('span');
      span.className = styleClass(cell, false);
      span.textContent = run;
      span.style.width = `calc(${end - c} * var(--cell-w))`;
      spans.push(span);
      c = end;
    }
    rowElements[r].replaceChildren(...spans);
    rowText[r] = text;
  }

  let lastCells = null;
  function present(cells, row, col, visible) {
    lastCells = cells.slice();
    for (let r = 0; r < ROWS; r++) {
      const cursorCol = visible && row - 1 === r ? col - 1 : -1;
      let same = drawnCursor[r] === cursorCol;
      for (let c = r * COLS; same && c < (r + 1) * COLS; c++) same = drawn[c] === cells[c];
      if (same) continue;
      drawn.set(cells.subarray(r * COLS, (r + 1) * COLS), r * COLS);
      drawnCursor[r] = cursorCol;
      drawRow(r, cells, cursorCol);
    }
    cursorAt = { row: row - 1, col: col - 1, visible };
    placeKeyInput();
  }

  // The input sits on the cursor's cell (or the grid's first one).
  function placeKeyInput() {
    const row = Math.min(Math.max(cursorAt.row, 0), ROWS - 1);
    const col = Math.min(Math.max(cursorAt.col, 0), COLS - 1);
    keyInput.style.left = 5 + col * fitted.cell + 'px';
    keyInput.style.top = 5 + row * fitted.row + 'px';
    composing.style.left = keyInput.style.left;
    composing.style.top = keyInput.style.top;
  }

  function bell() {
    screen.classList.remove('flash');
    void screen.offsetWidth;  // restarts the animation
    screen.classList.add('flash');
  }

  // ---- Lines read aloud ----
  // When the program waits for the user, the rows that changed since it last
  // waited are added to the log, which a screen reader reads as they come;
  // a scroll adds only the rows that came in. The user's own typing (the
  // cursor's row alone changing under the cursor) is not repeated.
  const LOG_LINES = 100;
  let heard = new Array(ROWS).fill(' '.repeat(COLS));
  let heardCursorRow = -1;
  try {
    readLines.checked = localStorage.getItem('titralon-read-lines') !== 'off';
  } catch (err) { /* no storage: the default */ }
  log.setAttribute('aria-live', readLines.checked ? 'polite' : 'off');
  readLines.addEventListener('change', () => {
    log.setAttribute('aria-live', readLines.checked ? 'polite' : 'off');
    try {
      localStorage.setItem('titralon-read-lines', readLines.checked ? 'on' : 'off');
    } catch (err) { /* kept for this page only */ }
  });

  // A line of the page's own, read as the program's lines are.
  function say(text) {
    const line = document.createElement('p');
    line.textContent = text;
    log.appendChild(line);
    while (log.childElementCount > LOG_LINES) log.firstElementChild.remove();
  }

  // The scroll (rows 1 to 24 moved up by k rows, any k) that explains the
  // most of the rows now shown; 0 when none does better than none.
  // Printed in the screen's colours, or (the default) black on white.
  const printColours = document.getElementById('print-colours');
  try {
    printColours.checked = localStorage.getItem('titralon-print-colours') === 'on';
  } catch (err) { /* no storage: the default */ }
  const showPrintColours = () => document.documentElement.classList.toggle('print-colours', printColours.checked);
  showPrintColours();
  printColours.addEventListener('change', () => {
    showPrintColours();
    try {
      localStorage.setItem('titralon-print-colours', printColours.checked ? 'on' : 'off');
    } catch (err) { /* kept for this page only */ }
  });

  function scrolledBy(before, now) {
    let best = 0;
    let bestCount = 0;
    for (let k = 0; k < ROWS - 1; k++) {
      let count = 0;
      for (let r = 0; r + k < ROWS - 1; r++) if (now[r].trim() !== '' && now[r] === before[r + k]) count++;
      if (count > bestCount) {
        best = k;
        bestCount = count;
      }
    }
    return best;
  }

  // The main menu is read whole once a visit; after that, one line says it.
  const MENU_SUMMARY = 'Main menu: enter a number';
  let menuHeard = false;
  const screensHeard = new Set();
  const isMenu = (rows) => rows.some((t) => t.trim() === 'MAIN MENU.') &&
    rows.some((t) => t.trim().startsWith('Enter appropriate number'));

  // Whether the user has typed into a line the program has not yet taken,
  // and whether the program waits inside a data entry not yet saved.
  let halfTyped = false;
  let entering = false;
  window.addEventListener('beforeunload', (e) => {
    if ((!halfTyped && !entering) || state.ended) return;
    e.preventDefault();
    e.returnValue = '';
  });

  function announce() {
    const now = rowText.slice();
    const cursorRow = cursorAt.visible ? cursorAt.row : -1;
    const k = scrolledBy(heard, now);
    const before = heard.map((t, r) => (r < ROWS - 1 ? (r + k < ROWS - 1 ? heard[r + k] : '') : t));
    const changed = [];
    for (let r = 0; r < ROWS; r++) {
      if (now[r] !== before[r] && now[r].trim() !== '') changed.push(r);
    }
    const typing = k === 0 && changed.length === 1 && changed[0] === cursorRow && cursorRow === heardCursorRow;
    if (changed.length > 0) halfTyped = typing;
    if (readLines.checked && !typing && changed.length > 0) {
      let lines = changed.map((r) => now[r].trimEnd());
      const whole = lines.join('\n');
      if (isMenu(now) && !isMenu(heard)) {
        if (menuHeard) lines = [MENU_SUMMARY];
        menuHeard = true;
      } else if (lines.length >= 4 && screensHeard.has(whole)) {
        // A screen heard before, word for word (a menu of its own, a form,
        // the same listing again): its first line and the line at the cursor.
        const atCursor = changed.indexOf(cursorRow);
        lines = atCursor > 0 ? [lines[0], lines[atCursor]] : [lines[0], lines[lines.length - 1]];
      }
      if (changed.length >= 4) screensHeard.add(whole);
      for (const text of lines) say(text);
    }
    heard = now;
    heardCursorRow = cursorRow;
  }

  // ---- Keys ----
  // Keys are texts as the program knows them: a character, or a NUL and a
  // letter for a key without one. Tab moves the focus to the controls, and
  // the function keys and Alt with a key that is no character stay the
  // browser's, as do Control and Command shortcuts; Ctrl+C is the
  // program's when there is no selection to copy.
  const namedKeys = {
    Enter: '\r', Backspace: '\b', Escape: '\x1b',
    ArrowLeft: '\0K', ArrowRight: '\0M', ArrowUp: '\0H', ArrowDown: '\0P',
    Home: '\0G', End: '\0O', Delete: '\0S', PageUp: '\0\0', PageDown: '\0\0', Insert: '\0\0',
  };
  const queue = [];
  let wakeUp = null;

  function pushKey(key) {
    if (state.ended) return;
    queue.push(key);
    if (wakeUp) {
      const w = wakeUp;
      wakeUp = null;
      w();
    }
  }

  function typeText(text) {
    for (const ch of text.replace(/\r\n?/g, '\n')) pushKey(ch === '\n' ? '\r' : ch);
  }

  function selectionText() {
    const selection = window.getSelection();
    return selection && !selection.isCollapsed ? String(selection) : '';
  }

  function focusScreen() {
    if (document.activeElement !== keyInput) keyInput.focus({ preventScroll: true });
  }

  // Keys typed on a control (a button, the file chooser, the question) are
  // the control's.
  function isControl(target) {
    return target !== keyInput && target instanceof Element &&
      target.closest('button, input, select, textarea, a, dialog, label') !== null;
  }

  function keyFor(e) {
    const printable = [...e.key].length === 1;
    const altGr = printable && e.ctrlKey && e.altKey;
    if ((e.ctrlKey || e.metaKey) && !altGr) {
      const copyKey = (e.key === 'c' || e.key === 'C') && !e.altKey;
      return copyKey && selectionText() === '' ? '\x03' : null;
    }
    if (e.key === 'Insert' && e.shiftKey) return null;  // the browser's paste
    if (Object.prototype.hasOwnProperty.call(namedKeys, e.key)) return e.altKey ? null : namedKeys[e.key];
    // Alt with a letter opens the browser's menus.
    return printable && !e.altKey ? e.key : null;
  }

  document.addEventListener('keydown', (e) => {
    if (state.ended || isControl(e.target)) return;
    // An input method at work (a phone's keyboard among them) sends its
    // text as input events.
    if (e.isComposing || e.keyCode === 229 || e.key === 'Dead') {
      focusScreen();
      return;
    }
    // Select all takes the whole screen, as a terminal's does, ready to copy.
    if ((e.ctrlKey || e.metaKey) && !e.altKey && (e.key === 'a' || e.key === 'A')) {
      e.preventDefault();
      selectScreen();
      return;
    }
    const key = keyFor(e);
    if (key === null) return;
    e.preventDefault();
    focusScreen();
    // A key to the program ends a selection of the screen.
    if (selectionText() !== '' && screen.contains(window.getSelection().anchorNode)) {
      window.getSelection().removeAllRanges();
    }
    pushKey(key);
  }, true);

  function selectScreen() {
    const range = document.createRange();
    range.selectNodeContents(screen);
    const selection = window.getSelection();
    selection.removeAllRanges();
    selection.addRange(range);
  }

  // The input always holds one blank before the caret, so that a phone's
  // Backspace has something to delete and says so with an input event.
  const KEEP = '\u00a0';
  function resetKeyInput() {
    keyInput.value = KEEP;
    keyInput.setSelectionRange(KEEP.length, KEEP.length);
  }
  function takeTyped() {
    const value = keyInput.value;
    if (value.length < KEEP.length) {
      pushKey('\b');
    } else {
      typeText(value.startsWith(KEEP) ? value.slice(KEEP.length) : value.replaceAll(KEEP, ''));
    }
    resetKeyInput();
  }
  // What is typed or pasted (Ctrl+V, Shift+Insert, the menu) into the input
  // goes to the program as typed keys.
  keyInput.addEventListener('input', (e) => {
    if (e.isComposing) return;
    takeTyped();
  });
  keyInput.addEventListener('compositionend', () => {
    composing.hidden = true;
    takeTyped();
  });
  // A word being composed (a phone's keyboard, an input method) shows at
  // the cursor until it is committed.
  const composing = document.getElementById('composing');
  keyInput.addEventListener('compositionupdate', (e) => {
    composing.textContent = e.data;
    composing.hidden = e.data === '';
    placeKeyInput();
  });
  keyInput.addEventListener('focus', () => {
    screen.classList.add('focused');
    resetKeyInput();
  });
  keyInput.addEventListener('blur', () => screen.classList.remove('focused'));

  // A click or a tap on the screen gives it the keys, unless it made a
  // selection to copy.
  screen.addEventListener('mouseup', () => {
    if (selectionText() === '') keyInput.focus({ preventScroll: true });
  });
  // Copied rows lose the blanks at their ends.
  document.addEventListener('copy', (e) => {
    const text = selectionText();
    if (text === '' || !screen.contains(window.getSelection().anchorNode)) return;
    e.clipboardData.setData('text/plain', text.split('\n').map((line) => line.trimEnd()).join('\n'));
    e.preventDefault();
  });
  // After any button, the keys go to the screen again.
  controls.addEventListener('click', (e) => {
    if (e.target instanceof Element && e.target.closest('button, input[type="checkbox"]')) {
      setTimeout(focusScreen, 0);
    }
  });

  function writeKey(key, buf, capacity) {
    const bytes = new TextEncoder().encode(key);
    const n = Math.min(bytes.length, capacity);
    HEAPU8.set(bytes.subarray(0, n), buf);
    return n;
  }

  // What the page asks the program to do while it waits for a key (add an
  // uploaded file's compounds to the chain): answered at the wait, in place
  // of a key, with the text the page shows; null when the program has ended.
  const requests = [];
  function askProgram(text) {
    if (state.ended) return Promise.resolve(null);
    return new Promise((resolve) => {
      requests.push({ bytes: new TextEncoder().encode(text), resolve });
      if (wakeUp) {
        const w = wakeUp;
        wakeUp = null;
        w();
      }
    });
  }
  const requestSize = () => requests[0].bytes.length;
  const takeRequest = (buf, size) => HEAPU8.set(requests[0].bytes.subarray(0, size), buf);
  const answerRequest = (answer) => requests.shift().resolve(answer);

  // A key's bytes, or -1 for a request in place of a key.
  async function waitKey(buf, capacity, inEntry) {
    entering = inEntry;
    await storage.writeChanges();
    if (state.firstWait === null) state.firstWait = performance.now();
    if (queue.length === 0) announce();
    state.waiting = true;
    while (queue.length === 0 && requests.length === 0) await new Promise((resolve) => { wakeUp = resolve; });
    // What another tab stored since is read before the program goes on,
    // which may open a file.
    await storage.readChanges();
    state.waiting = false;
    if (queue.length === 0) return -1;
    return writeKey(queue.shift(), buf, capacity);
  }

  function takeKey(buf, capacity) {
    return queue.length === 0 ? -1 : writeKey(queue.shift(), buf, capacity);
  }

  // A message to itself comes back sooner than a timer, which the browser
  // holds back to 4 ms when timers follow one another.
  const yieldChannel = new MessageChannel();
  const yielded = [];
  yieldChannel.port1.onmessage = () => yielded.shift()?.();
  function yieldToPage() {
    return new Promise((resolve) => {
      yielded.push(resolve);
      yieldChannel.port2.postMessage(0);
    });
  }

  // ---- Questions ----
  // Asks in a dialog; answers the value of the choice taken, or null. The
  // focus starts on the choice named (the first, if none is).
  function ask(text, choices, focused) {
    document.getElementById('ask-text').textContent = text;
    const buttons = choices.map(([label, value]) => {
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = label;
      button.value = value;
      return button;
    });
    document.getElementById('ask-choices').replaceChildren(...buttons);
    return new Promise((resolve) => {
      const done = (value) => {
        askDialog.removeEventListener('close', onClose);
        if (askDialog.open) askDialog.close();
        setTimeout(focusScreen, 0);
        resolve(value);
      };
      const onClose = () => done(null);
      askDialog.addEventListener('close', onClose);
      for (const button of buttons) button.addEventListener('click', () => done(button.value));
      askDialog.showModal();
      (buttons.find((b) => b.value === focused) ?? buttons[0]).focus();
    });
  }

  // ---- Files ----
  // The program's folder lives in memory; each file is also a record of its
  // own in the browser's storage, under its name, with a stamp that changes
  // whenever a tab stores it. A tab stores only the files it changed (when
  // the program flushes a file it closed, and before each wait for a key),
  // removes from storage only the files it removed, reads what other tabs
  // changed after each key, before the program goes on, and tells the other
  // tabs when it stored something, so that their lists of files stay true.
  let folder = null;
  const storage = (() => {
    const DB = 'titralon-files';
    const STAMPS = 'stamps';
    const DATA = 'data';
    const tab = Math.random().toString(36).slice(2);
    let stampCount = 0;
    let db = null;
    // What this tab knows of each stored file: its stamp, and the file's
    // node and time in the folder when this tab last read or stored it.
    const known = new Map();
    let channel = null;
    let queueTail = Promise.resolve();
    let othersChanged = true;

    // One operation at a time.
    function serial(fn) {
      const next = queueTail.then(fn);
      queueTail = next.catch(() => {});
      return next;
    }

    function request(r) {
      return new Promise((resolve, reject) => {
        r.onsuccess = () => resolve(r.result);
        r.onerror = () => reject(r.error);
      });
    }

    let created = false;
    function open() {
      return new Promise((resolve, reject) => {
        const r = indexedDB.open(DB, 1);
        r.onupgradeneeded = () => {
          r.result.createObjectStore(STAMPS);
          r.result.createObjectStore(DATA);
          created = true;
        };
        r.onsuccess = () => resolve(r.result);
        r.onerror = () => reject(r.error);
        r.onblocked = () => reject(new Error('storage blocked'));
      });
    }

    function transaction(mode, fn) {
      const t = db.transaction([STAMPS, DATA], mode);
      const result = fn(t.objectStore(STAMPS), t.objectStore(DATA));
      return new Promise((resolve, reject) => {
        t.oncomplete = () => resolve(result);
        t.onerror = () => reject(t.error);
        t.onabort = () => reject(t.error ?? new Error('the write was aborted'));
      });
    }

    // The files an earlier page kept, all in one database named after the
    // folder (one record per path: its time, mode and contents), come over
    // once, when this storage is new; that database is left as it was.
    async function bringOverEarlierFiles() {
      let earlier;
      try {
        earlier = await new Promise((resolve, reject) => {
          const r = indexedDB.open(folder);
          // None there: opening would make an empty one.
          r.onupgradeneeded = () => r.transaction.abort();
          r.onsuccess = () => resolve(r.result);
          r.onerror = () => reject(r.error);
        });
      } catch (err) {
        return;
      }
      try {
        if (!earlier.objectStoreNames.contains('FILE_DATA')) return;
        const t = earlier.transaction(['FILE_DATA'], 'readonly');
        const store = t.objectStore('FILE_DATA');
        const [paths, entries] = await Promise.all([request(store.getAllKeys()), request(store.getAll())]);
        const files = [];
        paths.forEach((path, i) => {
          const entry = entries[i];
          const name = typeof path === 'string' && path.startsWith(folder + '/') ? path.slice(folder.length + 1) : '';
          if (name === '' || name.includes('/') || !entry || !FS.isFile(entry.mode) || !entry.contents) return;
          files.push([name, new Uint8Array(entry.contents)]);
        });
        if (files.length === 0) return;
        await transaction('readwrite', (stampStore, dataStore) => {
          for (const [name, data] of files) {
            stampStore.put(`${Date.now()}-${tab}-${++stampCount}`, name);
            dataStore.put(data, name);
          }
        });
      } finally {
        earlier.close();
      }
    }

    function pathOf(name) {
      return folder + '/' + name;
    }

    function localNode(name) {
      try {
        const node = FS.lookupPath(pathOf(name)).node;
        return FS.isFile(node.mode) ? node : null;
      } catch (err) {
        return null;
      }
    }

    function remember(name, stamp) {
      const node = localNode(name);
      known.set(name, { stamp, node, time: node?.timestamp, size: node?.usedBytes });
    }

    function changedHere(name) {
      const k = known.get(name);
      const node = localNode(name);
      if (!node) return false;
      return !k || k.node !== node || k.time !== node.timestamp || k.size !== node.usedBytes;
    }

    async function mount(path) {
      folder = path;
      FS.mkdir(folder);
      // The folder is the runtime's memory file system but for its flush,
      // which an fsync asks for: that stores what changed.
      const pageFs = Object.assign({}, MEMFS, {
        syncfs: (mount, populate, done) => {
          writeChanges().then(() => done(null), (err) => done(err));
        },
      });
      FS.mount(pageFs, {}, folder);
      try {
        db = await open();
        if (created) {
          try {
            await bringOverEarlierFiles();
          } catch (err) {
            showStatus('The files an earlier version of this page kept could not be read: ' + err);
          }
        }
        if (typeof BroadcastChannel === 'function') {
          channel = new BroadcastChannel(DB);
          channel.onmessage = () => {
            othersChanged = true;
            if (state.waiting) readChanges();
          };
        }
        await readChanges();
      } catch (err) {
        db = null;
        showStatus('Files will not be kept: this browser gives the page no storage, ' +
          'so they last only until the page is closed.');
      }
      listFiles();
      showKept();
    }

    // Why the last write was refused, while files wait to be stored.
    let refused = null;

    // A write the browser refused (no room, an aborted transaction) loses
    // nothing: the files stay in the folder, listed and downloadable, the
    // program goes on, and the next write (before the next wait for a key)
    // tries them again.
    function refuse(err) {
      const reason = (err && (err.message || err.name)) || String(err ?? 'the write was aborted');
      const first = refused === null;
      refused = reason;
      const text = 'Files could not be kept: ' + reason;
      showStatus(text);
      if (first) say(text);
    }

    function unrefuse() {
      if (refused === null) return;
      refused = null;
      const text = 'Files kept in this browser again.';
      showStatus(text);
      say(text);
    }

    // Stores the files this tab changed or removed; never fails.
    function writeChanges() {
      return serial(async () => {
        if (folder === null) return;
        const names = fileNames();
        const written = names.filter(changedHere);
        const removed = [...known.keys()].filter((name) => !names.includes(name));
        if (written.length === 0 && removed.length === 0) return;
        if (db) {
          const stamps = new Map(written.map((name) => [name, `${Date.now()}-${tab}-${++stampCount}`]));
          try {
            await transaction('readwrite', (stampStore, dataStore) => {
              for (const name of written) {
                stampStore.put(stamps.get(name), name);
                dataStore.put(FS.readFile(pathOf(name)), name);
              }
              for (const name of removed) {
                stampStore.delete(name);
                dataStore.delete(name);
              }
            });
          } catch (err) {
            refuse(err);
            listFiles();
            return;
          }
          for (const name of written) remember(name, stamps.get(name));
          state.syncs++;
          unrefuse();
          if (written.length > 0) askToKeepForGood();
          channel?.postMessage('changed');
        } else {
          for (const name of written) remember(name, null);
        }
        for (const name of removed) known.delete(name);
        listFiles();
      });
    }

    // Reads what other tabs stored or removed since this tab last looked.
    function readChanges() {
      return serial(async () => {
        if (!db || !othersChanged) return;
        othersChanged = channel === null;  // without messages, look every time
        const stored = await transaction('readonly', (stampStore) => ({
          names: request(stampStore.getAllKeys()), stamps: request(stampStore.getAll()),
        }));
        const names = await stored.names;
        const stamps = await stored.stamps;
        const fresh = names.filter((name, i) => known.get(name)?.stamp !== stamps[i] && !changedHere(name));
        const contents = await transaction('readonly', (stampStore, dataStore) =>
          fresh.map((name) => request(dataStore.get(name))));
        let listed = false;
        for (let i = 0; i < fresh.length; i++) {
          const data = await contents[i];
          if (!(data instanceof Uint8Array)) continue;
          FS.writeFile(pathOf(fresh[i]), data);
          remember(fresh[i], stamps[names.indexOf(fresh[i])]);
          listed = true;
        }
        for (const name of [...known.keys()]) {
          if (names.includes(name) || changedHere(name)) continue;
          if (localNode(name)) FS.unlink(pathOf(name));
          known.delete(name);
          listed = true;
        }
        if (listed) listFiles();
      });
    }

    // Before the page itself changes the folder: the latest of every file.
    function refresh() {
      othersChanged = true;
      return readChanges();
    }

    // Reads what other tabs changed; a read that fails leaves the folder as it is.
    function readChangesSafely() {
      return readChanges().catch((err) => console.warn('Files of other tabs not read: ' + err));
    }

    return { mount, writeChanges, readChanges: readChangesSafely, refresh: () => refresh().catch(() => {}),
      kept: () => db !== null, waitingToBeKept: (name) => db !== null && changedHere(name) };
  })();

  // ---- Kept for good ----
  // The browser may clear a page's storage when it needs the room (some
  // after a week without a visit) unless the page is let to keep it for
  // good, which the page asks for when it first stores a file.
  let askedToKeep = false;
  const keptLabel = document.getElementById('kept');
  async function showKept() {
    let text = 'Not kept: lost when the page closes.';
    if (storage.kept()) {
      let persisted = false;
      try {
        persisted = (await navigator.storage?.persisted?.()) === true;
      } catch (err) { /* not known: not for good */ }
      text = persisted ? 'Kept for good.' : 'Kept while the browser has room.';
    }
    keptLabel.textContent = text;
  }
  async function askToKeepForGood() {
    if (askedToKeep) return;
    askedToKeep = true;
    try {
      await navigator.storage?.persist?.();
    } catch (err) { /* refused: kept while there is room */ }
    await showKept();
  }

  // ---- Every file at once ----
  // A tar archive (POSIX ustar, a pax record for a name that does not fit),
  // which every system unpacks without a zip tool.
  function tarOf(files) {
    const encoder = new TextEncoder();
    const blocks = [];
    const octal = (value, width) => value.toString(8).padStart(width - 1, '0') + '\0';
    const header = (name, size, type, mtime) => {
      const block = new Uint8Array(512);
      const put = (text, at) => block.set(typeof text === 'string' ? encoder.encode(text) : text, at);
      put(name.subarray(0, 100), 0);
      put(octal(0o644, 8), 100);
      put(octal(0, 8), 108);
      put(octal(0, 8), 116);
      put(octal(size, 12), 124);
      put(octal(mtime, 12), 136);
      put('        ', 148);
      put(type, 156);
      put('ustar\0' + '00', 257);
      const sum = block.reduce((a, b) => a + b, 0);
      put(sum.toString(8).padStart(6, '0') + '\0 ', 148);
      return block;
    };
    const withPadding = (data) => {
      blocks.push(data);
      if (data.length % 512) blocks.push(new Uint8Array(512 - (data.length % 512)));
    };
    for (const { name, data, mtime } of files) {
      const nameBytes = encoder.encode(name);
      if (nameBytes.length > 100) {
        // "LEN path=NAME\n", LEN counting itself.
        const rest = ' path=' + name + '\n';
        let len = encoder.encode(rest).length;
        len += String(len + String(len).length).length;
        const record = encoder.encode(len + rest);
        blocks.push(header(encoder.encode('PaxHeader'), record.length, 'x', mtime));
        withPadding(record);
      }
      blocks.push(header(nameBytes, data.length, '0', mtime));
      withPadding(data);
    }
    blocks.push(new Uint8Array(1024));
    return new Blob(blocks, { type: 'application/x-tar' });
  }

  function downloadAll() {
    const files = fileNames().map((name) => {
      const path = folder + '/' + name;
      return { name, data: FS.readFile(path), mtime: Math.floor(FS.stat(path).mtime.getTime() / 1000) };
    });
    saveBlob(tarOf(files), 'titralon-files.tar');
  }

  function fileNames() {
    if (folder === null) return [];
    return FS.readdir(folder)
      .filter((name) => name !== '.' && name !== '..' && !name.startsWith('.titralon-'))
      .filter((name) => FS.isFile(FS.stat(folder + '/' + name).mode))
      .sort((a, b) => a.localeCompare(b, undefined, { numeric: true }));
  }

  function download(name) {
    saveBlob(new Blob([FS.readFile(folder + '/' + name)], { type: 'application/octet-stream' }), name);
  }

  function saveBlob(blob, name) {
    const url = URL.createObjectURL(blob);
    const a = document.createElement('a');
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }

  async function remove(name) {
    const answer = await ask(`Delete ${name} from this browser? It cannot be brought back.`,
      [['Delete', 'delete'], ['Cancel', 'cancel']], 'cancel');
    if (answer !== 'delete') return;
    await storage.refresh();
    if (fileNames().includes(name)) FS.unlink(folder + '/' + name);
    await storage.writeChanges();
    listFiles();
  }

  function listFiles() {
    const items = fileNames().map((name) => {
      const li = document.createElement('li');
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = name;
      button.title = 'Download ' + name;
      button.addEventListener('click', () => download(name));
      const del = document.createElement('button');
      del.type = 'button';
      del.className = 'delete';
      del.textContent = '\u00d7';
      del.title = 'Delete ' + name;
      del.setAttribute('aria-label', 'Delete ' + name);
      del.addEventListener('click', () => remove(name));
      li.append(button, del);
      if (storage.waitingToBeKept(name)) {
        const mark = document.createElement('span');
        mark.className = 'unkept';
        mark.textContent = 'not kept yet';
        li.append(mark);
      }
      return li;
    });
    if (items.length === 0) {
      const li = document.createElement('li');
      li.className = 'none';
      li.textContent = 'none yet';
      items.push(li);
    }
    fileList.replaceChildren(...items);
    downloadAllButton.disabled = items[0].className === 'none';
  }
  const downloadAllButton = document.getElementById('download-all');
  downloadAllButton.addEventListener('click', downloadAll);

  // The first free name of the form stem-2.ext, stem-3.ext, ...
  function freeName(name) {
    const dot = name.lastIndexOf('.');
    const stem = dot > 0 ? name.slice(0, dot) : name;
    const ext = dot > 0 ? name.slice(dot) : '';
    const taken = new Set(fileNames());
    for (let n = 2; ; n++) if (!taken.has(`${stem}-${n}${ext}`)) return `${stem}-${n}${ext}`;
  }

  upload.addEventListener('change', async () => {
    const files = [...upload.files];
    upload.value = '';
    await storage.refresh();
    for (const file of files) {
      let name = file.name;
      if (name === '.' || name === '..' || name.includes('/') || name.startsWith('.titralon-')) {
        showStatus('Not uploaded: ' + name);
        continue;
      }
      if (fileNames().includes(name)) {
        // A compounds file under another name is one the program never
        // reads: its compounds can go to the end of the chain instead.
        const both = /\.cpd$/i.test(name) ? [['Add its compounds to the chain', 'add']] : [['Keep both', 'both']];
        const answer = await ask(`A file named ${name} is already in this browser.`,
          [['Replace it', 'replace'], ...both, ['Cancel', 'cancel']]);
        if (answer === 'add') {
          const path = '/upload/' + name;
          FS.mkdirTree('/upload');
          FS.writeFile(path, new Uint8Array(await file.arrayBuffer()));
          const said = await askProgram(path);
          FS.unlink(path);
          showStatus(said ?? 'Not added: Titralon has ended. Reload the page to start it again.');
          continue;
        }
        if (answer === 'both') name = freeName(name);
        else if (answer !== 'replace') continue;
      }
      FS.writeFile(folder + '/' + name, new Uint8Array(await file.arrayBuffer()));
      showStatus(file.name === name ? 'Uploaded ' + name : `Uploaded ${file.name} as ${name}`);
    }
    await storage.writeChanges();
    listFiles();
    focusScreen();
  });
  upload.addEventListener('cancel', () => setTimeout(focusScreen, 0));

  // ---- The end ----
  function finish() {
    state.ended = true;
    state.waiting = false;
    queue.length = 0;
    for (const request of requests.splice(0)) request.resolve(null);
    showStatus('Titralon has ended. Reload the page to start it again.');
    storage.writeChanges();
  }

  // Read by the browser tests.
  window.titralonState = state;
  state.keysQueued = () => queue.length;

  fit();
  // A new window size, a zoom, a scroll bar that came or went.
  window.addEventListener('resize', fit);
  new ResizeObserver(fit).observe(document.documentElement);
  focusScreen();

  // A page opened as a file cannot load its program: browsers refuse it
  // the program's file.
  if (location.protocol === 'file:') {
    state.ended = true;
    showStatus('Titralon must be served over http: run "make web-run" in its source folder and open ' +
      'http://127.0.0.1:8080/, or serve this folder with any static web server ' +
      '(for example "python3 -m http.server" in it) and open its address.');
    return;
  }

  // Kept for visits with no network; a new version served is said.
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.onmessage = (e) => {
      if (e.data === 'updated') showStatus('A new version of Titralon has come and is the one running now.');
    };
    navigator.serviceWorker.register('sw.js').catch((err) => console.warn('No copy for offline use: ' + err));
  }

  window.Module = {
    titralonPage: {
      present, bell, waitKey, takeKey, yieldToPage, mountStorage: storage.mount, finish,
      requestSize, takeRequest, answerRequest,
    },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: () => {
      state.ended = true;
      for (const request of requests.splice(0)) request.resolve(null);
      showStatus('Titralon stopped on an internal error. Reload the page to start it again.');
    },
  };
  const program = document.createElement('script');
  program.src = 'titralon.js';
  document.body.appendChild(program);
})();
