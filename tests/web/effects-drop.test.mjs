// A drop in the page lands where its line is drawn: over every stack of 2 to 5 effects, every set
// of dragged rows, every line between rows and both halves of a row that draw it. The drags are
// the page's own drag events, dispatched in the page so that the few hundred cases stay quick.
import { describe, it, before, after, afterEach } from 'node:test';
import assert from 'node:assert/strict';
import { fixture, getState, postAction, eventually, testName, afterTest, expectAccessible } from './helpers.mjs';

const ADDS = ['OnInvert', 'OnEqualize', 'OnSepia', 'OnEmboss', 'OnGrayscale'];

// Runs in the page: every case over the rows it shows now; answers the cases that went wrong.
async function dropTable() {
  const wait = async (ok, what) => {
    const end = performance.now() + 10000;
    while (!ok()) {
      if (performance.now() > end) throw new Error(`timed out waiting for ${what}`);
      await new Promise((r) => setTimeout(r, 2));
    }
  };
  const rowNodes = () => [...document.querySelectorAll('#effects-list li.row')];
  const shown = () => rowNodes().map((n) => n.dataset.caption);
  const selectedShown = () => rowNodes().map((n) => n.classList.contains('selected'));
  let actions = 0;
  const realFetch = window.fetch;
  window.fetch = async (...args) => {
    const res = await realFetch(...args);
    if (String(args[0]).endsWith('api/action')) actions += 1;
    return res;
  };
  const post = (body) => realFetch('api/action', {
    method: 'POST', headers: { 'Content-Type': 'application/json' }, body: JSON.stringify(body),
  }).then((r) => r.json());
  const serverRows = async () => (await (await realFetch('api/state?parts=effects')).json()).effects.rows;

  const original = shown();
  const count = original.length;
  const failures = [];
  let cases = 0;
  try {
    for (let dragged = 1; dragged < 1 << count; dragged++) {
      const set = [...Array(count).keys()].filter((r) => (dragged >> r) & 1);
      for (let line = 0; line <= count; line++) {
        // The line above row t is drawn from the upper half of t and the lower half of t - 1.
        const pointers = [];
        if (line < count) pointers.push({ row: line, half: 'upper' });
        if (line > 0) pointers.push({ row: line - 1, half: 'lower' });
        for (const pointer of pointers) {
          cases += 1;
          const name = `drag ${set.join(',')} to the ${pointer.half} half of row ${pointer.row} of ${count}`;
          // The dragged rows are the selection: chosen through the server, then shown.
          for (const [k, r] of set.entries()) await post({ action: 'click', row: r, ...(k ? { ctrl: true } : {}) });
          await wait(() => JSON.stringify(selectedShown()) === JSON.stringify(original.map((_, i) => set.includes(i))), `${name}: the selection`);

          const nodes = rowNodes();
          const box = nodes[pointer.row].getBoundingClientRect();
          const y = pointer.half === 'upper' ? box.top + box.height * 0.25 : box.top + box.height * 0.75;
          const x = box.left + box.width / 2;
          const data = new DataTransfer();
          const fire = (node, type) => node.dispatchEvent(new DragEvent(type, {
            bubbles: true, cancelable: true, clientX: x, clientY: y, dataTransfer: data,
          }));
          const before = actions;
          fire(nodes[set[0]].querySelector('.caption'), 'dragstart');
          fire(nodes[pointer.row], 'dragover');
          // The line is drawn in the gap the rows go into.
          const marked = nodes.map((n) => (n.classList.contains('drop-above') ? 'above' : n.classList.contains('drop-below') ? 'below' : ''));
          const want = nodes.map((_, i) => (i === line ? 'above' : line === count && i === count - 1 ? 'below' : ''));
          if (JSON.stringify(marked) !== JSON.stringify(want)) failures.push(`${name}: the line is drawn at ${JSON.stringify(marked)}`);
          fire(nodes[pointer.row], 'drop');
          fire(nodes[set[0]], 'dragend');
          const staying = original.filter((_, i) => !set.includes(i));
          const above = original.filter((_, i) => !set.includes(i) && i < line).length;
          const expected = [...staying.slice(0, above), ...set.map((i) => original[i]), ...staying.slice(above)];
          // The page draws the order at once, before the server has answered.
          if (JSON.stringify(shown()) !== JSON.stringify(expected)) failures.push(`${name}: drawn at once as ${shown().join(', ')}`);
          await wait(() => actions > before, `${name}: the drop`);

          const rows = (await serverRows()).map((r) => r.caption);
          if (JSON.stringify(rows) !== JSON.stringify(expected)) failures.push(`${name}: ${rows.join(', ')} (expected ${expected.join(', ')})`);
          if (JSON.stringify(rows) !== JSON.stringify(original)) await post({ action: 'undo' });
          await wait(() => JSON.stringify(shown()) === JSON.stringify(original), `${name}: the rows back as they were`);
        }
      }
    }
  } finally {
    window.fetch = realFetch;
  }
  return { cases, failures };
}

describe('effects drop line', () => {
  let f;
  before(async () => {
    f = await fixture();
    await f.page.click('#objects li[data-id=shape]');
    await eventually(async () => assert.deepEqual((await getState(f.server, ['effects'])).effects.rows, []));
  });
  after(async () => { await f?.close(); });
  afterEach(async (t) => { if (f) await afterTest(f.page, `effects-drop-${testName(t)}`); });

  it('lands every drop where its line is drawn, over 2 to 5 rows', async () => {
    let total = 0;
    for (const [i, command] of ADDS.entries()) {
      const res = await postAction(f.server, { action: 'run', source: 'EffectsPropertiesDS', command });
      assert.equal(res.status, 200, res.text);
      if (i === 0) continue;
      await eventually(async () => assert.equal(await f.page.locator('#effects-list li.row').count(), i + 1));
      const { cases, failures } = await f.page.evaluate(dropTable);
      assert.deepEqual(failures, [], `${failures.length} of ${cases} drops over ${i + 1} rows went wrong`);
      total += cases;
      await expectAccessible(f.page, `${i + 1} rows after the drops`);
    }
    // Both halves of every row, every set: 2 * rows * (2^rows - 1) drops for each stack.
    assert.equal(total, [2, 3, 4, 5].reduce((sum, n) => sum + 2 * n * (2 ** n - 1), 0));
  });
});
