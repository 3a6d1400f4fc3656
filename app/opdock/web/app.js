// The docker page of `opdock serve`. Every text from the server is outside input (object ids, captions,
// links from the drawing), so it is only ever set with textContent, never parsed as HTML.
import { $, counted, el } from './dom.js';
import { createCanvas } from './canvas.js';
import * as layers from './layers.js';
import { inFrame } from './frame.js';
import { renderPanels, wirePanels, refusalWords, showFieldError, renderColorStyles, colorStylesOpen } from './panels.js';
import { renderEffects, wireEffects } from './effects-list.js';

(function () {
  const ALL_PARTS = ['drawing', 'selection', 'canvas', 'filters', 'drawings', 'tools', 'docker', 'summary', 'bitmap', 'internet', 'effects', 'undo'];
  // Parts fetched only while a person looks at them: every bound value of every data source, and
  // the colour styles, whose read draws their swatches.
  const ASKED_PARTS = ['sources', 'colorStyles'];
  const askedOpen = { sources: () => $('sources').open, colorStyles: () => colorStylesOpen() };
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
  let events = null;
  let eventsLive = false;
  let canvas = null;
  // The actions whose answers this page drew: their "changed" events need no refetch.
  const drawnActions = new Set();
  let actionsUnanswered = 0;
  let heldEvents = [];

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
  // field: the input a `set` came from, whose error is then shown beside it, naming it;
  // onRefused(why): what the caller offers when the server refuses.
  function act(body, field, onRefused) {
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
        const why = await errorLine(res);
        if (field) showFieldError(field, refusalWords(body.property, why));
        else showError(`${body.action}: ${res.status} ${why}`);
        if (onRefused) onRefused(why);
        // What the page shows may have run ahead of the server (a typed field, a radio): show the
        // truth; a refused field keeps what was typed in it, beside the reason, to be put right.
        refresh(field ? ALL_PARTS : ALL_PARTS.concat(ASKED_PARTS));
        return null;
      }
      let answer = null;
      try { answer = await res.json(); } catch (e) { answer = { changed: ALL_PARTS }; }
      // A preference that could not be saved still took effect: say so, as opdock's warnings do.
      if (answer && Array.isArray(answer.warnings) && answer.warnings.length) showError(answer.warnings.join(' '));
      else clearError();
      // The answer holds the parts the action changed: drawn at once, with no second request.
      if (answer && answer.state && typeof answer.state === 'object') {
        if (Number.isInteger(answer.action)) drawnActions.add(answer.action);
        const drawn = Object.keys(answer.state);
        render(answer.state, drawn);
        const rest = (answer.changed || []).filter((p) => !drawn.includes(p));
        if (rest.length) refresh(rest);
      } else if (!eventsLive && answer && Array.isArray(answer.changed)) {
        refresh(answer.changed);
      }
      return answer;
    };
    actionsUnanswered += 1;
    const settle = () => {
      actionsUnanswered -= 1;
      if (actionsUnanswered === 0) releaseEvents();
    };
    const p = actionChain.then(run, run);
    p.then(settle, settle);
    actionChain = p.catch(() => null);
    return p;
  }

  // Refetches of changed parts are merged while one is on its way, so a burst of changes costs
  // one request and the parts are drawn in the order the server answered.
  let pending = new Set();
  let fetching = false;
  function refresh(parts) {
    for (const p of parts) {
      if (ALL_PARTS.includes(p) || (ASKED_PARTS.includes(p) && askedOpen[p]())) pending.add(p);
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
        if ((parts.includes('drawing') || parts.includes('selection')) && selectsPending === 0 && answersBefore === selectAnswers) selectionOverride = null;
        render(state, parts);
      }
    } finally {
      fetching = false;
    }
  }

  // ---- rendering ----

  const renderers = {
    drawing: renderDrawing,
    selection: renderSelection,
    canvas: (c) => {
      canvas.renderCanvas(c);
      // Only SVG drawings have a writer: elsewhere a Save could only fail.
      const save = $('save-button');
      save.disabled = !(c && c.format === 'svg');
      save.title = save.disabled ? 'Only SVG drawings are saved' : 'Save the drawing to its file';
    },
    filters: (f) => canvas.renderFilters(f),
    drawings: renderDrawings,
    tools: renderTools,
    docker: renderDocker,
    summary: renderSummary,
    bitmap: renderBitmap,
    internet: renderInternet,
    effects: renderEffects,
    undo: renderUndo,
    sources: renderSources,
    colorStyles: renderColorStyles,
  };

  // Parts drawn from their values alone: the same value again needs no drawing.
  const SAME_AGAIN = ['summary', 'bitmap', 'undo', 'tools', 'drawings'];
  const drawnText = {};

  function render(state, parts) {
    const drawn = [];
    for (const part of parts) {
      if (!(part in state)) continue;
      view[part] = state[part];
      const text = SAME_AGAIN.includes(part) ? JSON.stringify(state[part]) : null;
      if (text !== null && drawnText[part] === text) { drawn.push(part); continue; }
      try {
        renderers[part](state[part]);
        if (text !== null) drawnText[part] = text;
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
    $('drawing-name').title = d ? d.name : '';
    const objects = (d && d.objects) || [];
    layers.renderLayers($('objects'), d);
    canvas.renderDrawing(d);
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
    showCount(d ? d.selectedCount : 0);
    $('select-all').disabled = !d || d.objectCount === 0;
  }

  // A selection change alone: runs of the listed objects and a count, no object records.
  function renderSelection(s) {
    const ids = layers.renderSelection(s);
    canvas.markSelected(ids);
    if (selectionOverride) markSelected(selectionOverride);
    if (view.drawing) view.drawing.selectedCount = s.count;
    showCount(s.count);
  }

  function showCount(selected) {
    const d = view.drawing;
    $('object-count').textContent = d
      ? `${selected.toLocaleString('en')} of ${d.objectCount.toLocaleString('en')} selected`
      : '';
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
        text: t.title,
      }));
    }
  }

  // What each drawing's last save said, by its index: shown again when undo or redo comes back
  // to the state it saved.
  const savedWords = new Map();
  function activeDrawing() {
    const active = (view.drawings || []).find((d) => d.active);
    return active ? active.index : -1;
  }
  function showSaveState(u) {
    const status = $('save-status');
    // Said only where Save is offered: a drawing that has no writer cannot be saved anyway.
    if (u && u.unsaved) status.textContent = $('save-button').disabled ? '' : 'unsaved changes';
    else status.textContent = savedWords.get(activeDrawing()) || '';
  }

  function renderUndo(u) {
    showSaveState(u);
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
    // Disabled until the first state: the box never shows a value the host did not report.
    $('docker-open').checked = !!(d && d.shown);
    $('docker-open').disabled = !d;
    $('docker-closed').hidden = open;
    $('docker-body').hidden = !open;
    renderPanels(d);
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
    // Written only where they differ: writing a field's value costs even when it is the same.
    if (input.placeholder !== placeholder) input.placeholder = placeholder;
    if (input.disabled !== !enabled) input.disabled = !enabled;
    input.dataset.committed = value;
    const typing = document.activeElement === input && input.value !== input.dataset.shown;
    if (!typing && input.value !== value) input.value = value;
    input.dataset.shown = value;
  }

  // ---- the user's gestures ----

  function selectedIds() {
    if (selectionOverride) return selectionOverride.slice();
    const ids = layers.selectedIds();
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
    const ordered = layers.orderedIds();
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
    layers.markIds(ids);
    canvas.markSelected(ids);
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
      // The answer drew the server's selection: with nothing else on its way, it is the truth.
      if (answer && answer.state && (answer.state.selection || answer.state.drawing) && selectsPending === 0) selectionOverride = null;
      // Refused: what the server has is the selection again.
      if (!answer) {
        selectionOverride = null;
        refresh(['drawing']);
      }
    });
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
          // A long value scrolls in its cell: reachable by the keyboard too.
          value = el('code', { text: p.value, tabindex: '0' });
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
        el('summary', { text: `${source.name} (${counted(source.properties.length, 'property')}, ${counted(source.commands.length, 'command')})` }),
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
        act({ action: 'set', source: input.dataset.source, property: input.dataset.property, value: input.value }, input);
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
      let data;
      try { data = JSON.parse(e.data); } catch (err) { return; }
      if (!data || !Array.isArray(data.parts)) return;
      // Held while this page's own actions are unanswered: their answers may draw these parts.
      if (actionsUnanswered > 0) heldEvents.push(data);
      else takeEvent(data);
    });
    events.addEventListener('trace', (e) => {
      let line;
      try { line = JSON.parse(e.data).line; } catch (err) { return; }
      if (typeof line === 'string') appendTrace(line);
    });
  }

  function takeEvent(data) {
    // The answer drew what this page's own action changed, and asked for the rest.
    if (Number.isInteger(data.action) && drawnActions.delete(data.action)) return;
    refresh(data.parts.filter((p) => typeof p === 'string'));
  }
  function releaseEvents() {
    const held = heldEvents;
    heldEvents = [];
    for (const data of held) takeEvent(data);
  }

  // An action traces many lines: they go in together, once a frame.
  let traceCount = 0;
  let traceLines = [];
  function appendTrace(line) {
    traceLines.push(line);
    inFrame(appendTrace, () => null, () => {
      const list = $('trace');
      const frag = document.createDocumentFragment();
      for (const text of traceLines) frag.append(el('li', { text }));
      traceCount += traceLines.length;
      traceLines = [];
      list.append(frag);
      while (list.childElementCount > TRACE_LIMIT) list.firstElementChild.remove();
      $('trace-count').textContent = String(traceCount);
      // Past the end is the end: no need to read the list's height.
      if ($('trace-pane').open) list.scrollTop = Number.MAX_SAFE_INTEGER;
    });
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
    // A file changed on disk since it was opened is written over only when the person says so.
    async function save(force) {
      const offer = $('save-force');
      offer.hidden = true;
      $('save-status').textContent = 'saving';
      const answer = await act({ action: 'save', force }, undefined, (why) => {
        offer.hidden = !/changed on disk/.test(why);
      });
      const said = answer ? (answer.output || '').trim() : 'not saved';
      $('save-status').textContent = said;
      if (answer) savedWords.set(activeDrawing(), said);
    }
    $('save-button').addEventListener('click', () => save(false));
    $('save-force').addEventListener('click', () => save(true));
    $('docker-open').addEventListener('change', (e) => act({ action: 'docker', open: e.target.checked }));
    $('status-close').addEventListener('click', clearError);

    wirePanels(() => refresh(['colorStyles']));
    canvas = createCanvas($('canvas-pane'), { selectedIds, select: postSelection });

    $('behaviours').addEventListener('change', (e) => {
      const input = e.target;
      if (input.name === 'behaviour' && input.checked) {
        act({ action: 'set', source: 'InternetPropertiesDS', property: 'CurrentBehaviour', value: input.value });
      }
    });
    wireField($('alt-text'), 'AltComments');
    wireField($('bookmark-name'), 'AnchorName');

    wireEffects(act);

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
