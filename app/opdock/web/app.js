// The docker page of `opdock serve`. Every text from the server is outside input (object ids, captions,
// links from the drawing), so it is only ever set with textContent, never parsed as HTML.
import { $, el } from './dom.js';

(function () {
  const ALL_PARTS = ['drawing', 'drawings', 'tools', 'docker', 'summary', 'bitmap', 'internet', 'effects', 'undo'];
  // Parts fetched only while a person looks at them: every bound value of every data source.
  const ASKED_PARTS = ['sources'];
  const TRACE_LIMIT = 5000;

  const view = {};          // the last state of each part
  let renderCount = 0;
  let anchorId = null;      // the object a Shift-click ranges from
  let sentSelection = null; // the ids last posted, kept for their order
  // From a click until the page has drawn a state fetched after the server answered it, the page's
  // own choice is the current selection: the next Ctrl- or Shift-click builds on it.
  let selectionOverride = null;
  let selectsPending = 0;
  let selectAnswers = 0;
  let dockerScrollTitle = null; // the panel the user last went to, kept across redraws
  let events = null;
  let eventsLive = false;

  // ---- status bar ----

  function showError(text) {
    $('status-text').textContent = text;
    $('status').hidden = false;
  }
  function clearError() {
    $('status').hidden = true;
    $('status-text').textContent = '';
  }

  // ---- talking to the server ----

  async function errorLine(res) {
    let text = '';
    try { text = await res.text(); } catch (e) { /* the body may be gone */ }
    try {
      const j = JSON.parse(text);
      if (j && typeof j.error === 'string') return j.error;
    } catch (e) { /* not JSON */ }
    return (text.split('\n')[0] || res.statusText || 'request failed').slice(0, 300);
  }

  async function getJSON(url) {
    const res = await fetch(url, { credentials: 'same-origin', cache: 'no-store' });
    if (res.status !== 200) throw new Error(`${res.status}: ${await errorLine(res)}`);
    return res.json();
  }

  // One action at a time, in the order the user made them.
  let actionChain = Promise.resolve();
  function act(body) {
    const run = async () => {
      let res;
      try {
        res = await fetch('api/action', {
          method: 'POST',
          credentials: 'same-origin',
          headers: { 'Content-Type': 'application/json' },
          body: JSON.stringify(body),
        });
      } catch (e) {
        showError(`${body.action}: the server cannot be reached`);
        return null;
      }
      if (res.status !== 200) {
        showError(`${body.action}: ${res.status} ${await errorLine(res)}`);
        // What the page shows may have run ahead of the server (a typed field, a radio): show the truth.
        refresh(ALL_PARTS.concat(ASKED_PARTS));
        return null;
      }
      let answer = null;
      try { answer = await res.json(); } catch (e) { answer = { changed: ALL_PARTS }; }
      // A preference that could not be saved still took effect: say so, as opdock's warnings do.
      if (answer && Array.isArray(answer.warnings) && answer.warnings.length) showError(answer.warnings.join(' '));
      else clearError();
      // The event stream announces the same parts; without it, the answer is all there is.
      if (!eventsLive && answer && Array.isArray(answer.changed)) refresh(answer.changed);
      return answer;
    };
    const p = actionChain.then(run, run);
    actionChain = p.catch(() => null);
    return p;
  }

  // Refetches of changed parts are merged while one is on its way, so a burst of changes costs
  // one request and the parts are drawn in the order the server answered.
  let pending = new Set();
  let fetching = false;
  function refresh(parts) {
    for (const p of parts) {
      if (ALL_PARTS.includes(p) || (ASKED_PARTS.includes(p) && $('sources').open)) pending.add(p);
    }
    if (!fetching) pump();
  }
  async function pump() {
    fetching = true;
    try {
      while (pending.size) {
        const parts = ALL_PARTS.concat(ASKED_PARTS).filter((p) => pending.has(p));
        pending = new Set();
        const whole = parts.length === ALL_PARTS.length && ALL_PARTS.every((p) => parts.includes(p));
        const answersBefore = selectAnswers;
        let state;
        try {
          state = await getJSON(whole ? 'api/state' : `api/state?parts=${parts.join(',')}`);
        } catch (e) {
          showError(`state: ${e.message}`);
          break;
        }
        // Drawn from a state asked for after every selection was answered: it is the truth.
        if (parts.includes('drawing') && selectsPending === 0 && answersBefore === selectAnswers) selectionOverride = null;
        render(state, parts);
      }
    } finally {
      fetching = false;
    }
  }

  // ---- rendering ----

  const renderers = {
    drawing: renderDrawing,
    drawings: renderDrawings,
    tools: renderTools,
    docker: renderDocker,
    summary: renderSummary,
    bitmap: renderBitmap,
    internet: renderInternet,
    effects: renderEffects,
    undo: renderUndo,
    sources: renderSources,
  };

  function render(state, parts) {
    const drawn = [];
    for (const part of parts) {
      if (!(part in state)) continue;
      view[part] = state[part];
      try {
        renderers[part](state[part]);
      } catch (e) {
        showError(`cannot show ${part}: ${e.message}`);
      }
      drawn.push(part);
    }
    renderCount += 1;
    document.body.dataset.renderCount = String(renderCount);
    document.body.dataset.renderedParts = drawn.join(',');
    document.body.dataset.renderedAt = String(performance.now());
    document.dispatchEvent(new CustomEvent('opdock:rendered', { detail: { parts: drawn, count: renderCount } }));
  }

  function setState(node, state, shownWord) {
    node.textContent = state && state !== shownWord ? state : '';
  }

  function renderFacts(dl, facts) {
    dl.replaceChildren();
    for (const f of facts || []) {
      dl.append(el('dt', { text: f.label }), el('dd', { text: f.value === '' ? '(blank)' : f.value }));
    }
  }

  // Left: the drawing.

  function renderDrawing(d) {
    $('drawing-name').textContent = d ? d.name : 'no drawing';
    const list = $('objects');
    const frag = document.createDocumentFragment();
    const objects = (d && d.objects) || [];
    for (const o of objects) {
      const li = el('li', {
        class: 'object' + (o.selected ? ' selected' : '') + (o.locked ? ' locked' : '') + (o.hidden ? ' hidden' : ''),
        role: 'option',
        'aria-selected': o.selected ? 'true' : 'false',
        dataset: { id: o.id, testid: 'object' },
      },
      el('span', { class: 'obj-id', text: o.id }),
      el('span', { class: 'obj-kind', text: o.kind }),
      el('span', { class: 'obj-layer', text: o.layer }),
      o.locked ? el('span', { class: 'flag flag-locked', title: 'locked', text: 'locked' }) : null,
      o.hidden ? el('span', { class: 'flag flag-hidden', title: 'hidden', text: 'hidden' }) : null);
      frag.append(li);
    }
    list.replaceChildren(frag);
    if (selectionOverride) markSelected(selectionOverride);
    const more = $('objects-more');
    const shown = objects.length;
    if (d && d.truncated) {
      more.textContent = `… and ${(d.objectCount - shown).toLocaleString('en')} more`;
      more.hidden = false;
    } else {
      more.hidden = true;
      more.textContent = '';
    }
    $('object-count').textContent = d
      ? `${d.selectedCount.toLocaleString('en')} of ${d.objectCount.toLocaleString('en')} selected`
      : '';
    $('select-all').disabled = !d || d.objectCount === 0;
  }

  function renderDrawings(list) {
    const sel = $('drawing-switch');
    sel.replaceChildren();
    for (const d of list || []) {
      const opt = el('option', { value: d.index, text: d.name });
      if (d.active) opt.selected = true;
      sel.append(opt);
    }
    $('drawing-switch-label').hidden = !list || list.length < 2;
  }

  function renderTools(tools) {
    const bar = $('tools');
    bar.replaceChildren();
    for (const t of tools || []) {
      bar.append(el('button', {
        type: 'button',
        class: 'tool' + (t.active ? ' active' : ''),
        'aria-pressed': t.active ? 'true' : 'false',
        dataset: { tool: t.name },
        text: t.name,
      }));
    }
  }

  function renderUndo(u) {
    const undo = $('undo');
    const redo = $('redo');
    undo.disabled = !u || !u.canUndo;
    redo.disabled = !u || !u.canRedo;
    undo.textContent = u && u.canUndo && u.undoText ? `Undo ${u.undoText}` : 'Undo';
    redo.textContent = u && u.canRedo && u.redoText ? `Redo ${u.redoText}` : 'Redo';
    undo.dataset.text = (u && u.undoText) || '';
    redo.dataset.text = (u && u.redoText) || '';
  }

  // Right: the docker.

  function renderDocker(d) {
    const open = !!(d && d.open);
    $('docker-open').checked = !!(d && d.shown);
    $('docker-closed').hidden = open;
    $('docker-body').hidden = !open;
    const bar = $('buttons');
    const stack = $('panels');
    bar.replaceChildren();
    stack.replaceChildren();
    if (!open) return;

    for (const b of d.buttons || []) {
      bar.append(el('button', {
        type: 'button', class: 'panel-button', title: b.title,
        dataset: { reference: b.reference, title: b.title }, text: b.title,
      }));
    }

    const scrolled = d.scrolledTo;
    for (const p of d.panels || []) {
      const isTarget = !!scrolled && p.reference === scrolled.reference;
      const fields = el('dl', { class: 'fields' });
      for (const f of p.fields || []) {
        fields.append(el('dt', { text: f.label }), el('dd', { text: f.value === '' ? '(blank)' : f.value }));
      }
      stack.append(el('section', {
        class: 'panel' + (isTarget ? ' scrolled-to' : ''),
        dataset: { reference: p.reference, title: p.title },
        'aria-current': isTarget ? 'true' : null,
      }, el('h3', { class: 'panel-title', text: p.title }), fields));
    }

    const mode = d.collapseMode || '';
    stack.className = mode ? `collapse-${mode.replace(/[^a-z0-9_-]/gi, '-')}` : '';
    stack.dataset.collapseMode = mode;
    $('collapse-mode').textContent = mode ? `collapse: ${mode}` : '';
    $('scrolled-to').textContent = scrolled ? `at ${scrolled.title}` : '';

    if (scrolled) {
      scrollStackTo(scrolled.reference, scrolled.title);
    } else if (dockerScrollTitle) {
      scrollStackTo(null, dockerScrollTitle, true);
    }
  }

  // A button and its panel share the title (their references are of different kinds).
  function findPanel(reference, title) {
    const panels = [...$('panels').querySelectorAll('.panel')];
    return panels.find((p) => reference && p.dataset.reference === reference) ||
      panels.find((p) => title && p.dataset.title === title) || null;
  }

  // Scrolls the stack alone, not the page around it.
  function scrollStackTo(reference, title, quiet) {
    const stack = $('panels');
    const panel = findPanel(reference, title);
    if (!panel) return false;
    for (const b of $('buttons').querySelectorAll('.panel-button')) {
      const on = b.dataset.reference === reference || (!!title && b.dataset.title === title) ||
        b.dataset.title === panel.dataset.title;
      b.classList.toggle('current', on);
    }
    dockerScrollTitle = panel.dataset.title;
    stack.scrollTop += panel.getBoundingClientRect().top - stack.getBoundingClientRect().top - stack.clientTop;
    if (!quiet) {
      for (const p of stack.querySelectorAll('.panel.shown')) p.classList.remove('shown');
      panel.classList.add('shown');
    }
    return true;
  }

  function renderSummary(s) {
    const sec = $('summary');
    const shown = s && s.open !== false && s.state === 'shown';
    sec.classList.toggle('off', !shown);
    setState($('summary-state'), s ? (s.open === false ? 'not open' : s.state) : 'not open', 'shown');
    renderFacts($('summary-facts'), shown ? s.facts : []);
    $('summary-can-lock').textContent = shown ? `can lock: ${s.canLock ? 'yes' : 'no'}` : '';
    $('summary-can-unlock').textContent = shown ? `can unlock: ${s.canUnlock ? 'yes' : 'no'}` : '';
  }

  function renderBitmap(b) {
    const sec = $('bitmap');
    const shown = b && b.open !== false && b.state === 'shown';
    sec.classList.toggle('off', !shown);
    setState($('bitmap-state'), b ? (b.open === false ? 'not open' : b.state) : 'not open', 'shown');
    renderFacts($('bitmap-facts'), shown ? b.facts : []);
    // The link is shown as text only: the page never opens what a drawing points at.
    const link = shown && b.sourceLink ? String(b.sourceLink) : '';
    $('bitmap-source').textContent = link;
    $('bitmap-source-row').hidden = !link;
  }

  function iconScale() {
    const s = Math.ceil(window.devicePixelRatio || 1);
    return Math.min(4, Math.max(1, Number.isFinite(s) ? s : 1));
  }

  function iconUrl(iconList, key) {
    const q = new URLSearchParams({
      source: iconList.source, list: iconList.list, key: String(key), scale: String(iconScale()),
    });
    return `api/icon?${q.toString()}`;
  }

  function renderInternet(n) {
    const open = !!(n && n.open);
    $('internet').classList.toggle('off', !open);
    $('internet-state').textContent = open ? '' : 'not open';
    $('internet-body').hidden = !open;
    const group = $('behaviours');
    group.replaceChildren();
    $('internet-panels').replaceChildren();
    if (!open) return;

    const scale = iconScale();
    (n.behaviours || []).forEach((b, i) => {
      const id = `behaviour-${i}`;
      const input = el('input', {
        type: 'radio', name: 'behaviour', id, value: b.value,
        dataset: { text: b.text },
      });
      input.checked = !!b.current;
      let icon = null;
      if (n.iconList && b.icon !== undefined && b.icon !== null && b.icon !== '') {
        icon = el('img', { class: 'icon', alt: b.iconText || '', src: iconUrl(n.iconList, b.icon), width: 16, height: 16 });
        // Drawn at the device's pixel ratio; shown at its size at 96 dpi.
        icon.addEventListener('load', () => {
          if (icon.naturalWidth) {
            icon.width = Math.round(icon.naturalWidth / scale);
            icon.height = Math.round(icon.naturalHeight / scale);
          }
        });
        icon.addEventListener('error', () => { icon.classList.add('broken'); });
      }
      group.append(el('label', {
        class: 'behaviour' + (b.current ? ' current' : ''), for: id,
        dataset: { text: b.text },
      }, input, icon, el('span', { class: 'behaviour-text', text: b.text })));
    });

    for (const p of n.panels || []) {
      $('internet-panels').append(el('li', { dataset: { reference: p.reference }, title: p.reference, text: p.title }));
    }

    syncInput($('alt-text'), n.altText || '', n.altTextCue || '', true);
    syncInput($('bookmark-name'), n.bookmarkName || '', n.bookmarkNameEmpty || '', !!n.bookmarkNameEditable);
    $('internet-object').textContent = n.internetObject ? 'The selection is an internet object.' : '';
  }

  // A field being typed in keeps what the user typed; otherwise it shows the server's value.
  function syncInput(input, value, placeholder, enabled) {
    input.placeholder = placeholder;
    input.disabled = !enabled;
    input.dataset.committed = value;
    const typing = document.activeElement === input && input.value !== input.dataset.shown;
    if (!typing) input.value = value;
    input.dataset.shown = value;
  }

  function renderEffects(f) {
    const open = !!(f && f.open);
    $('effects').classList.toggle('off', !open);
    $('effects-state').textContent = open ? '' : 'not open';
    $('effects-body').hidden = !open;
    const list = $('effects-list');
    list.replaceChildren();
    if (!open) return;
    for (const r of f.rows || []) {
      const vis = el('button', {
        type: 'button', class: 'part visibility', 'aria-pressed': r.visible ? 'true' : 'false',
        title: r.visible ? 'Hide' : 'Show', 'aria-label': `${r.visible ? 'Hide' : 'Show'} ${r.caption}`,
        dataset: { part: 'visibility' }, text: r.visible ? '◉' : '○',
      });
      const settings = r.settings ? el('button', {
        type: 'button', class: 'part settings', title: 'Settings', 'aria-label': `Settings of ${r.caption}`,
        dataset: { part: 'settings' }, text: '⚙',
      }) : null;
      list.append(el('li', {
        class: 'row' + (r.selected ? ' selected' : '') + (r.visible ? '' : ' invisible'),
        role: 'option', 'aria-selected': r.selected ? 'true' : 'false', draggable: 'true',
        dataset: { index: r.index, caption: r.caption },
      }, vis, el('span', { class: 'caption', text: r.caption }), settings));
    }
    list.classList.toggle('empty', !(f.rows || []).length);
    $('delete-enabled').textContent = f.deleteEnabled ? 'Delete removes the selected rows' : '';
    list.dataset.deleteEnabled = f.deleteEnabled ? 'true' : 'false';

    const menu = $('add-effect');
    menu.replaceChildren(el('option', { value: '', text: 'Add effect…' }));
    for (const c of f.commands || []) menu.append(el('option', { value: c.name, text: c.caption }));
    menu.value = '';
    menu.disabled = !(f.commands || []).length;
  }

  // ---- the user's gestures ----

  function selectedIds() {
    if (selectionOverride) return selectionOverride.slice();
    const objects = (view.drawing && view.drawing.objects) || [];
    const ids = objects.filter((o) => o.selected).map((o) => o.id);
    // Keep the order the user picked them in when the server still agrees on the set.
    if (sentSelection && sentSelection.length === ids.length) {
      const set = new Set(ids);
      if (sentSelection.every((id) => set.has(id))) return sentSelection.slice();
    }
    return ids;
  }

  function onObjectClick(e) {
    const li = e.target.closest('li.object');
    if (!li) return;
    const id = li.dataset.id;
    const ordered = [...$('objects').querySelectorAll('li.object')].map((n) => n.dataset.id);
    const toggle = e.ctrlKey || e.metaKey;
    let ids;
    if (e.shiftKey && anchorId !== null && ordered.includes(anchorId)) {
      const from = ordered.indexOf(anchorId);
      const to = ordered.indexOf(id);
      const step = to >= from ? 1 : -1;
      const range = [];
      for (let i = from; i !== to + step; i += step) range.push(ordered[i]);
      ids = toggle ? [...selectedIds().filter((x) => !range.includes(x)), ...range] : range;
    } else if (toggle) {
      const current = selectedIds();
      ids = current.includes(id) ? current.filter((x) => x !== id) : [...current, id];
      anchorId = id;
    } else {
      ids = [id];
      anchorId = id;
    }
    if (e.shiftKey) e.preventDefault();
    postSelection(ids);
  }

  function markSelected(ids) {
    const chosen = new Set(ids);
    for (const li of $('objects').querySelectorAll('li.object')) {
      const on = chosen.has(li.dataset.id);
      li.classList.toggle('selected', on);
      li.setAttribute('aria-selected', on ? 'true' : 'false');
    }
  }

  // Shows the new selection at once, before the server's answer is drawn.
  function postSelection(ids) {
    sentSelection = ids;
    selectionOverride = ids.slice();
    markSelected(ids);
    selectsPending += 1;
    act({ action: 'select', ids }).then((answer) => {
      selectsPending -= 1;
      selectAnswers += 1;
      // Refused: what the server has is the selection again.
      if (!answer) {
        selectionOverride = null;
        refresh(['drawing']);
      }
    });
  }

  function onEffectsClick(e) {
    const row = e.target.closest('li.row');
    if (!row) return;
    const part = e.target.closest('button.part');
    const body = { action: 'click', row: Number(row.dataset.index) };
    if (part) body.part = part.dataset.part;
    if (e.ctrlKey || e.metaKey) body.ctrl = true;
    if (e.shiftKey) body.shift = true;
    if (e.shiftKey) e.preventDefault();
    if (!part) $('effects-list').focus({ preventScroll: true });
    act(body);
  }

  const KEYS = {
    Delete: 'Delete', Backspace: 'Backspace', Enter: 'Enter', Escape: 'Escape', ArrowUp: 'Up',
    ArrowDown: 'Down', Home: 'Home', End: 'End', ' ': 'Space', Insert: 'Insert', ArrowLeft: 'Left',
    ArrowRight: 'Right',
  };
  function onEffectsKey(e) {
    // Keys on a row's own buttons belong to the buttons; Tab keeps moving the focus.
    if (e.target !== $('effects-list') && !e.target.classList.contains('row')) return;
    if (e.altKey || e.ctrlKey || e.metaKey) return;
    const key = KEYS[e.key];
    if (!key) return;
    e.preventDefault();
    act({ action: 'key', key });
  }

  let dragRows = null;
  function dropPlace(row, e) {
    const r = row.getBoundingClientRect();
    return e.clientY < r.top + r.height / 2 ? 'above' : 'below';
  }
  function clearDropMarks() {
    for (const n of $('effects-list').querySelectorAll('.drop-above, .drop-below, .dragging')) {
      n.classList.remove('drop-above', 'drop-below', 'dragging');
    }
  }
  function onDragStart(e) {
    const row = e.target.closest && e.target.closest('li.row');
    if (!row) return;
    const index = Number(row.dataset.index);
    const selected = [...$('effects-list').querySelectorAll('li.row.selected')].map((n) => Number(n.dataset.index));
    dragRows = row.classList.contains('selected') ? selected : [index];
    for (const n of $('effects-list').querySelectorAll('li.row')) {
      if (dragRows.includes(Number(n.dataset.index))) n.classList.add('dragging');
    }
    e.dataTransfer.effectAllowed = 'move';
    e.dataTransfer.setData('text/plain', dragRows.join(' '));
  }
  function onDragOver(e) {
    if (!dragRows) return;
    const row = e.target.closest('li.row');
    if (!row) return;
    e.preventDefault();
    e.dataTransfer.dropEffect = 'move';
    const place = dropPlace(row, e);
    for (const n of $('effects-list').querySelectorAll('.drop-above, .drop-below')) {
      if (n !== row) n.classList.remove('drop-above', 'drop-below');
    }
    row.classList.toggle('drop-above', place === 'above');
    row.classList.toggle('drop-below', place === 'below');
  }
  function onDrop(e) {
    const row = e.target.closest('li.row');
    const rows = dragRows;
    dragRows = null;
    clearDropMarks();
    if (!row || !rows) return;
    e.preventDefault();
    act({ action: 'drag', rows, to: Number(row.dataset.index), place: dropPlace(row, e) });
  }
  function onDragEnd() {
    dragRows = null;
    clearDropMarks();
  }

  // One block per data source: its properties (writable ones as fields) and its commands.
  function renderSources(list) {
    const box = $('sources-list');
    const opened = new Set([...box.querySelectorAll('details[open]')].map((d) => d.dataset.name));
    // A field being typed in keeps what the user typed across the redraw, as the internet fields do.
    const active = document.activeElement;
    const focused = active && box.contains(active) && active.matches('input.bound')
      ? { source: active.dataset.source, property: active.dataset.property,
          typed: active.value !== active.dataset.committed ? active.value : null }
      : null;
    box.replaceChildren();
    for (const source of list || []) {
      const rows = el('tbody');
      for (const p of source.properties) {
        // A property whose read would change its data source is listed, not read; a writable
        // one can still be written.
        const unread = p.read === false ? `not read: ${p.reason}` : undefined;
        let value;
        if (p.writable) {
          value = el('input', {
            type: 'text', class: 'bound', spellcheck: 'false', autocomplete: 'off',
            'aria-label': `${source.name}.${p.name}`, placeholder: unread && 'not read', title: unread,
            dataset: { source: source.name, property: p.name, committed: p.value },
          });
          value.value = p.value;
          wireBound(value);
        } else if (unread) {
          value = el('span', { class: 'muted unread', text: unread });
        } else {
          value = el('code', { text: p.value });
        }
        rows.append(el('tr', { dataset: { property: p.name } },
          el('th', { scope: 'row', text: p.name }),
          el('td', { class: 'muted', text: p.type }),
          el('td', null, value)));
      }
      const commands = el('div', { class: 'commands' });
      for (const name of source.commands) {
        commands.append(el('button', {
          type: 'button', class: 'command', text: name, dataset: { command: name },
          onclick: () => act({ action: 'run', source: source.name, command: name }),
        }));
      }
      box.append(el('details', { class: 'source', open: opened.has(source.name), dataset: { name: source.name } },
        el('summary', { text: `${source.name} (${source.properties.length} properties, ${source.commands.length} commands)` }),
        el('table', { class: 'bound-table' }, rows),
        source.commands.length ? commands : null));
    }
    if (focused) {
      const again = [...box.querySelectorAll('input.bound')].find(
        (i) => i.dataset.source === focused.source && i.dataset.property === focused.property);
      if (again) {
        if (focused.typed !== null) again.value = focused.typed;
        again.focus();
      }
    }
  }
  function wireBound(input) {
    input.addEventListener('keydown', (e) => {
      if (e.key === 'Enter') {
        e.preventDefault();
        if (input.value === input.dataset.committed) return;
        input.dataset.committed = input.value;
        act({ action: 'set', source: input.dataset.source, property: input.dataset.property, value: input.value });
      } else if (e.key === 'Escape') {
        input.value = input.dataset.committed || '';
      }
    });
  }

  function commitField(input, property) {
    if (input.disabled) return;
    const value = input.value;
    if (value === input.dataset.committed) return;
    input.dataset.committed = value;
    input.dataset.shown = value;
    act({ action: 'set', source: 'InternetPropertiesDS', property, value });
  }
  function wireField(input, property) {
    input.addEventListener('keydown', (e) => {
      if (e.key === 'Enter') {
        e.preventDefault();
        commitField(input, property);
      } else if (e.key === 'Escape') {
        input.value = input.dataset.committed || '';
      }
    });
    input.addEventListener('blur', () => commitField(input, property));
  }

  // ---- live updates ----

  function connectEvents() {
    if (typeof EventSource === 'undefined') return;
    events = new EventSource('api/events', { withCredentials: true });
    let hadError = false;
    events.addEventListener('open', () => {
      eventsLive = true;
      $('connection').textContent = 'live';
      $('connection').className = 'connection live';
      // What changed while the stream was down is not known: take everything again.
      if (hadError) refresh(ALL_PARTS);
    });
    events.addEventListener('error', () => {
      eventsLive = false;
      hadError = true;
      $('connection').textContent = events.readyState === EventSource.CLOSED ? 'offline' : 'reconnecting';
      $('connection').className = 'connection down';
    });
    events.addEventListener('changed', (e) => {
      let parts;
      try { parts = JSON.parse(e.data).parts; } catch (err) { return; }
      if (Array.isArray(parts)) refresh(parts.filter((p) => typeof p === 'string'));
    });
    events.addEventListener('trace', (e) => {
      let line;
      try { line = JSON.parse(e.data).line; } catch (err) { return; }
      if (typeof line === 'string') appendTrace(line);
    });
  }

  let traceCount = 0;
  function appendTrace(line) {
    const list = $('trace');
    list.append(el('li', { text: line }));
    traceCount += 1;
    while (list.childElementCount > TRACE_LIMIT) list.firstElementChild.remove();
    $('trace-count').textContent = String(traceCount);
    if ($('trace-pane').open) list.scrollTop = list.scrollHeight;
  }

  // ---- start ----

  function wire() {
    $('objects').addEventListener('click', onObjectClick);
    $('objects').addEventListener('mousedown', (e) => { if (e.shiftKey) e.preventDefault(); });
    $('select-all').addEventListener('click', () => {
      sentSelection = null;
      selectionOverride = null;
      act({ action: 'select', all: true });
    });
    $('tools').addEventListener('click', (e) => {
      const b = e.target.closest('button.tool');
      if (b) act({ action: 'tool', name: b.dataset.tool });
    });
    $('drawing-switch').addEventListener('change', (e) => {
      anchorId = null;
      sentSelection = null;
      selectionOverride = null;
      act({ action: 'open', drawing: Number(e.target.value) });
    });
    $('undo').addEventListener('click', () => act({ action: 'undo' }));
    $('redo').addEventListener('click', () => act({ action: 'redo' }));
    $('save-button').addEventListener('click', async () => {
      $('save-status').textContent = 'saving';
      const answer = await act({ action: 'save' });
      $('save-status').textContent = answer ? (answer.output || '').trim() : 'not saved';
    });
    $('docker-open').addEventListener('change', (e) => act({ action: 'docker', open: e.target.checked }));
    $('status-close').addEventListener('click', clearError);

    $('buttons').addEventListener('click', (e) => {
      const b = e.target.closest('button.panel-button');
      if (b) scrollStackTo(b.dataset.reference, b.dataset.title);
    });

    $('behaviours').addEventListener('change', (e) => {
      const input = e.target;
      if (input.name === 'behaviour' && input.checked) {
        act({ action: 'set', source: 'InternetPropertiesDS', property: 'CurrentBehaviour', value: input.value });
      }
    });
    wireField($('alt-text'), 'AltComments');
    wireField($('bookmark-name'), 'AnchorName');

    const list = $('effects-list');
    list.addEventListener('click', onEffectsClick);
    list.addEventListener('mousedown', (e) => { if (e.shiftKey) e.preventDefault(); });
    list.addEventListener('dblclick', (e) => {
      const row = e.target.closest('li.row');
      if (row && !e.target.closest('button.part')) act({ action: 'dblclick', row: Number(row.dataset.index) });
    });
    list.addEventListener('keydown', onEffectsKey);
    list.addEventListener('dragstart', onDragStart);
    list.addEventListener('dragover', onDragOver);
    list.addEventListener('drop', onDrop);
    list.addEventListener('dragend', onDragEnd);
    list.addEventListener('dragleave', (e) => {
      if (!list.contains(e.relatedTarget)) {
        for (const n of list.querySelectorAll('.drop-above, .drop-below')) n.classList.remove('drop-above', 'drop-below');
      }
    });

    $('add-effect').addEventListener('change', (e) => {
      const command = e.target.value;
      e.target.value = '';
      if (command) act({ action: 'run', source: 'EffectsPropertiesDS', command });
    });

    $('trace-clear').addEventListener('click', () => {
      $('trace').replaceChildren();
      traceCount = 0;
      $('trace-count').textContent = '0';
    });
    $('sources').addEventListener('toggle', () => {
      if ($('sources').open) refresh(ASKED_PARTS);
    });
    $('trace-pane').addEventListener('toggle', () => {
      if ($('trace-pane').open) $('trace').scrollTop = $('trace').scrollHeight;
    });
  }

  function start() {
    wire();
    connectEvents();
    refresh(ALL_PARTS);
  }

  window.addEventListener('error', (e) => showError(`page error: ${e.message}`));
  window.addEventListener('unhandledrejection', (e) => showError(`page error: ${e.reason && e.reason.message ? e.reason.message : e.reason}`));

  if (document.readyState === 'loading') document.addEventListener('DOMContentLoaded', start);
  else start();
})();
