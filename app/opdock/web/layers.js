// The layers list: the drawing's objects grouped by layer, each layer with its lock and
// visibility marks. Rows are options of one list box, so the object list's clicks work as before.
import { el } from './dom.js';

// A layer's state in words, shown only where it differs from an open layer's.
function mark(kind, layerName) {
  return el('span', {
    class: `flag layer-mark flag-${kind}`, title: `${layerName} is ${kind}`, dataset: { mark: kind }, text: kind,
  });
}

function objectRow(o) {
  return el('li', {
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
}

// Fills list with the layers of drawing d, in the drawing's order, and their objects as the server
// lists them (layer by layer).
// What the rows show but their selection: when it is unchanged, only the selection is redrawn.
let shownKey = null;

export function renderLayers(list, d) {
  const objects = (d && d.objects) || [];
  const key = JSON.stringify([(d && d.layers) || [], objects.map((o) => [o.id, o.kind, o.layer, o.locked, o.hidden])]);
  if (key === shownKey && list.childElementCount) {
    const rows = list.querySelectorAll('li.object');
    objects.forEach((o, i) => {
      const li = rows[i];
      li.classList.toggle('selected', !!o.selected);
      li.setAttribute('aria-selected', o.selected ? 'true' : 'false');
    });
    return;
  }
  shownKey = key;
  const layers = ((d && d.layers) || []).map((l) => ({ ...l, objects: [] }));
  const byName = new Map(layers.map((l) => [l.name, l]));
  for (const o of objects) {
    let layer = byName.get(o.layer);
    if (!layer) {
      layer = { name: o.layer, visible: true, locked: false, objects: [] };
      byName.set(o.layer, layer);
      layers.push(layer);
    }
    layer.objects.push(o);
  }
  const frag = document.createDocumentFragment();
  layers.forEach((layer, i) => {
    const headId = `layer-head-${i}`;
    const rows = el('ul', { class: 'layer-objects', role: 'none' });
    for (const o of layer.objects) rows.append(objectRow(o));
    // A list item may not be a group itself: the group sits inside a presentational item.
    frag.append(el('li', {
      class: 'layer' + (layer.locked ? ' locked' : '') + (layer.visible ? '' : ' hidden'),
      role: 'none', dataset: { layer: layer.name },
    },
    el('div', { role: 'group', 'aria-labelledby': headId },
      el('div', { class: 'layer-head', id: headId },
        el('span', { class: 'layer-name', text: layer.name || '(no name)' }),
        layer.visible ? null : mark('hidden', layer.name),
        layer.locked ? mark('locked', layer.name) : null,
        el('span', { class: 'layer-count muted', text: String(layer.objects.length) })),
      layer.objects.length ? rows : null)));
  });
  list.replaceChildren(frag);
}
