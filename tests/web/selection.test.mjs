// Selecting objects in the page: the docker it then shows, the range and toggle gestures, select
// all, the tools, and the marks of locked and hidden objects.
import { describe, it, before, after, afterEach } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {
  fixture, getState, textView, panelTitlesFromText, eventually, dom, screenshot, selectedIdsOf,
  sampleDrawing, tempDir, testName, afterTest,
} from './helpers.mjs';

describe('selection', () => {
  let f;
  before(async () => { f = await fixture(); });
  after(async () => { await f?.close(); });
  afterEach(async (t) => { if (f) await afterTest(f.page, `selection-${testName(t)}`); });

  it('lists the drawing objects as the server has them', async () => {
    const state = await getState(f.server);
    const ids = await dom.objectIds(f.page);
    assert.deepEqual(ids, state.drawing.objects.map((o) => o.id));
    assert.ok(ids.includes('shape') && ids.includes('glow'));
    // Each row names the kind and the layer.
    const row = await f.page.$eval('#objects li[data-id=shape]', (e) => ({
      kind: e.querySelector('.obj-kind').textContent, layer: e.querySelector('.obj-layer').textContent,
    }));
    const shape = state.drawing.objects.find((o) => o.id === 'shape');
    assert.deepEqual(row, { kind: shape.kind, layer: shape.layer });
    assert.deepEqual(await dom.selectedObjects(f.page), selectedIdsOf(state));
  });

  it('shows the panels of a clicked object in the order the docker has them', async () => {
    await f.page.click('#objects li[data-id=box]');
    await eventually(async () => assert.deepEqual(await dom.selectedObjects(f.page), ['box']));
    await f.page.click('#objects li[data-id=shape]');
    const expected = panelTitlesFromText(textView(['select shape', 'show docker']));
    assert.ok(expected.length >= 2, `the text view lists panels: ${expected}`);
    await eventually(async () => {
      assert.deepEqual(await dom.selectedObjects(f.page), ['shape']);
      const state = await getState(f.server);
      assert.deepEqual(selectedIdsOf(state), ['shape']);
      const titles = await dom.panelTitles(f.page);
      assert.deepEqual(titles, state.docker.panels.map((p) => p.title));
      assert.deepEqual(titles, expected);
      assert.deepEqual(await dom.buttonTitles(f.page), state.docker.buttons.map((b) => b.title));
    });
    // The fields of each panel, label and value.
    const state = await getState(f.server, ['docker']);
    const fields = await f.page.$$eval('#panels .panel', (els) => els.map((p) => [...p.querySelectorAll('dt')].map((dt) => [dt.textContent, dt.nextElementSibling.textContent])));
    assert.deepEqual(fields, state.docker.panels.map((p) => (p.fields || []).map((x) => [x.label, x.value === '' ? '(blank)' : x.value])));
    const mode = await f.page.$eval('#panels', (e) => e.dataset.collapseMode);
    assert.equal(mode, state.docker.collapseMode);
    // The mode is told in words a person reads, not by its stored name.
    assert.equal(await f.page.$eval('#collapse-mode', (e) => e.dataset.mode), state.docker.collapseMode);
    assert.doesNotMatch(await f.page.textContent('#collapse-mode'), new RegExp(`\\b${state.docker.collapseMode}\\b`));
    assert.match(await f.page.textContent('#collapse-mode'), /^[A-Z][a-z]+( [a-z]+)+$/);
  });

  it('a panel button scrolls the stack to its panel', async () => {
    const state = await getState(f.server, ['docker']);
    const last = state.docker.buttons[state.docker.buttons.length - 1];
    const first = state.docker.buttons[0];
    // A short stack so that there is something to scroll.
    await f.page.evaluate(() => { document.getElementById('panels').style.maxHeight = '60px'; });
    await f.page.click(`#buttons button[data-reference="${last.reference}"]`);
    const far = await f.page.$eval('#panels', (e) => e.scrollTop);
    assert.ok(far > 0, 'the stack scrolled down to the last panel');
    // A button leads to the panel of its title.
    const marked = await f.page.$eval('#panels .panel.shown', (e) => e.dataset.title);
    assert.equal(marked, last.title);
    const top = await f.page.$eval('#panels', (e) => {
      const p = e.querySelector('.panel.shown');
      return Math.round(p.getBoundingClientRect().top - e.getBoundingClientRect().top - e.clientTop);
    });
    assert.ok(Math.abs(top) <= 1 || far === await f.page.$eval('#panels', (e) => e.scrollHeight - e.clientHeight), `the panel is at the top of the stack (${top})`);
    assert.equal(await f.page.$eval('#buttons button.current', (e) => e.dataset.title), last.title);
    await f.page.click(`#buttons button[data-reference="${first.reference}"]`);
    assert.equal(await f.page.$eval('#panels', (e) => e.scrollTop), 0);
    await f.page.evaluate(() => { document.getElementById('panels').style.maxHeight = ''; });
  });

  it('Shift-click selects the range from the last clicked object', async () => {
    await f.page.click('#objects li[data-id=box]');
    await eventually(async () => assert.deepEqual(await dom.selectedObjects(f.page), ['box']));
    await f.page.click('#objects li[data-id=glow]', { modifiers: ['Shift'] });
    const order = await dom.objectIds(f.page);
    const range = order.slice(order.indexOf('box'), order.indexOf('glow') + 1);
    assert.ok(range.length > 2);
    await eventually(async () => {
      const state = await getState(f.server);
      assert.deepEqual(selectedIdsOf(state).sort(), [...range].sort());
      assert.equal(state.drawing.selectedCount, range.length);
      assert.deepEqual((await dom.selectedObjects(f.page)).sort(), [...range].sort());
      assert.deepEqual(await dom.panelTitles(f.page), state.docker.panels.map((p) => p.title));
    });
    // Shift-click upwards from the same anchor: the range runs the other way.
    await f.page.click('#objects li[data-id=shape]', { modifiers: ['Shift'] });
    const up = order.slice(order.indexOf('shape'), order.indexOf('box') + 1);
    await eventually(async () => {
      assert.deepEqual(selectedIdsOf(await getState(f.server)).sort(), [...up].sort());
    });
  });

  it('Ctrl-click toggles one object in and out', async () => {
    await f.page.click('#objects li[data-id=box]');
    await f.page.click('#objects li[data-id=badge]', { modifiers: ['Shift'] });
    const order = await dom.objectIds(f.page);
    const range = order.slice(order.indexOf('box'), order.indexOf('badge') + 1);
    await eventually(async () => assert.equal((await getState(f.server)).drawing.selectedCount, range.length));

    await f.page.click('#objects li[data-id=photo]', { modifiers: ['Control'] });
    const without = range.filter((id) => id !== 'photo');
    await eventually(async () => {
      assert.deepEqual(selectedIdsOf(await getState(f.server)).sort(), [...without].sort());
      assert.equal(await f.page.$eval('#objects li[data-id=photo]', (e) => e.classList.contains('selected')), false);
    });

    await f.page.click('#objects li[data-id=star]', { modifiers: ['Control'] });
    const withStar = [...without, 'star'];
    await eventually(async () => {
      const state = await getState(f.server);
      assert.deepEqual(selectedIdsOf(state).sort(), [...withStar].sort());
      assert.deepEqual((await dom.selectedObjects(f.page)).sort(), [...withStar].sort());
      assert.deepEqual(await dom.panelTitles(f.page), state.docker.panels.map((p) => p.title));
    });
    // The same selection made in a session shows the same panels.
    const expected = panelTitlesFromText(textView([`select ${withStar.join(' ')}`, 'show docker']));
    assert.deepEqual(await dom.panelTitles(f.page), expected);
  });

  // Every object of the shown, unlocked layers: all but the one on the locked layer "Background".
  it('Select all selects every object of the open layers', async () => {
    await f.page.click('#select-all');
    await eventually(async () => {
      const state = await getState(f.server);
      const open = state.drawing.objects.filter((o) => o.layer !== 'Background');
      assert.equal(open.length + 1, state.drawing.objectCount);
      assert.equal(state.drawing.selectedCount, open.length);
      assert.deepEqual((await dom.selectedObjects(f.page)).sort(), open.map((o) => o.id).sort());
      assert.match(await f.page.textContent('#object-count'), new RegExp(`^${open.length} of ${state.drawing.objectCount}`));
    });
  });

  it('a tool button makes its tool active and shows it pressed', async () => {
    const before = await getState(f.server, ['tools']);
    const other = before.tools.find((t) => !t.active);
    await f.page.click(`#tools button[data-tool="${other.name}"]`);
    await eventually(async () => {
      const state = await getState(f.server, ['tools']);
      assert.equal(state.tools.find((t) => t.active).name, other.name);
      const pressed = await f.page.$$eval('#tools button[aria-pressed=true]', (els) => els.map((e) => e.dataset.tool));
      assert.deepEqual(pressed, [other.name]);
    });
    // Each button reads its tool's title as a person names it (innerText: as shown, CSS applied).
    const shown = await f.page.$$eval('#tools button', (els) => els.map((e) => e.innerText));
    assert.deepEqual(shown, before.tools.map((t) => t.title));
    assert.ok(shown.includes('3-point rectangle'), shown.join(', '));
    const back = before.tools.find((t) => t.active);
    await f.page.click(`#tools button[data-tool="${back.name}"]`);
    await eventually(async () => assert.equal((await getState(f.server, ['tools'])).tools.find((t) => t.active).name, back.name));
  });

  it('draws what an action changed from its answer, asking for nothing more', async () => {
    const stateUrls = [];
    const onRequest = (r) => { if (r.url().includes('/api/state')) stateUrls.push(r.url()); };
    f.page.on('request', onRequest);
    const answer = f.page.waitForResponse((r) => r.url().endsWith('/api/action'));
    await f.page.click('#objects li[data-id=notes]');
    const body = await (await answer).json();
    await eventually(async () => assert.deepEqual(await dom.panelTitles(f.page), (await getState(f.server, ['docker'])).docker.panels.map((p) => p.title)));
    // The "changed" event of the page's own action comes too: give it time to be (not) acted on.
    await f.page.waitForTimeout(300);
    f.page.off('request', onRequest);
    // Every changed part but the data sources' and the colour styles' (closed here, fetched only
    // while open) is in the answer, and the page asked the server for nothing.
    const shown = body.changed.filter((p) => p !== 'sources' && p !== 'colorStyles');
    assert.ok(shown.includes('selection') && shown.includes('docker'), `changed: ${body.changed}`);
    // A selection change sends the selection, not the layers list again.
    assert.ok(!shown.includes('drawing'), `changed: ${body.changed}`);
    assert.deepEqual(Object.keys(body.state).sort(), [...shown].sort());
    assert.deepEqual(stateUrls, [], 'no state was fetched');
  });
});

describe('selection in a drawing of my own', () => {
  let f;
  let dir;
  const evil = '<img src=x onerror="window.__injected=1">';
  before(async () => {
    dir = tempDir('opdock-web-drawing-');
    const own = path.join(dir, 'marks.json');
    fs.writeFileSync(own, JSON.stringify({
      format: 'velor-drawing',
      layers: [{ name: 'Layer 1' }, { name: 'Frozen', locked: true }, { name: 'Off', visible: false }],
      objects: [
        { id: 'plain', kind: 'rectangle', bounds: [0, 0, 10, 10] },
        { id: 'shut', kind: 'rectangle', bounds: [0, 0, 10, 10], locked: true },
        { id: 'ghost', kind: 'ellipse', bounds: [0, 0, 10, 10], hidden: true },
        { id: 'frozen', kind: 'ellipse', layer: 'Frozen', bounds: [0, 0, 10, 10] },
        { id: 'away', kind: 'ellipse', layer: 'Off', bounds: [0, 0, 10, 10] },
        { id: evil, kind: 'rectangle', bounds: [0, 0, 10, 10] },
      ],
    }));
    f = await fixture({ drawings: [own, sampleDrawing] });
  });
  after(async () => {
    await f?.close();
    if (dir) fs.rmSync(dir, { recursive: true, force: true });
  });
  afterEach(async (t) => { if (f) await afterTest(f.page, `own-drawing-${testName(t)}`); });

  it('marks locked and hidden objects as the server reports them', async () => {
    const state = await getState(f.server, ['drawing']);
    const rows = await f.page.$$eval('#objects li.object', (els) => els.map((e) => ({
      id: e.dataset.id,
      locked: e.classList.contains('locked') && !!e.querySelector('.flag-locked'),
      hidden: e.classList.contains('hidden') && !!e.querySelector('.flag-hidden'),
    })));
    assert.deepEqual(rows, state.drawing.objects.map((o) => ({ id: o.id, locked: o.locked, hidden: o.hidden })));
    const byId = Object.fromEntries(rows.map((r) => [r.id, r]));
    assert.equal(byId.shut.locked, true);
    assert.equal(byId.frozen.locked, true);
    assert.equal(byId.ghost.hidden, true);
    assert.equal(byId.away.hidden, true);
    assert.equal(byId.plain.locked || byId.plain.hidden, false);
  });

  it('shows texts from the drawing as text, never as markup', async () => {
    const li = await f.page.$$eval('#objects li.object', (els, id) => els.filter((e) => e.dataset.id === id).map((e) => ({
      text: e.querySelector('.obj-id').textContent, imgs: e.querySelectorAll('img').length,
    })), evil);
    assert.deepEqual(li, [{ text: evil, imgs: 0 }]);
    assert.equal(await f.page.evaluate(() => window.__injected), undefined);
    // Selecting it goes through with the id as it is.
    await f.page.click('#objects li.object:last-child');
    await eventually(async () => assert.deepEqual(selectedIdsOf(await getState(f.server, ['drawing'])), [evil]));
    assert.equal(await f.page.evaluate(() => window.__injected), undefined);
  });

  it('switches between the drawings the command line gave', async () => {
    const state = await getState(f.server, ['drawings', 'drawing']);
    assert.equal(state.drawings.length, 2);
    assert.equal(await f.page.isVisible('#drawing-switch'), true);
    const options = await f.page.$$eval('#drawing-switch option', (els) => els.map((e) => e.textContent));
    assert.deepEqual(options, state.drawings.map((d) => d.name));
    const other = state.drawings.find((d) => !d.active);
    await f.page.selectOption('#drawing-switch', String(other.index));
    await eventually(async () => {
      const now = await getState(f.server, ['drawings', 'drawing']);
      assert.equal(now.drawings.find((d) => d.active).index, other.index);
      assert.deepEqual(await dom.objectIds(f.page), now.drawing.objects.map((o) => o.id));
      assert.ok((await dom.objectIds(f.page)).includes('glow'));
      assert.equal(await f.page.textContent('#drawing-name'), now.drawing.name);
    });
  });
});
