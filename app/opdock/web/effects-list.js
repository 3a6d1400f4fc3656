// The effects rows of the docker: drawn from the server's view, and every gesture on them sent as
// the page's action for it. Captions are outside input: set with textContent only.
import { $, el } from './dom.js';

let act = null; // the page's one way to the server, handed over by wireEffects

export function renderEffects(f) {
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

export function wireEffects(actOn) {
  act = actOn;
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
}
