// The layers list: the drawing's objects grouped by layer, each layer with its lock and
// visibility marks. Rows are options of one list box, so the object list's clicks work as before.
// A long list draws only the rows in view, and a selection change touches only the rows whose
// state changed.
import { el } from './dom.js';
import { inFrame } from './frame.js';

const ROW = 25;            // px of an object row, fixed so that a row's place follows from its number
const DRAW_ALL_UP_TO = 200; // a list this long is drawn whole
const OVERSCAN = 8;        // rows drawn beyond the view each way, so a scroll shows no gap

// A layer's state in words, shown only where it differs from an open layer's.
function mark(kind, layerName) {
  return el('span', {
    class: `flag layer-mark flag-${kind}`, title: `${layerName} is ${kind}`, dataset: { mark: kind }, text: kind,
  });
}

let list = null;      // the list element
let objects = [];     // the listed objects, in the server's order (layer by layer)
let selected = new Uint8Array(0); // by place in objects
let holding = new Uint8Array(0);  // by place: not selected, but holds a selected member
let groups = [];      // { places: the layer's places in objects, rows: its ul } in list order
let drawn = new Map(); // place in objects -> its row element
let virtual = false;
let shownKey = null;  // what the rows show but their selection

function objectRow(i) {
  const o = objects[i];
  const on = selected[i] === 1;
  const li = el('li', {
    class: 'object' + (on ? ' selected' : '') + (o.locked ? ' locked' : '') + (o.hidden ? ' hidden' : ''),
    role: 'option',
    'aria-selected': on ? 'true' : 'false',
    'aria-setsize': objects.length,
    'aria-posinset': i + 1,
    dataset: { id: o.id, testid: 'object', index: i },
  },
  el('span', { class: 'obj-id', text: o.id }),
  el('span', { class: 'obj-kind', text: o.kind }),
  el('span', { class: 'obj-layer', text: o.layer }),
  o.locked ? el('span', { class: 'flag flag-locked', title: 'locked', text: 'locked' }) : null,
  o.hidden ? el('span', { class: 'flag flag-hidden', title: 'hidden', text: 'hidden' }) : null);
  setHolding(li, holding[i] === 1);
  return li;
}

function setRow(li, on) {
  li.classList.toggle('selected', on);
  li.setAttribute('aria-selected', on ? 'true' : 'false');
}

// A member of a group has no row: its group's row says the selection is inside it, so the list
// never shows nothing while something is selected.
const HOLDING_WORDS = 'holds the selection';
function setHolding(li, on) {
  li.classList.toggle('holds-selection', on);
  if (on) {
    li.title = `${li.dataset.id} ${HOLDING_WORDS}`;
    li.setAttribute('aria-description', HOLDING_WORDS);
  } else {
    li.removeAttribute('title');
    li.removeAttribute('aria-description');
  }
}

// Draws the rows in view and drops the others: the boxes are read first, then the list written.
function queuePlace() {
  if (virtual) inFrame(list, readSpans, placeRows);
}

// Which rows of each layer are in view.
function readSpans() {
  if (!virtual || !list) return [];
  const top = list.scrollTop;
  const height = list.clientHeight;
  return groups.map((g) => {
    const start = g.rows.offsetTop;
    const first = Math.max(0, Math.floor((top - start) / ROW) - OVERSCAN);
    const last = Math.min(g.places.length, Math.ceil((top + height - start) / ROW) + OVERSCAN);
    return [g, first, last];
  });
}

function placeRows(spans) {
  const wanted = new Set();
  for (const [g, first, last] of spans) {
    for (let k = first; k < last; k++) wanted.add(g.places[k]);
  }
  for (const [i, li] of drawn) {
    if (!wanted.has(i)) { li.remove(); drawn.delete(i); }
  }
  for (const [g, first, last] of spans) {
    for (let k = first; k < last; k++) {
      const i = g.places[k];
      if (drawn.has(i)) continue;
      const li = objectRow(i);
      li.classList.add('placed');
      li.style.top = `${k * ROW}px`; // through the CSS object model: no inline style
      g.rows.append(li);
      drawn.set(i, li);
    }
  }
}

// Fills the list with the layers of drawing d, in the drawing's order, and their objects as the
// server lists them (layer by layer), selected as their flags say.
export function renderLayers(listEl, d) {
  if (list !== listEl) {
    list = listEl;
    list.addEventListener('scroll', queuePlace, { passive: true });
    new ResizeObserver(queuePlace).observe(list);
  }
  const next = (d && d.objects) || [];
  const key = JSON.stringify([(d && d.layers) || [], next.map((o) => [o.id, o.kind, o.layer, o.locked, o.hidden])]);
  if (key === shownKey && list.childElementCount) {
    objects = next;
    markPlaces(next.map((o) => !!o.selected), next.map((o) => !!o.holdsSelection));
    return;
  }
  shownKey = key;
  objects = next;
  selected = Uint8Array.from(next, (o) => (o.selected ? 1 : 0));
  holding = Uint8Array.from(next, (o) => (o.holdsSelection ? 1 : 0));
  drawn = new Map();
  groups = [];
  virtual = next.length > DRAW_ALL_UP_TO;
  list.classList.toggle('virtual', virtual);

  const layers = ((d && d.layers) || []).map((l) => ({ ...l, places: [] }));
  const byName = new Map(layers.map((l) => [l.name, l]));
  next.forEach((o, i) => {
    let layer = byName.get(o.layer);
    if (!layer) {
      layer = { name: o.layer, visible: true, locked: false, places: [] };
      byName.set(o.layer, layer);
      layers.push(layer);
    }
    layer.places.push(i);
  });
  const frag = document.createDocumentFragment();
  layers.forEach((layer, n) => {
    const headId = `layer-head-${n}`;
    const rows = el('ul', { class: 'layer-objects', role: 'none' });
    if (virtual) {
      rows.style.height = `${layer.places.length * ROW}px`;
      groups.push({ places: layer.places, rows });
    } else {
      for (const i of layer.places) {
        const li = objectRow(i);
        drawn.set(i, li);
        rows.append(li);
      }
    }
    // A list item may not be a group itself: the group sits inside a presentational item.
    frag.append(el('li', {
      class: 'layer' + (layer.locked ? ' locked' : '') + (layer.visible ? '' : ' hidden'),
      role: 'none', dataset: { layer: layer.name },
    },
    el('div', { role: 'group', 'aria-labelledby': headId },
      el('div', { class: 'layer-head', id: headId },
        el('span', { class: 'layer-name', text: layer.name || '(no name)', title: layer.name }),
        layer.visible ? null : mark('hidden', layer.name),
        layer.locked ? mark('locked', layer.name) : null,
        el('span', { class: 'layer-count muted', text: String(layer.places.length) })),
      layer.places.length ? rows : null)));
  });
  list.replaceChildren(frag);
  // Drawn at once, so the rows are there as soon as the list is.
  if (virtual) placeRows(readSpans());
}

function byPlace(flags) {
  const next = new Uint8Array(objects.length);
  flags.forEach((on, i) => { if (on && i < next.length) next[i] = 1; });
  return next;
}

// Sets the selection (and the rows holding a selected member) by place, redrawing only the rows
// drawn whose state changed.
function markPlaces(flags, holds) {
  const next = byPlace(flags);
  const nextHolding = byPlace(holds);
  for (const [i, li] of drawn) {
    if (next[i] !== selected[i]) setRow(li, next[i] === 1);
    if (nextHolding[i] !== holding[i]) setHolding(li, nextHolding[i] === 1);
  }
  selected = next;
  holding = nextHolding;
}

// Runs [from, to) of the listed places as one flag a place.
function flagsOf(runs) {
  const flags = new Array(objects.length).fill(false);
  for (const run of runs || []) {
    const [from, to] = run;
    for (let i = Math.max(0, from); i < Math.min(to, objects.length); i++) flags[i] = true;
  }
  return flags;
}

// The selection part: runs [from, to) of the listed places, selected or holding a selected
// member. Answers the listed ids selected.
export function renderSelection(part) {
  const flags = flagsOf(part && part.ranges);
  const holds = flagsOf(part && part.holding);
  markPlaces(flags, holds);
  for (let i = 0; i < objects.length; i++) {
    objects[i].selected = flags[i];
    objects[i].holdsSelection = holds[i];
  }
  return selectedIds();
}

// Marks these ids selected, the page's own choice before the server has answered: a pick in the
// list or on the canvas is of top-level objects, so no row holds the selection then.
export function markIds(ids) {
  const chosen = new Set(ids);
  markPlaces(objects.map((o) => chosen.has(o.id)), []);
}

// Every listed id in the list's order, drawn or not: what a Shift-click ranges over.
export function orderedIds() {
  return objects.map((o) => o.id);
}

// The listed ids the server last said are selected, in the list's order.
export function selectedIds() {
  return objects.filter((o) => o.selected).map((o) => o.id);
}
