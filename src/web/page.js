'use strict';
// The page's side of the program: draws the 25x80 grid as text, queues the
// keys the program reads, keeps the files in the browser's storage and
// offers them for download and upload. The program (titralon.js) calls it
// through Module.titralonPage.
(function () {
  const ROWS = 25;
  const COLS = 80;
  const screen = document.getElementById('screen');
  const keyInput = document.getElementById('keys');
  const statusLine = document.getElementById('status');
  const fileList = document.getElementById('file-list');
  const upload = document.getElementById('upload');

  // ---- The grid ----
  const rowElements = [];
  const drawn = new Uint32Array(ROWS * COLS).fill(0xffffffff);
  const drawnCursor = new Int32Array(ROWS).fill(-1);
  for (let r = 0; r < ROWS; r++) {
    const div = document.createElement('div');
    div.className = 'row';
    div.textContent = ' '.repeat(COLS);
    screen.appendChild(div);
    rowElements.push(div);
  }

  // The program sends every cell printable (control characters as their
  // visible stand-ins), as the terminal and the text dump show them.
  function cellText(cell) {
    return String.fromCodePoint(cell & 0x1fffff);
  }

  function styleClass(cell, cursor) {
    const attr = cell >>> 21;
    let name = 'f' + (attr & 15) + ' b' + ((attr >> 4) & 7);
    if (attr & 0x80) name += ' blink';
    if (cursor) name += ' cursor';
    return name;
  }

  // Rebuilds one row: a span for each run of cells in the same colours, the
  // cursor's cell in a span of its own.
  function drawRow(r, cells, cursorCol) {
    const base = r * COLS;
    const spans = [];
    let c = 0;
    while (c < COLS) {
      const attr = cells[base + c] >>> 21;
      let end = c + 1;
      if (c !== cursorCol) {
        while (end < COLS && end !== cursorCol && cells[base + end] >>> 21 === attr) end++;
      }
      let text = '';
      for (let k = c; k < end; k++) text += cellText(cells[base + k]);
      const span = document.createElement('span');
      span.className = styleClass(cells[base + c], c === cursorCol);
      span.textContent = text;
      spans.push(span);
      c = end;
    }
    rowElements[r].replaceChildren(...spans);
  }

  function present(cells, row, col, visible) {
    for (let r = 0; r < ROWS; r++) {
      const cursorCol = visible && row - 1 === r ? col - 1 : -1;
      let same = drawnCursor[r] === cursorCol;
      for (let c = r * COLS; same && c < (r + 1) * COLS; c++) same = drawn[c] === cells[c];
      if (same) continue;
      drawn.set(cells.subarray(r * COLS, (r + 1) * COLS), r * COLS);
      drawnCursor[r] = cursorCol;
      drawRow(r, cells, cursorCol);
    }
  }

  function bell() {
    screen.classList.remove('flash');
    void screen.offsetWidth;  // restarts the animation
    screen.classList.add('flash');
  }

  // ---- Keys ----
  // Keys are texts as the program knows them: a character, or a NUL and a
  // letter for a key without one.
  const namedKeys = {
    Enter: '\r', Backspace: '\b', Escape: '\x1b', Tab: '\t',
    ArrowLeft: '\0K', ArrowRight: '\0M', ArrowUp: '\0H', ArrowDown: '\0P',
    Home: '\0G', End: '\0O', Delete: '\0S',
  };
  const otherKeys = /^(F\d{1,2}|PageUp|PageDown|Insert)$/;
  const queue = [];
  let wakeUp = null;
  const state = { waiting: false, ended: false, firstWait: null, syncs: 0 };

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

  keyInput.addEventListener('keydown', (e) => {
    // An input method at work sends its text as input events.
    if (e.isComposing || e.keyCode === 229 || e.key === 'Dead') return;
    const printable = [...e.key].length === 1;
    // Control and command shortcuts (copy, paste, reload) stay the
    // browser's; Ctrl+Alt with a character is AltGr.
    if ((e.ctrlKey || e.metaKey) && !(printable && e.ctrlKey && e.altKey)) return;
    let key = null;
    if (Object.prototype.hasOwnProperty.call(namedKeys, e.key)) key = namedKeys[e.key];
    else if (printable) key = e.key;
    else if (otherKeys.test(e.key)) key = '\0\0';
    if (key === null) return;
    e.preventDefault();
    pushKey(key);
  });
  // Text that comes without a key press: input methods, composed
  // characters, paste.
  keyInput.addEventListener('input', (e) => {
    if (e.isComposing) return;
    typeText(keyInput.value);
    keyInput.value = '';
  });
  keyInput.addEventListener('compositionend', () => {
    typeText(keyInput.value);
    keyInput.value = '';
  });
  // Keys go to the hidden input; a click focuses it unless it made a
  // selection to copy.
  screen.addEventListener('mouseup', () => {
    if (String(window.getSelection()).length === 0) keyInput.focus();
  });
  document.addEventListener('keydown', (e) => {
    if (e.target !== keyInput && !e.target.closest('#files')) keyInput.focus();
  }, true);

  function writeKey(key, buf, capacity) {
    const bytes = new TextEncoder().encode(key);
    const n = Math.min(bytes.length, capacity);
    HEAPU8.set(bytes.subarray(0, n), buf);
    return n;
  }

  async function waitKey(buf, capacity) {
    await syncFiles();
    if (state.firstWait === null) state.firstWait = performance.now();
    state.waiting = true;
    while (queue.length === 0) await new Promise((resolve) => { wakeUp = resolve; });
    state.waiting = false;
    return writeKey(queue.shift(), buf, capacity);
  }

  function takeKey(buf, capacity) {
    return queue.length === 0 ? -1 : writeKey(queue.shift(), buf, capacity);
  }

  function yieldToPage() {
    return new Promise((resolve) => setTimeout(resolve, 0));
  }

  // ---- Files ----
  // The program writes each file through to the browser's storage itself:
  // OutputFile::close ends with an fsync of the file and of its folder, and
  // the runtime's fsync on this storage writes the folder to IndexedDB and
  // resumes the program when it is stored. The page writes what changed
  // without one (an upload, a file removed) before the program next waits.
  let folder = null;
  let persistent = false;
  let changed = false;
  let listStale = false;
  let syncing = Promise.resolve();

  function syncFs(populate) {
    return new Promise((resolve, reject) => {
      FS.syncfs(populate, (err) => (err ? reject(err) : resolve()));
    });
  }

  // Writes what changed to the browser's storage, one sync at a time, and
  // brings the list of files up to date.
  function syncFiles() {
    if (!changed && !listStale) return syncing;
    const write = changed;
    changed = false;
    listStale = false;
    syncing = syncing.then(async () => {
      if (write && persistent) {
        try {
          await syncFs(false);
          state.syncs++;
        } catch (err) {
          showStatus('Files could not be saved in the browser: ' + err);
        }
      }
      listFiles();
    });
    return syncing;
  }

  async function mountStorage(path) {
    folder = path;
    FS.mkdir(folder);
    try {
      FS.mount(FS.filesystems.IDBFS, {}, folder);
      await syncFs(true);
      persistent = true;
    } catch (err) {
      showStatus('This browser keeps no files: they last until the page is closed.');
    }
    // A file saved is renamed into place, and the fsync after it stores the
    // rename; a removal has no fsync after it.
    const rename = FS.rename;
    FS.rename = (from, to) => {
      rename(from, to);
      listStale = true;
    };
    const unlink = FS.unlink;
    FS.unlink = (p) => {
      unlink(p);
      changed = true;
    };
    listFiles();
  }

  function fileNames() {
    if (folder === null) return [];
    return FS.readdir(folder)
      .filter((name) => name !== '.' && name !== '..' && !name.startsWith('.titralon-'))
      .filter((name) => FS.isFile(FS.stat(folder + '/' + name).mode))
      .sort((a, b) => a.localeCompare(b, undefined, { numeric: true }));
  }

  function download(name) {
    const data = FS.readFile(folder + '/' + name);
    const url = URL.createObjectURL(new Blob([data], { type: 'application/octet-stream' }));
    const a = document.createElement('a');
    a.href = url;
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(url), 10000);
  }

  function listFiles() {
    const items = fileNames().map((name) => {
      const li = document.createElement('li');
      const button = document.createElement('button');
      button.type = 'button';
      button.textContent = name;
      button.title = 'Download ' + name;
      button.addEventListener('click', () => download(name));
      li.appendChild(button);
      return li;
    });
    if (items.length === 0) {
      const li = document.createElement('li');
      li.className = 'none';
      li.textContent = 'none yet';
      items.push(li);
    }
    fileList.replaceChildren(...items);
  }

  upload.addEventListener('change', async () => {
    for (const file of upload.files) {
      const name = file.name;
      if (name === '.' || name === '..' || name.includes('/') || name.startsWith('.titralon-')) {
        showStatus('Not uploaded: ' + name);
        continue;
      }
      FS.writeFile(folder + '/' + name, new Uint8Array(await file.arrayBuffer()));
      changed = true;
    }
    upload.value = '';
    await syncFiles();
    keyInput.focus();
  });

  // ---- The end ----
  function showStatus(text) {
    statusLine.textContent = text;
  }

  function finish() {
    state.ended = true;
    state.waiting = false;
    queue.length = 0;
    showStatus('Titralon has ended. Reload the page to start it again.');
    syncFiles();
  }

  window.Module = {
    titralonPage: { present, bell, waitKey, takeKey, yieldToPage, mountStorage, finish },
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: () => {
      state.ended = true;
      showStatus('Titralon stopped on an internal error. Reload the page to start it again.');
    },
  };
  // Read by the browser tests.
  window.titralonState = state;
  state.keysQueued = () => queue.length;
  keyInput.focus();
})();
