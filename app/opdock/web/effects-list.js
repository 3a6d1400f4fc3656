// The effects rows of the docker as an editor's layer list: an eye per row, a drag handle, the
// selection, a delete button, a menu of effects with a filter, the keyboard, and a live region
// saying what changed. Every gesture is sent as the page's action for it; captions are outside
// input, set with textContent only.
import { $, el } from './dom.js';

const SVG = 'http://www.w3.org/2000/svg';
const EFFECTS = 'EffectsPropertiesDS';

let act = null;          // the page's one way to the server, handed over by wireEffects
let rows = [];           // the rows last drawn, as the server sent them
let deleteEnabled = false;
let focusKey = null;     // the focused row: its category (it follows a move) and its place
let dragRows = null;     // the rows a drag carries, from its start to its drop or cancel
let expecting = null;    // what the user just did to the rows, for the live region
let lastView = null;     // the effects part last received
let pending = null;      // a drop on its way: the order before it and the rows it will give
let menuKey = null;      // what the menu was last filled from

const rowKey = (r) => r.category || r.caption;

// ---- how a row reads ----

// Two rows of one effect are told apart as their keys in the stack are: "Invert", "Invert 2".
function rowName(r, all) {
  const twin = all.some((o) => o !== r && o.caption === r.caption);
  const number = twin && /(\d+)$/.exec(r.category || '');
  return number && !r.caption.endsWith(number[1]) ? `${r.caption} ${number[1]}` : r.caption;
}

function rowLabel(r, place, count) {
  return `${rowName(r, rows)}, ${r.visible ? 'visible' : 'hidden'}, ${place + 1} of ${count}`;
}

function icon(paths, cls) {
  const svg = document.createElementNS(SVG, 'svg');
  svg.setAttribute('viewBox', '0 0 16 16');
  svg.setAttribute('width', '16');
  svg.setAttribute('height', '16');
  svg.setAttribute('aria-hidden', 'true');
  svg.setAttribute('focusable', 'false');
  svg.setAttribute('class', cls);
  for (const [tag, attrs] of paths) {
    const node = document.createElementNS(SVG, tag);
    for (const [k, v] of Object.entries(attrs)) node.setAttribute(k, v);
    svg.append(node);
  }
  return svg;
}
const stroke = { fill: 'none', stroke: 'currentColor', 'stroke-width': '1.4', 'stroke-linecap': 'round' };
const eyeOpen = () => icon([
  ['path', { d: 'M1.5 8C3 5 5.3 3.5 8 3.5S13 5 14.5 8C13 11 10.7 12.5 8 12.5S3 11 1.5 8Z', ...stroke }],
  ['circle', { cx: '8', cy: '8', r: '2.2', fill: 'currentColor' }],
], 'eye open');
const eyeClosed = () => icon([
  ['path', { d: 'M1.5 7C3 9.6 5.3 11 8 11S13 9.6 14.5 7', ...stroke }],
  ['path', { d: 'M4 10.2 3 12M8 11v2M12 10.2l1 1.8', ...stroke }],
], 'eye closed');
const grip = () => icon([4, 8, 12].flatMap((y) => [6, 10].map((x) => ['circle', { cx: String(x), cy: String(y), r: '1.1', fill: 'currentColor' }])), 'grip');
const gear = () => icon([
  ['circle', { cx: '8', cy: '8', r: '2.3', ...stroke }],
  ['path', { d: 'M8 1.8v2M8 12.2v2M1.8 8h2M12.2 8h2M3.6 3.6 5 5M11 11l1.4 1.4M3.6 12.4 5 11M11 5l1.4-1.4', ...stroke }],
], 'gear');

// ---- drawing ----

export function renderEffects(f) {
  lastView = f;
  draw(f, shownRows(f));
}

// Until the server has done a drop, its rows are drawn as the drop will leave them; a view
// that already shows another order is the truth and wins.
function shownRows(f) {
  const given = (f && f.rows) || [];
  return pending && given.map(rowKey).join('\n') === pending.before ? pending.rows : given;
}

function draw(f, shown) {
  const open = !!(f && f.open);
  $('effects').classList.toggle('off', !open);
  $('effects-state').textContent = open ? '' : 'not open';
  $('effects-body').hidden = !open;
  const list = $('effects-list');
  const hadFocus = list.contains(document.activeElement);
  const before = rows;
  rows = open ? shown : [];
  deleteEnabled = open && !!f.deleteEnabled;
  list.replaceChildren();
  if (!open) return;

  const count = rows.length;
  const place = focusedPlace();
  rows.forEach((r, i) => {
    const eye = el('span', {
      class: 'part visibility', dataset: { part: 'visibility' }, 'aria-hidden': 'true',
      title: r.visible ? 'Hide (H)' : 'Show (H)',
    }, r.visible ? eyeOpen() : eyeClosed());
    const settings = r.settings ? el('span', {
      class: 'part settings', dataset: { part: 'settings' }, 'aria-hidden': 'true', title: 'Settings (Ctrl+Enter)',
    }, gear()) : null;
    list.append(el('li', {
      class: 'row' + (r.selected ? ' selected' : '') + (r.visible ? '' : ' invisible'),
      id: `effect-row-${i}`, role: 'option', 'aria-selected': r.selected ? 'true' : 'false',
      'aria-label': rowLabel(r, i, count), tabindex: i === place ? '0' : '-1', draggable: 'true',
      dataset: { index: r.index, caption: r.caption, category: r.category || '' },
    }, el('span', { class: 'handle', 'aria-hidden': 'true', title: 'Drag to reorder (Alt+Up, Alt+Down)' }, grip()),
    eye, el('span', { class: 'caption', text: rowName(r, rows) }), settings));
  });
  list.classList.toggle('empty', !count);
  // An empty list still takes the focus, so the keys for undo stay within reach.
  list.tabIndex = count ? -1 : 0;
  list.dataset.deleteEnabled = deleteEnabled ? 'true' : 'false';
  const del = $('effects-delete');
  del.disabled = !deleteEnabled;
  del.title = deleteEnabled ? 'Delete the selected effects (Delete)' : 'Select an effect to delete it';
  // The selected rows all take the state opposite to the first one's, as its eye does.
  const first = rows.find((r) => r.selected);
  const vis = $('effects-visibility');
  vis.disabled = !first;
  vis.textContent = first && !first.visible ? 'Show' : 'Hide';
  vis.title = first ? `${vis.textContent} the selected effects (H)` : 'Select an effect to hide or show it';

  renderMenu(f);
  announce(before, rows);
  if (hadFocus && count) focusRow(place);
  else if (hadFocus) list.focus({ preventScroll: true });
}

function renderMenu(f) {
  const blocked = f.addBlocked || (!(f.commands || []).length ? 'No effects are offered here.' : '');
  // 135 options are not rebuilt for every change of the rows.
  const key = JSON.stringify([blocked, f.commands || []]);
  if (key === menuKey) return;
  menuKey = key;
  const menu = $('add-effect');
  const filter = $('effect-filter');
  menu.disabled = !!blocked;
  filter.disabled = !!blocked;
  $('add-blocked').textContent = blocked;
  const sorted = (f.commands || []).slice().sort((a, b) => a.caption.localeCompare(b.caption, 'en'));
  menu.dataset.commands = JSON.stringify(sorted);
  fillMenu(sorted, filter.value);
}

function fillMenu(commands, text) {
  const menu = $('add-effect');
  const words = text.trim().toLowerCase();
  const shown = commands.filter((c) => !words || c.caption.toLowerCase().includes(words));
  menu.replaceChildren(el('option', { value: '', text: shown.length ? `Add effect… (${shown.length})` : 'No effect matches' }));
  for (const c of shown) menu.append(el('option', { value: c.name, text: c.caption }));
  menu.value = '';
}

function menuCommands() {
  try { return JSON.parse($('add-effect').dataset.commands || '[]'); } catch (e) { return []; }
}

// ---- focus ----

function rowNodes() {
  return [...$('effects-list').querySelectorAll('li.row')];
}

// The place the focus belongs at after a redraw: the same effect if it is still there, else
// the same place, kept within the rows.
function focusedPlace() {
  if (!rows.length) return -1;
  if (focusKey) {
    const same = focusKey.category ? rows.findIndex((r) => r.category === focusKey.category) : -1;
    if (same >= 0 && !focusKey.byPlace) return same;
    return Math.min(Math.max(focusKey.place, 0), rows.length - 1);
  }
  const selected = rows.findIndex((r) => r.selected);
  return selected >= 0 ? selected : 0;
}

function focusRow(place, { byPlace = false } = {}) {
  const nodes = rowNodes();
  if (!nodes.length) return;
  const i = Math.min(Math.max(place, 0), nodes.length - 1);
  for (const [k, n] of nodes.entries()) n.tabIndex = k === i ? 0 : -1;
  focusKey = { category: rows[i] && rows[i].category, place: i, byPlace };
  nodes[i].focus({ preventScroll: true });
  nodes[i].scrollIntoView({ block: 'nearest' });
}

function currentPlace() {
  const i = rowNodes().indexOf(document.activeElement);
  return i >= 0 ? i : focusedPlace();
}

// ---- the live region ----

function say(text) {
  const live = $('effects-live');
  // The same words twice are still said: the region changes in between.
  live.textContent = '';
  requestAnimationFrame(() => { live.textContent = text; });
}

// Says what the user's last gesture did to the rows, from the rows before and after it.
function announce(before, after) {
  const what = expecting;
  if (!what) return;
  const key = (r) => r.category || r.caption;
  const was = new Map(before.map((r, i) => [key(r), { r, i }]));
  const now = new Map(after.map((r, i) => [key(r), { r, i }]));
  const n = after.length;
  const words = [];
  const gone = before.filter((r) => !now.has(key(r)));
  const added = after.filter((r) => !was.has(key(r)));
  if (gone.length) words.push(`${gone.map((r) => rowName(r, before)).join(', ')} deleted`);
  if (added.length) words.push(`${added.map((r) => rowName(r, after)).join(', ')} added`);
  for (const r of after) {
    const old = was.get(key(r));
    if (old && old.r.visible !== r.visible) words.push(`${rowName(r, after)} ${r.visible ? 'shown' : 'hidden'}`);
  }
  const moved = after.filter((r, i) => was.has(key(r)) && (what.moved ? what.moved.includes(key(r)) : true) &&
    was.get(key(r)).i !== i && !gone.length && !added.length);
  for (const r of moved.slice(0, what.moved ? moved.length : 3)) words.push(`${rowName(r, after)} moved to ${now.get(key(r)).i + 1} of ${n}`);
  if (words.length) {
    say(words.join('; '));
    expecting = null;
  } else if (Date.now() > what.until) {
    expecting = null;
  }
}

function expect(extra = {}) {
  expecting = { until: Date.now() + 5000, ...extra };
}

// ---- gestures ----

function send(body, note) {
  expect(note);
  return act(body);
}

function clickRow(place, { ctrl = false, shift = false, part } = {}) {
  const r = rows[place];
  if (!r) return;
  const body = { action: 'click', row: r.index };
  if (part) body.part = part;
  if (ctrl) body.ctrl = true;
  if (shift) body.shift = true;
  send(body);
}

function selectedPlaces() {
  return rows.map((r, i) => (r.selected ? i : -1)).filter((i) => i >= 0);
}

// The rows a drag or a move carries: the selection, in the order it was made (the server's rows
// say only which are selected, so in list order).
function selectedIndices() {
  return rows.filter((r) => r.selected).map((r) => r.index);
}

// The line a drop lands at counts the rows above it: 0 above the first, rows.length below the
// last. Sent as "above row t" for every line but the last, "below the last row" for that one.
function dropBody(carried, line) {
  const n = rows.length;
  return line < n
    ? { action: 'drag', rows: carried, to: rows[line].index, place: 'above' }
    : { action: 'drag', rows: carried, to: rows[n - 1].index, place: 'below' };
}

// Sends a drop and draws its result at once: the host lands the rows at the line, so the order
// is known before the server answers.
function drop(carried, line, moved) {
  const dragged = rows.filter((r) => carried.includes(r.index));
  const staying = rows.filter((r) => !carried.includes(r.index));
  const above = rows.filter((r, i) => !carried.includes(r.index) && i < line).length;
  const order = [...staying.slice(0, above), ...dragged, ...staying.slice(above)];
  const mine = {
    before: rows.map(rowKey).join('\n'),
    rows: order.map((r, i) => ({ ...r, index: i, selected: carried.includes(r.index) })),
  };
  const body = dropBody(carried, line);
  pending = mine;
  expect({ moved });
  draw(lastView, mine.rows);
  act(body).then(() => { if (pending === mine) pending = null; });
}

function moveSelected(step) {
  const places = selectedPlaces();
  if (!places.length) { say('Select an effect to move it'); return; }
  const first = places[0];
  const last = places[places.length - 1];
  if (step < 0 && first === 0) { say(`${rowName(rows[first], rows)} is at the top`); return; }
  if (step > 0 && last === rows.length - 1) { say(`${rowName(rows[last], rows)} is at the bottom`); return; }
  const carried = selectedIndices();
  const line = step < 0 ? first - 1 : last + 2;
  focusKey = { category: rows[currentPlace()] && rows[currentPlace()].category, place: currentPlace() };
  drop(carried, line, places.map((i) => rowKey(rows[i])));
}

function onClick(e) {
  const row = e.target.closest('li.row');
  if (!row) return;
  const place = rowNodes().indexOf(row);
  const part = e.target.closest('.part');
  if (e.shiftKey) e.preventDefault();
  focusRow(place);
  clickRow(place, { ctrl: e.ctrlKey || e.metaKey, shift: e.shiftKey, part: part ? part.dataset.part : undefined });
}

function onKey(e) {
  const onRow = e.target.classList && e.target.classList.contains('row');
  if (!onRow && e.target !== $('effects-list')) return;
  const ctrl = e.ctrlKey || e.metaKey;
  const place = currentPlace();
  const n = rows.length;
  const key = e.key;
  let handled = true;
  if (ctrl && !e.altKey && (key === 'z' || key === 'Z')) {
    send({ action: e.shiftKey ? 'redo' : 'undo' });
  } else if (ctrl && !e.altKey && (key === 'y' || key === 'Y')) {
    send({ action: 'redo' });
  } else if (!n) {
    handled = false;
  } else if (e.altKey && (key === 'ArrowUp' || key === 'ArrowDown')) {
    moveSelected(key === 'ArrowUp' ? -1 : 1);
  } else if (key === 'ArrowUp' || key === 'ArrowDown' || key === 'Home' || key === 'End') {
    const to = key === 'Home' ? 0 : key === 'End' ? n - 1 : Math.min(n - 1, Math.max(0, place + (key === 'ArrowUp' ? -1 : 1)));
    focusRow(to);
    // Ctrl moves the focus alone; Shift extends the selection to the focus (the module ranges
    // from the row last clicked).
    if (e.shiftKey) clickRow(to, { shift: true });
    else if (!ctrl) clickRow(to);
  } else if (key === ' ' || key === 'Enter') {
    if (key === 'Enter' && ctrl) send({ action: 'dblclick', row: rows[place].index });
    else clickRow(place, { ctrl, shift: e.shiftKey });
  } else if (key === 'h' || key === 'H') {
    if (ctrl || e.altKey) handled = false;
    else clickRow(place, { part: 'visibility' });
  } else if (key === 'Delete' || key === 'Backspace') {
    focusKey = { category: null, place, byPlace: true };
    // The module's own key: it claims Delete and deletes what is selected.
    send({ action: 'key', key: 'Delete' });
  } else if (key === 'Escape' && dragRows) {
    cancelDrag();
  } else {
    handled = false;
  }
  if (handled) e.preventDefault();
}

// ---- drag and drop ----

// The line under the pointer: above a row for its upper half, below it (above the next) for its
// lower half; below the last row anywhere under it.
function lineAt(y) {
  const nodes = rowNodes();
  for (let i = 0; i < nodes.length; i++) {
    const r = nodes[i].getBoundingClientRect();
    if (y < r.top + r.height / 2) return i;
  }
  return nodes.length;
}

function showLine(line) {
  const nodes = rowNodes();
  for (const [i, n] of nodes.entries()) {
    n.classList.toggle('drop-above', i === line);
    n.classList.toggle('drop-below', line === nodes.length && i === nodes.length - 1);
  }
}

function clearDropMarks() {
  for (const n of $('effects-list').querySelectorAll('.drop-above, .drop-below, .dragging')) {
    n.classList.remove('drop-above', 'drop-below', 'dragging');
  }
}

function cancelDrag() {
  dragRows = null;
  clearDropMarks();
  say('Move cancelled');
}

function onDragStart(e) {
  const row = e.target.closest && e.target.closest('li.row');
  if (!row) return;
  const place = rowNodes().indexOf(row);
  dragRows = row.classList.contains('selected') ? selectedIndices() : [rows[place].index];
  for (const n of rowNodes()) {
    if (dragRows.includes(Number(n.dataset.index))) n.classList.add('dragging');
  }
  e.dataTransfer.effectAllowed = 'move';
  e.dataTransfer.setData('text/plain', dragRows.join(' '));
}

function onDragOver(e) {
  if (!dragRows) return;
  e.preventDefault();
  e.dataTransfer.dropEffect = 'move';
  showLine(lineAt(e.clientY));
}

function onDrop(e) {
  const carried = dragRows;
  dragRows = null;
  clearDropMarks();
  if (!carried || !rows.length) return;
  e.preventDefault();
  const line = lineAt(e.clientY);
  drop(carried, line, rows.filter((r) => carried.includes(r.index)).map(rowKey));
}

function onDragEnd() {
  dragRows = null;
  clearDropMarks();
}

// ---- wiring ----

function addEffect(command) {
  if (!command) return;
  send({ action: 'run', source: EFFECTS, command });
}

export function wireEffects(actOn) {
  act = actOn;
  const list = $('effects-list');
  list.addEventListener('click', onClick);
  list.addEventListener('mousedown', (e) => { if (e.shiftKey) e.preventDefault(); });
  list.addEventListener('dblclick', (e) => {
    const row = e.target.closest('li.row');
    if (row && !e.target.closest('.part')) send({ action: 'dblclick', row: Number(row.dataset.index) });
  });
  list.addEventListener('keydown', onKey);
  list.addEventListener('focusin', (e) => {
    const i = rowNodes().indexOf(e.target);
    if (i >= 0) focusKey = { category: rows[i] && rows[i].category, place: i };
  });
  list.addEventListener('dragstart', onDragStart);
  list.addEventListener('dragover', onDragOver);
  list.addEventListener('drop', onDrop);
  list.addEventListener('dragend', onDragEnd);
  list.addEventListener('dragleave', (e) => {
    if (!list.contains(e.relatedTarget)) {
      for (const n of list.querySelectorAll('.drop-above, .drop-below')) n.classList.remove('drop-above', 'drop-below');
    }
  });
  // Escape ends a drag wherever the pointer is; the drop that follows is then nobody's.
  document.addEventListener('keydown', (e) => { if (e.key === 'Escape' && dragRows) cancelDrag(); }, true);

  $('effects-visibility').addEventListener('click', () => {
    const first = rows.findIndex((r) => r.selected);
    if (first >= 0) clickRow(first, { part: 'visibility' });
  });
  $('effects-delete').addEventListener('click', () => {
    focusKey = { category: null, place: currentPlace(), byPlace: true };
    send({ action: 'run', source: EFFECTS, command: 'OnDeleteEffect' });
  });
  $('add-effect').addEventListener('change', (e) => {
    const command = e.target.value;
    e.target.value = '';
    addEffect(command);
  });
  const filter = $('effect-filter');
  filter.addEventListener('input', () => fillMenu(menuCommands(), filter.value));
  filter.addEventListener('keydown', (e) => {
    if (e.key === 'Enter') {
      e.preventDefault();
      const first = $('add-effect').querySelector('option[value]:not([value=""])');
      if (first) addEffect(first.value);
    } else if (e.key === 'Escape' && filter.value) {
      e.preventDefault();
      filter.value = '';
      fillMenu(menuCommands(), '');
    }
  });
}
