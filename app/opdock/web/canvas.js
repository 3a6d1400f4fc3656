// The drawing on screen: an SVG drawing as the server sanitised it, any other as shapes from its
// objects' boxes. Picks objects as an editor does: a click picks the topmost object that is
// neither locked nor hidden, Shift or Ctrl adds and toggles, a drag selects what its band encloses.
import { el } from './dom.js';
import { inFrame } from './frame.js';

const SVG_NS = 'http://www.w3.org/2000/svg';
const DRAG_START = 4;   // pixels a press moves before it is a rubber band
const WHEEL_STEP = 1.15;
const FIT_MARGIN = 0.04;
const MANY_MARKS = 100; // more selected objects than this are outlined together

function svgEl(tag, attrs) {
  const node = document.createElementNS(SVG_NS, tag);
  for (const [k, v] of Object.entries(attrs || {})) node.setAttribute(k, String(v));
  return node;
}

// A star or a regular polygon inside a box, as the drawing's kinds name them.
function polygonPoints([l, t, r, b], star) {
  const cx = (l + r) / 2;
  const cy = (t + b) / 2;
  const rx = (r - l) / 2;
  const ry = (b - t) / 2;
  const corners = star ? 10 : 5;
  const points = [];
  for (let i = 0; i < corners; i++) {
    const a = -Math.PI / 2 + (i * 2 * Math.PI) / corners;
    const k = star && i % 2 ? 0.45 : 1;
    points.push(`${cx + rx * k * Math.cos(a)},${cy + ry * k * Math.sin(a)}`);
  }
  return points.join(' ');
}

function shapeOf(s) {
  const [l, t, r, b] = s.box;
  const w = r - l;
  const h = b - t;
  const kind = String(s.kind || '');
  const fill = s.fill || '#e9edf2';
  let node;
  if (/guideline/i.test(kind)) {
    node = svgEl('line', { x1: l, y1: t, x2: r, y2: b, class: 'guide' });
  } else if (/ellipse/i.test(kind)) {
    node = svgEl('ellipse', { cx: l + w / 2, cy: t + h / 2, rx: Math.abs(w / 2), ry: Math.abs(h / 2), fill });
  } else if (/star|polygon/i.test(kind)) {
    node = svgEl('polygon', { points: polygonPoints(s.box, /star/i.test(kind)), fill });
  } else {
    node = svgEl('rect', { x: Math.min(l, r), y: Math.min(t, b), width: Math.abs(w), height: Math.abs(h), fill });
    if (/bitmap/i.test(kind)) node.classList.add('bitmap');
    if (/text/i.test(kind)) node.classList.add('text');
  }
  node.classList.add('shape');
  node.dataset.opId = s.id;
  return node;
}

export function createCanvas(host, { selectedIds, select }) {
  const toolbar = el('div', { class: 'canvas-tools', role: 'toolbar', 'aria-label': 'Zoom' });
  const fit = el('button', { type: 'button', id: 'zoom-fit', 'data-testid': 'zoom-fit', text: 'Fit', title: 'Zoom to fit the drawing' });
  const zoomIn = el('button', { type: 'button', id: 'zoom-in', 'aria-label': 'Zoom in', text: '+' });
  const zoomOut = el('button', { type: 'button', id: 'zoom-out', 'aria-label': 'Zoom out', text: '−' });
  const zoomText = el('span', { class: 'zoom-text', 'data-testid': 'zoom-text', 'aria-live': 'polite' });
  toolbar.append(fit, zoomOut, zoomIn, zoomText);
  const stage = el('div', { id: 'canvas-stage', 'data-testid': 'canvas-stage', role: 'img', 'aria-label': 'The drawing; click an object to select it' });
  const marks = el('div', { class: 'canvas-marks', 'aria-hidden': 'true' });
  const band = el('div', { class: 'rubber-band', 'data-testid': 'rubber-band', hidden: true });
  const empty = el('p', { class: 'canvas-empty muted', hidden: true, text: 'Nothing to draw' });
  stage.append(marks, band, empty);
  host.append(toolbar, stage);

  let root = null;        // the drawing's svg element
  let sheet = null;       // the drawing's own style sheet, scoped to it
  let content = null;     // the box of what is drawn, in the drawing's units
  let view = null;        // the part of it the stage shows: [x, y, w, h]
  let byId = new Map();   // top-level object id -> its element
  let flags = new Map();  // id -> { locked, hidden } from the drawing part
  let shown = new Set();  // the selection drawn

  function setView(v) {
    view = v;
    if (root) root.setAttribute('viewBox', v.join(' '));
    if (content && content[2] > 0) zoomText.textContent = `${Math.round((content[2] / v[2]) * 100)} %`;
    drawMarks();
  }

  function zoomToFit() {
    if (!root || !content) return;
    const [x, y, w, h] = content;
    const mw = Math.max(w, 1) * FIT_MARGIN;
    const mh = Math.max(h, 1) * FIT_MARGIN;
    setView([x - mw, y - mh, Math.max(w, 1) + 2 * mw, Math.max(h, 1) + 2 * mh]);
  }

  // Zooms by factor around a point of the stage (client coordinates).
  function zoomAt(factor, clientX, clientY) {
    if (!root || !view) return;
    const r = root.getBoundingClientRect();
    const ctm = root.getScreenCTM();
    if (!ctm || !r.width) return;
    const p = new DOMPoint(clientX, clientY).matrixTransform(ctm.inverse());
    const [x, y, w, h] = view;
    const nw = w / factor;
    const nh = h / factor;
    setView([p.x - ((p.x - x) * nw) / w, p.y - ((p.y - y) * nh) / h, nw, nh]);
  }

  // The object a point of the drawing stands for: the outermost marked element, as a click on a
  // member of a group picks the group.
  function objectAt(target) {
    let found = null;
    for (let n = target; n && n !== root; n = n.parentNode) {
      if (n.dataset && n.dataset.opId !== undefined && byId.get(n.dataset.opId) === n) found = n;
    }
    return found ? found.dataset.opId : null;
  }

  function pickable(id) {
    const f = flags.get(id);
    return !f || (!f.locked && !f.hidden);
  }

  function applyFlags() {
    for (const [id, node] of byId) {
      node.classList.toggle('unpickable', !pickable(id));
      node.classList.toggle('selected', shown.has(id));
      // Hidden objects are not drawn, as in an editor (an SVG drawing hides its own).
      const f = flags.get(id);
      if (node.classList.contains('shape')) node.classList.toggle('hidden-object', !!(f && f.hidden));
    }
  }

  // Marks are placed once per frame, after whatever else the page changed in it: reading the
  // boxes then costs one layout, not one per change.
  function drawMarks() {
    inFrame(marks, readMarks, placeMarks);
  }

  function readMarks() {
    if (!root) return [];
    const s = stage.getBoundingClientRect();
    const boxes = [];
    for (const id of shown) {
      const node = byId.get(id);
      if (!node) continue;
      const r = node.getBoundingClientRect();
      if (r.width || r.height) boxes.push([id, r]);
    }
    // Many objects are outlined as an editor does, by the box around them all.
    if (boxes.length > MANY_MARKS) {
      const all = boxes.reduce((u, [, r]) => ({
        left: Math.min(u.left, r.left), top: Math.min(u.top, r.top), right: Math.max(u.right, r.right), bottom: Math.max(u.bottom, r.bottom),
      }), { left: Infinity, top: Infinity, right: -Infinity, bottom: -Infinity });
      boxes.length = 0;
      boxes.push(['', { left: all.left, top: all.top, width: all.right - all.left, height: all.bottom - all.top }]);
    }
    return boxes.map(([id, r]) => [id, { left: r.left - s.left, top: r.top - s.top, width: r.width, height: r.height }]);
  }

  function placeMarks(boxes) {
    marks.replaceChildren();
    for (const [id, r] of boxes) {
      const m = el('div', { class: 'selection-mark', dataset: { id } });
      m.style.left = `${r.left - 2}px`;
      m.style.top = `${r.top - 2}px`;
      m.style.width = `${r.width + 4}px`;
      m.style.height = `${r.height + 4}px`;
      marks.append(m);
    }
  }

  function clear() {
    if (root) root.remove();
    root = null;
    edited = new Map();
    editedDefs = null;
    if (sheet) document.adoptedStyleSheets = document.adoptedStyleSheets.filter((x) => x !== sheet);
    sheet = null;
    byId = new Map();
    content = null;
  }

  // SVG text the server sanitised, parsed as XML (never as HTML) and checked once more here: what
  // is inserted runs nothing and fetches nothing. Answers it imported into the page.
  function parseSvg(text) {
    const parsed = new DOMParser().parseFromString(text, 'image/svg+xml');
    const svg = parsed.documentElement;
    if (!svg || svg.namespaceURI !== SVG_NS || svg.localName !== 'svg') throw new Error('the drawing cannot be shown');
    for (const bad of svg.querySelectorAll('script, foreignObject, style')) bad.remove();
    const node = document.importNode(svg, true);
    for (const n of node.querySelectorAll('*')) {
      for (const a of [...n.attributes]) if (/^on/i.test(a.name)) n.removeAttribute(a.name);
    }
    return node;
  }

  function fromSvg(text, css) {
    const node = parseSvg(text);
    // The page applies no inline CSS: the drawing's style sheet goes in through the CSS object
    // model, its rules confined to the drawing.
    if (css && css.trim()) {
      try {
        sheet = new CSSStyleSheet();
        sheet.replaceSync(`#canvas-drawing { ${css} }`);
        document.adoptedStyleSheets = [...document.adoptedStyleSheets, sheet];
      } catch (e) {
        sheet = null;
      }
    }
    return node;
  }

  function fromShapes(part) {
    const svg = svgEl('svg');
    const g = svgEl('g', { class: 'shapes' });
    const guides = [];
    for (const s of part.shapes || []) {
      const [l, t, r, b] = s.box;
      if (l === r && t === b) continue; // no box: nothing to see or click
      const node = shapeOf(s);
      if (/guideline/i.test(s.kind)) guides.push(node);
      else g.append(node);
    }
    svg.append(g, ...guides);
    return svg;
  }

  function renderCanvas(part) {
    clear();
    empty.hidden = true;
    if (!part || part.format === 'none') {
      empty.hidden = false;
      return;
    }
    try {
      root = part.format === 'svg' ? fromSvg(part.svg, part.css) : fromShapes(part);
    } catch (e) {
      empty.textContent = e.message;
      empty.hidden = false;
      return;
    }
    root.id = 'canvas-drawing';
    root.removeAttribute('width');
    root.removeAttribute('height');
    root.setAttribute('preserveAspectRatio', 'xMidYMid meet');
    root.setAttribute('aria-hidden', 'true');
    stage.prepend(root);
    // The shapes' order in the layers list paints the first layer on top.
    if (part.format === 'shapes') orderShapes();
    orderKey = [...layerOf].join();
    for (const n of root.querySelectorAll('[data-op-id]')) {
      if (!byId.has(n.dataset.opId) && !n.parentNode.closest('[data-op-id]')) byId.set(n.dataset.opId, n);
    }
    const b = root.getBBox();
    content = [b.x, b.y, b.width, b.height];
    applyFlags();
    zoomToFit();
  }

  // ---- effects edited since the drawing was read ----

  let edited = new Map();  // object id -> its element, drawn with a filter of the server's
  let editedDefs = null;   // where those filters are

  // The element of any object, a group's member too.
  function elementOf(id) {
    return byId.get(id) || root.querySelector(`[data-op-id="${CSS.escape(id)}"]`);
  }

  // The filters part: the objects whose effects were edited, each with the filter of its stack
  // now. Swapped in place, as an inline style outweighs the drawing's attributes and sheets; the
  // others get the file's filter back.
  function renderFilters(part) {
    const objects = (part && part.objects) || [];
    if (!root || (!objects.length && !edited.size)) return;
    if (editedDefs) editedDefs.remove();
    editedDefs = svgEl('defs');
    // Ids of the page's own kind: the drawing's are all prefixed op-d-, so none is taken.
    const ids = ((part && part.filters) || []).map((text, i) => {
      const filter = parseSvg(String(text)).firstElementChild;
      if (!filter || filter.namespaceURI !== SVG_NS || filter.localName !== 'filter') return null;
      filter.id = `op-fx-${i}`;
      editedDefs.append(filter);
      return filter.id;
    });
    root.prepend(editedDefs);
    const next = new Map();
    for (const o of objects) {
      const node = elementOf(String(o.id));
      const id = ids[o.filter];
      if (!node || !id) continue;
      node.style.setProperty('filter', `url(#${id})`);
      next.set(o.id, node);
    }
    for (const [id, node] of edited) if (!next.has(id)) node.style.removeProperty('filter');
    edited = next;
  }

  let layerOf = new Map();
  function orderShapes() {
    const g = root.querySelector('g.shapes');
    if (!g) return;
    const nodes = [...g.children];
    const rank = (n) => layerOf.get(n.dataset.opId) ?? 0;
    nodes.sort((a, b) => rank(b) - rank(a));
    g.replaceChildren(...nodes);
  }

  // The drawing part: which objects are locked or hidden, and which are selected.
  let orderKey = null;
  function renderDrawing(d) {
    flags = new Map();
    const before = layerOf;
    layerOf = new Map();
    const layers = (d && d.layers) || [];
    for (const o of (d && d.objects) || []) {
      flags.set(o.id, { locked: o.locked, hidden: o.hidden });
      layerOf.set(o.id, Math.max(0, layers.findIndex((l) => l.name === o.layer)));
    }
    // Painted again only when the layers' order of the objects changed.
    const key = [...layerOf].join();
    if (root && root.querySelector('g.shapes') && (key !== orderKey || before.size !== layerOf.size)) orderShapes();
    orderKey = key;
    shown = new Set(((d && d.objects) || []).filter((o) => o.selected).map((o) => o.id));
    applyFlags();
    drawMarks();
  }

  // Only the objects whose state changed are touched.
  function markSelected(ids) {
    const next = new Set(ids);
    for (const id of shown) if (!next.has(id)) byId.get(id)?.classList.remove('selected');
    for (const id of next) if (!shown.has(id)) byId.get(id)?.classList.add('selected');
    shown = next;
    drawMarks();
  }

  // ---- gestures ----

  let press = null;
  stage.addEventListener('pointerdown', (e) => {
    if (e.button !== 0 || !root) return;
    const s = stage.getBoundingClientRect();
    press = { x: e.clientX, y: e.clientY, sx: s.left, sy: s.top, target: e.target, band: false, e };
    stage.setPointerCapture(e.pointerId);
    e.preventDefault();
  });
  stage.addEventListener('pointermove', (e) => {
    if (!press) return;
    const dx = e.clientX - press.x;
    const dy = e.clientY - press.y;
    if (!press.band && Math.hypot(dx, dy) < DRAG_START) return;
    press.band = true;
    band.hidden = false;
    band.style.left = `${Math.min(e.clientX, press.x) - press.sx}px`;
    band.style.top = `${Math.min(e.clientY, press.y) - press.sy}px`;
    band.style.width = `${Math.abs(dx)}px`;
    band.style.height = `${Math.abs(dy)}px`;
  });
  stage.addEventListener('pointerup', (e) => {
    if (!press) return;
    const p = press;
    press = null;
    band.hidden = true;
    const adding = e.shiftKey || e.ctrlKey || e.metaKey;
    if (p.band) {
      const left = Math.min(e.clientX, p.x);
      const right = Math.max(e.clientX, p.x);
      const top = Math.min(e.clientY, p.y);
      const bottom = Math.max(e.clientY, p.y);
      const inside = [];
      for (const [id, node] of byId) {
        if (!pickable(id)) continue;
        const r = node.getBoundingClientRect();
        if (!r.width && !r.height) continue;
        if (r.left >= left && r.right <= right && r.top >= top && r.bottom <= bottom) inside.push(id);
      }
      const current = adding ? selectedIds() : [];
      select([...current, ...inside.filter((id) => !current.includes(id))]);
      return;
    }
    // The element under the pointer: locked and hidden ones let the click through (CSS).
    const hit = document.elementFromPoint(e.clientX, e.clientY);
    const id = hit && root.contains(hit) ? objectAt(hit) : null;
    if (adding) {
      if (id === null) return;
      const current = selectedIds();
      select(current.includes(id) ? current.filter((x) => x !== id) : [...current, id]);
    } else {
      select(id === null ? [] : [id]);
    }
  });
  stage.addEventListener('pointercancel', () => { press = null; band.hidden = true; });
  stage.addEventListener('wheel', (e) => {
    if (!root) return;
    e.preventDefault();
    zoomAt(e.deltaY < 0 ? WHEEL_STEP : 1 / WHEEL_STEP, e.clientX, e.clientY);
  }, { passive: false });
  fit.addEventListener('click', zoomToFit);
  const centre = () => {
    const r = stage.getBoundingClientRect();
    return [r.left + r.width / 2, r.top + r.height / 2];
  };
  zoomIn.addEventListener('click', () => zoomAt(WHEEL_STEP * WHEEL_STEP, ...centre()));
  zoomOut.addEventListener('click', () => zoomAt(1 / (WHEEL_STEP * WHEEL_STEP), ...centre()));
  new ResizeObserver(() => drawMarks()).observe(stage);

  return { renderCanvas, renderFilters, renderDrawing, markSelected };
}
