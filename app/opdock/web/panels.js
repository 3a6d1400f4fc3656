// The panel stack with content: every panel shows what it is about, once. The module's fields
// and the stand-in's style values of the selection (read-only here), the effects section inside
// the effects panel (the internet section, which has no panel, follows the stack). Expanders follow the
// collapse mode the module persists; the button bar goes to a panel and shows which is in view.
import { $, el } from './dom.js';
import { inFrame } from './frame.js';
import { iconImg } from './icons.js';

// What each collapse mode does, said for a person.
const MODE_WORDS = {
  autohide: 'Going to a panel folds the others',
  none: 'Panels stay open until you fold them',
};

const SECTION_OF = { Effects: 'effects' };
// The panels whose colours come from the document's colour styles.
const COLOUR_PANELS = ['Fill', 'Outline'];

let mode = '';
const folded = new Set();  // titles of the panels the person folded (or the mode folded)
let current = null;        // the title of the panel last gone to
let colorStyles = null;    // the last colour styles part
let stylesOpen = false;    // whether the person opened the colour styles
let askStyles = () => {};  // asks the server for them

// A panel's sections are kept while the stack is drawn again: they carry their own state.
function park() {
  let lot = $('panel-sections');
  if (!lot) {
    lot = el('div', { id: 'panel-sections', hidden: true });
    $('docker').append(lot);
  }
  for (const id of Object.values(SECTION_OF)) {
    const section = $(id);
    if (section && section.parentNode !== lot) lot.append(section);
  }
}

function valuesOf(p) {
  const rows = el('div', { class: 'values', role: 'table', 'aria-label': `${p.title} values` });
  for (const v of p.values || []) {
    const value = el('span', { class: 'value', role: 'cell' });
    if (v.swatch) {
      const swatch = el('span', { class: 'swatch', title: v.swatch, 'aria-hidden': 'true' });
      swatch.style.backgroundColor = v.swatch; // through the CSS object model: no inline style
      value.append(swatch);
    }
    value.append(el('span', { text: v.value === '' ? '(blank)' : v.value }));
    rows.append(el('div', { class: 'value-row', role: 'row', dataset: { label: v.label } },
      el('span', { class: 'value-label', role: 'rowheader', text: v.label }), value));
  }
  return (p.values || []).length ? rows : null;
}

function panelBlock(title, reference, body, extraClass, isTarget) {
  const bodyId = `panel-body-${reference || title}`.replace(/[^a-zA-Z0-9_-]/g, '-');
  const open = !folded.has(title);
  const toggle = el('button', {
    type: 'button', class: 'panel-toggle', 'aria-expanded': open ? 'true' : 'false', 'aria-controls': bodyId,
  }, el('span', { class: 'chevron', 'aria-hidden': 'true' }), el('span', { class: 'panel-title', text: title }));
  const section = el('section', {
    class: `panel${extraClass ? ` ${extraClass}` : ''}${isTarget ? ' scrolled-to' : ''}${open ? '' : ' folded'}`,
    dataset: { reference, title },
    'aria-current': isTarget ? 'true' : null,
  }, el('h3', { class: 'panel-head' }, toggle), el('div', { class: 'panel-body', id: bodyId }, ...body));
  return section;
}

function setOpen(panel, open) {
  panel.classList.toggle('folded', !open);
  panel.querySelector('.panel-toggle').setAttribute('aria-expanded', open ? 'true' : 'false');
  if (open) folded.delete(panel.dataset.title);
  else folded.add(panel.dataset.title);
}

// Opens the panel gone to; in autohide mode the others fold.
function goTo(panel) {
  current = panel.dataset.title;
  if (mode === 'autohide') {
    for (const p of $('panels').querySelectorAll('.panel')) setOpen(p, p === panel);
  } else {
    setOpen(panel, true);
  }
}

// What the stack shows but the values: while it is the same, the values are written in place
// and nothing else is drawn again (nor is the stack scrolled from where the person left it).
let drawnKey = null;

function structureOf(d) {
  if (!d || !d.open) return 'closed';
  return JSON.stringify([d.collapseMode, d.scrolledTo, (d.buttons || []).map((b) => [b.title, b.reference]),
    (d.panels || []).map((p) => [p.title, p.reference, (p.fields || []).map((f) => f.label),
      (p.values || []).map((v) => [v.label, !!v.swatch])])]);
}

function setText(node, text) {
  if (node.textContent !== text) node.textContent = text;
}

// The values of a stack of the same structure, written where they changed.
function updateValues(d) {
  const sections = $('panels').querySelectorAll(':scope > .panel');
  (d.panels || []).forEach((p, i) => updatePanel(sections[i], p));
}

// What a panel shows but its values; a panel drawn for the same is kept when the stack changes.
function panelKey(p) {
  return JSON.stringify([p.title, p.reference, (p.fields || []).map((f) => f.label),
    (p.values || []).map((v) => [v.label, !!v.swatch])]);
}

function updatePanel(section, p) {
  const dds = section.querySelectorAll(':scope > .panel-body > dl.fields > dd');
  (p.fields || []).forEach((f, k) => setText(dds[k], f.value === '' ? '(blank)' : f.value));
  const rows = section.querySelectorAll(':scope > .panel-body > .values > .value-row');
  (p.values || []).forEach((v, k) => {
    const value = rows[k].querySelector('.value');
    setText(value.lastElementChild, v.value === '' ? '(blank)' : v.value);
    const swatch = value.querySelector('.swatch');
    if (swatch && swatch.title !== v.swatch) {
      swatch.title = v.swatch;
      swatch.style.backgroundColor = v.swatch;
    }
  });
}

export function renderPanels(d) {
  const key = structureOf(d);
  if (key === drawnKey && d && d.open) {
    updateValues(d);
    return;
  }
  drawnKey = key;
  // Moving a section drops the focus inside it (an effects row): it is given back once placed.
  const focused = document.activeElement;
  park();
  const bar = $('buttons');
  const stack = $('panels');
  // The panels drawn for what the new stack shows again are moved, not drawn anew.
  const drawnPanels = new Map();
  for (const section of stack.querySelectorAll(':scope > .panel')) drawnPanels.set(section.dataset.panelKey, section);
  bar.replaceChildren();
  stack.replaceChildren();
  if (!d || !d.open) return;
  if (d.collapseMode !== mode) {
    mode = d.collapseMode || '';
    folded.clear();
  }

  for (const b of d.buttons || []) {
    bar.append(el('button', {
      type: 'button', class: 'panel-button', title: `Go to ${b.title}`,
      dataset: { reference: b.reference, title: b.title }, text: b.title,
    }));
  }

  const scrolled = d.scrolledTo;
  const sections = [];
  for (const p of d.panels || []) {
    const isTarget = !!scrolled && p.reference === scrolled.reference;
    const key = panelKey(p);
    const kept = SECTION_OF[p.title] ? null : drawnPanels.get(key);
    if (kept) {
      drawnPanels.delete(key);
      updatePanel(kept, p);
      setOpen(kept, !folded.has(p.title));
      kept.classList.toggle('scrolled-to', isTarget);
      kept.classList.remove('shown');
      if (isTarget) kept.setAttribute('aria-current', 'true');
      else kept.removeAttribute('aria-current');
      sections.push(kept);
      continue;
    }
    const body = [];
    if ((p.fields || []).length) {
      const fields = el('dl', { class: 'fields' });
      for (const f of p.fields) fields.append(el('dt', { text: f.label }), el('dd', { text: f.value === '' ? '(blank)' : f.value }));
      body.push(fields);
    }
    const values = valuesOf(p);
    if (values) body.push(values);
    if (COLOUR_PANELS.includes(p.title)) body.push(colourStylesBlock());
    const sectionId = SECTION_OF[p.title];
    if (sectionId && $(sectionId)) body.push($(sectionId));
    if (!body.length) body.push(el('p', { class: 'panel-empty muted', text: 'Nothing to set here for this selection' }));
    const section = panelBlock(p.title, p.reference, body, '', isTarget);
    section.dataset.panelKey = key;
    sections.push(section);
  }
  stack.append(...sections);
  if (focused && focused !== document.activeElement && focused.isConnected && !$('panel-sections').contains(focused))
    focused.focus({ preventScroll: true });

  stack.dataset.collapseMode = mode;
  stack.className = mode ? `collapse-${mode.replace(/[^a-z0-9_-]/gi, '-')}` : '';
  const badge = $('collapse-mode');
  badge.textContent = mode ? (MODE_WORDS[mode] || `Panels: ${mode}`) : '';
  badge.dataset.mode = mode;
  $('scrolled-to').textContent = scrolled ? `The docker went to ${scrolled.title}` : '';

  // Scrolled in the frame, once the new stack's boxes are read with the others'.
  if (scrolled) scrollStackTo(scrolled.reference, scrolled.title, false, true);
  else if (current) scrollStackTo(null, current, true, true);
  markInView();
}

// A button and its panel share the title (their references are of different kinds).
function findPanel(reference, title) {
  const panels = [...$('panels').querySelectorAll('.panel')];
  return panels.find((p) => reference && p.dataset.reference === reference) ||
    panels.find((p) => title && p.dataset.title === title) || null;
}

// Scrolls the stack alone, not the page around it.
export function scrollStackTo(reference, title, quiet, inNextFrame) {
  const stack = $('panels');
  const panel = findPanel(reference, title);
  if (!panel) return false;
  for (const b of $('buttons').querySelectorAll('.panel-button')) {
    b.classList.toggle('current', b.dataset.title === panel.dataset.title);
  }
  if (!quiet) goTo(panel);
  else current = panel.dataset.title;
  const offset = () => panel.getBoundingClientRect().top - stack.getBoundingClientRect().top - stack.clientTop;
  if (inNextFrame) {
    inFrame(stack, offset, (by) => {
      stack.scrollTop += by;
      markInView();
    });
  } else {
    stack.scrollTop += offset();
  }
  if (!quiet) {
    for (const p of stack.querySelectorAll('.panel.shown')) p.classList.remove('shown');
    panel.classList.add('shown');
  }
  markInView();
  return true;
}

// The button of the panel at the top of the stack's view, found once per frame at most.
function markInView() {
  inFrame(markInView, findInView, showInView);
}

function findInView() {
  const stack = $('panels');
  const top = stack.getBoundingClientRect().top + stack.clientTop;
  for (const p of stack.querySelectorAll('.panel')) {
    const r = p.getBoundingClientRect();
    if (r.bottom > top + 4) return p.dataset.title;
  }
  return null;
}

function showInView(seen) {
  for (const b of $('buttons').querySelectorAll('.panel-button')) {
    const on = b.dataset.title === seen;
    b.classList.toggle('in-view', on);
    if (on) b.setAttribute('aria-current', 'location');
    else b.removeAttribute('aria-current');
  }
}

// The document's colour styles, each with its swatch from the module's image list; read only
// while open, since reading them draws the swatches.
function colourStylesBlock() {
  const block = el('details', { class: 'color-styles', open: stylesOpen },
    el('summary', { text: 'Colour styles' }),
    el('ul', { class: 'color-list', 'aria-label': 'Colour styles' }));
  fillColourList(block.querySelector('.color-list'));
  return block;
}

function fillColourList(list) {
  list.replaceChildren();
  if (!colorStyles || !stylesOpen) return;
  const entries = colorStyles.entries || [];
  if (!entries.length) list.append(el('li', { class: 'muted', text: 'No colour styles in this drawing' }));
  for (const e of entries) {
    list.append(el('li', { class: 'color-style', dataset: { text: e.text } },
      colorStyles.iconList ? iconImg(colorStyles.iconList, e.icon, '') : null,
      el('span', { text: e.text })));
  }
}

export function renderColorStyles(part) {
  colorStyles = part;
  for (const list of $('panels').querySelectorAll('.color-list')) fillColourList(list);
}

export function colorStylesOpen() {
  return stylesOpen;
}

export function wirePanels(askColorStyles) {
  askStyles = askColorStyles || askStyles;
  // A details' toggle does not bubble: heard on the way down.
  $('panels').addEventListener('toggle', (e) => {
    if (!e.target.matches || !e.target.matches('details.color-styles')) return;
    stylesOpen = e.target.open;
    for (const d of $('panels').querySelectorAll('details.color-styles')) if (d.open !== stylesOpen) d.open = stylesOpen;
    if (stylesOpen) askStyles();
  }, true);
  $('buttons').addEventListener('click', (e) => {
    const b = e.target.closest('button.panel-button');
    if (b) scrollStackTo(b.dataset.reference, b.dataset.title);
  });
  $('panels').addEventListener('click', (e) => {
    const t = e.target.closest('button.panel-toggle');
    if (!t) return;
    const panel = t.closest('.panel');
    if (panel.classList.contains('folded')) goTo(panel);
    else setOpen(panel, false);
  });
  $('panels').addEventListener('scroll', markInView);
}

// A bound property's name as a person reads it: "RowHeight" is "Row height".
export function fieldWords(property) {
  const words = String(property || '').replace(/([a-z0-9])([A-Z])/g, '$1 $2').replace(/([A-Z]+)([A-Z][a-z])/g, '$1 $2');
  return words.charAt(0).toUpperCase() + words.slice(1).toLowerCase().replace(/\b(ole|url|id|dpi|rgb)\b/g, (w) => w.toUpperCase());
}

// The server's refusal of a value, said of the field it was typed in.
export function refusalWords(property, why) {
  const said = String(why)
    .replace(/is not an integer/g, 'is not a whole number')
    .replace(/is not an unsigned integer/g, 'is not a whole number, 0 or more')
    .replace(/is not a number/g, 'is not a number');
  return property ? `${fieldWords(property)}: ${said}` : said;
}

// Shows an error beside the field it is about, where the person is looking, until the field
// is next changed.
export function showFieldError(input, text) {
  const id = `${input.id || `field-${Math.random().toString(36).slice(2)}`}-error`;
  let note = document.getElementById(id);
  if (!note) {
    note = el('p', { class: 'field-error', id, role: 'alert' });
    input.insertAdjacentElement('afterend', note);
  }
  note.textContent = text;
  input.setAttribute('aria-invalid', 'true');
  input.setAttribute('aria-describedby', id);
  input.addEventListener('input', () => {
    note.remove();
    input.removeAttribute('aria-invalid');
    input.removeAttribute('aria-describedby');
  }, { once: true });
  input.focus({ preventScroll: false });
  input.scrollIntoView({ block: 'nearest' });
}
