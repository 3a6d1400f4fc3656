// The effects rows of glow in the page: selection by click, Ctrl and Shift, reordering by drag and
// drop (one row, several, above and below), undo, the visibility toggle, the Delete key and adding
// an effect from the menu.
import { describe, it, before, after, afterEach, beforeEach } from 'node:test';
import assert from 'node:assert/strict';
import { fixture, getState, eventually, dom, screenshot, selectedIdsOf, testName, afterTest } from './helpers.mjs';

const captionsOf = (state) => state.effects.rows.map((r) => r.caption);

// The order a move makes: the moved rows, in their order, go above or below the target row.
function moved(captions, rows, to, place) {
  const moving = rows.map((r) => captions[r]);
  const target = captions[to];
  const rest = captions.filter((c) => !moving.includes(c));
  const at = rest.indexOf(target) + (place === 'below' ? 1 : 0);
  return [...rest.slice(0, at), ...moving, ...rest.slice(at)];
}

async function rowsMatch(f) {
  const state = await getState(f.server, ['effects']);
  const rows = await dom.effectRows(f.page);
  assert.deepEqual(rows, state.effects.rows.map((r) => ({ caption: r.caption, selected: r.selected, visible: r.visible })));
  return state;
}

// Drags a row by its caption and drops it on the upper or lower part of another.
async function dragRow(f, fromRow, toRow, place) {
  // Drag only once the list shows what the server has, so no row is redrawn under the pointer.
  await eventually(() => rowsMatch(f));
  // Both rows under the pointer's reach.
  await f.page.locator('#effects-list').scrollIntoViewIfNeeded();
  const target = f.page.locator('#effects .row').nth(toRow);
  const box = await eventually(async () => {
    const b = await target.boundingBox();
    assert.ok(b, `row ${toRow} is on the page`);
    return b;
  });
  const y = place === 'above' ? Math.max(1, Math.floor(box.height * 0.2)) : Math.floor(box.height * 0.8);
  const answer = f.page.waitForResponse((r) => r.url().endsWith('/api/action') && r.request().method() === 'POST');
  await f.page.locator('#effects .row .caption').nth(fromRow).dragTo(target, { targetPosition: { x: box.width / 2, y } });
  const res = await answer;
  return { status: res.status(), body: JSON.parse(res.request().postData()) };
}

describe('effects rows', () => {
  let f;
  let original;
  before(async () => {
    f = await fixture();
    await f.page.click('#objects li[data-id=glow]');
    await eventually(async () => {
      assert.deepEqual(selectedIdsOf(await getState(f.server, ['drawing'])), ['glow']);
      original = await rowsMatch(f);
      assert.ok(original.effects.rows.length >= 3, 'glow has a stack of effects');
    });
  });
  after(async () => { await f?.close(); });
  afterEach(async (t) => { if (f) await afterTest(f.page, `effects-${testName(t)}`); });
  // Each test starts from glow's stack as the drawing has it, by undoing what the last one did.
  beforeEach(async () => {
    for (let i = 0; i < 20; i++) {
      const s = await getState(f.server, ['effects', 'undo']);
      if (JSON.stringify(captionsOf(s)) === JSON.stringify(captionsOf(original)) &&
          JSON.stringify(s.effects.rows.map((r) => r.visible)) === JSON.stringify(original.effects.rows.map((r) => r.visible))) break;
      assert.ok(s.undo.canUndo, 'there is something to undo back to the drawing');
      await f.page.click('#undo');
      await eventually(async () => assert.notDeepEqual(await getState(f.server, ['effects', 'undo']), s));
    }
    await f.page.click('#effects .row .caption >> nth=0');
    await eventually(async () => assert.deepEqual((await getState(f.server, ['effects'])).effects.rows.map((r) => r.selected), original.effects.rows.map((_, i) => i === 0)));
  });

  it('shows the rows with their settings buttons as the server has them', async () => {
    const state = await eventually(() => rowsMatch(f));
    const settings = await f.page.$$eval('#effects .row', (els) => els.map((e) => !!e.querySelector('.part.settings')));
    assert.deepEqual(settings, state.effects.rows.map((r) => r.settings));
    // The menu lists every effect the server offers, by name.
    const commands = await f.page.$$eval('#add-effect option', (els) => els.filter((e) => e.value).map((e) => [e.value, e.textContent]));
    const byName = state.effects.commands.map((c) => [c.name, c.caption]).sort((a, b) => a[1].localeCompare(b[1], 'en'));
    assert.equal(commands.length, 135);
    assert.deepEqual(commands, byName);
  });

  it('click, Ctrl-click and Shift-click select rows', async () => {
    const n = original.effects.rows.length;
    await f.page.click('#effects .row .caption >> nth=1');
    await eventually(async () => {
      const s = await rowsMatch(f);
      assert.deepEqual(s.effects.rows.map((r) => r.selected), s.effects.rows.map((_, i) => i === 1));
    });
    await f.page.click(`#effects .row .caption >> nth=${n - 1}`, { modifiers: ['Control'] });
    await eventually(async () => {
      const s = await rowsMatch(f);
      assert.deepEqual(s.effects.rows.map((r) => r.selected), s.effects.rows.map((_, i) => i === 1 || i === n - 1));
    });
    await f.page.click('#effects .row .caption >> nth=0');
    await f.page.click(`#effects .row .caption >> nth=${n - 1}`, { modifiers: ['Shift'] });
    await eventually(async () => {
      const s = await rowsMatch(f);
      assert.deepEqual(s.effects.rows.map((r) => r.selected), s.effects.rows.map(() => true));
    });
  });

  it('dragging a row onto the upper half of another puts it above, and undo puts it back', async () => {
    const before = captionsOf(original);
    const last = before.length - 1;
    const { status, body } = await dragRow(f, last, 0, 'above');
    assert.equal(status, 200);
    assert.deepEqual(body, { action: 'drag', rows: [last], to: 0, place: 'above' });
    const expected = moved(before, [last], 0, 'above');
    assert.notDeepEqual(expected, before);
    await eventually(async () => {
      const s = await rowsMatch(f);
      assert.deepEqual(captionsOf(s), expected);
    });
    await screenshot(f.page, 'effects-dragged-above');
    await f.page.click('#undo');
    await eventually(async () => {
      const s = await rowsMatch(f);
      assert.deepEqual(captionsOf(s), before);
    });
    // And redo moves it again.
    await f.page.click('#redo');
    await eventually(async () => assert.deepEqual(captionsOf(await rowsMatch(f)), expected));
  });

  it('dropping on the lower half of a row puts the dragged row below it', async () => {
    const before = captionsOf(original);
    const last = before.length - 1;
    const { body } = await dragRow(f, 0, last, 'below');
    assert.deepEqual(body, { action: 'drag', rows: [0], to: last, place: 'below' });
    const expected = moved(before, [0], last, 'below');
    await eventually(async () => assert.deepEqual(captionsOf(await rowsMatch(f)), expected));
  });

  it('dragging a selected row drags every selected row', async () => {
    const before = captionsOf(original);
    const last = before.length - 1;
    await f.page.click('#effects .row .caption >> nth=0');
    await f.page.click('#effects .row .caption >> nth=1', { modifiers: ['Control'] });
    await eventually(async () => {
      const s = await rowsMatch(f);
      assert.deepEqual(s.effects.rows.filter((r) => r.selected).map((r) => r.index), [0, 1]);
    });
    const { body } = await dragRow(f, 1, last, 'below');
    assert.deepEqual(body, { action: 'drag', rows: [0, 1], to: last, place: 'below' });
    const expected = moved(before, [0, 1], last, 'below');
    await eventually(async () => assert.deepEqual(captionsOf(await rowsMatch(f)), expected));
  });

  it('dragging a row that is not selected drags that row alone', async () => {
    const before = captionsOf(original);
    const last = before.length - 1;
    // Row 0 is selected (each test starts so); row 1 is not.
    const { body } = await dragRow(f, 1, last, 'below');
    assert.deepEqual(body, { action: 'drag', rows: [1], to: last, place: 'below' });
    await eventually(async () => assert.deepEqual(captionsOf(await rowsMatch(f)), moved(before, [1], last, 'below')));
  });

  it('the Delete key removes the selected row while the list has the focus', async () => {
    const before = captionsOf(original);
    await f.page.click('#effects .row .caption >> nth=1');
    await eventually(async () => {
      const s = await rowsMatch(f);
      assert.equal(s.effects.rows[1].selected, true);
      assert.equal(s.effects.deleteEnabled, true);
    });
    // Focus elsewhere: the key is not the list's.
    await f.page.focus('#add-effect');
    await f.page.keyboard.press('Delete');
    assert.deepEqual(captionsOf(await getState(f.server, ['effects'])), before);

    await f.page.focus('#effects-list');
    await f.page.keyboard.press('Delete');
    const expected = before.filter((_, i) => i !== 1);
    await eventually(async () => assert.deepEqual(captionsOf(await rowsMatch(f)), expected));
    await screenshot(f.page, 'effects-deleted');
    await f.page.click('#undo');
    await eventually(async () => assert.deepEqual(captionsOf(await rowsMatch(f)), before));
  });

  it('the visibility button shows and hides an effect', async () => {
    const before = original.effects.rows.map((r) => r.visible);
    await f.page.click('#effects .row >> nth=1 >> span.visibility');
    await eventually(async () => {
      const s = await rowsMatch(f);
      assert.deepEqual(s.effects.rows.map((r) => r.visible), before.map((v, i) => (i === 1 ? !v : v)));
      assert.deepEqual(captionsOf(s), captionsOf(original));
    });
    await f.page.click('#effects .row >> nth=1 >> span.visibility');
    await eventually(async () => assert.deepEqual((await rowsMatch(f)).effects.rows.map((r) => r.visible), before));
  });

  it('the menu adds an effect on top of the stack as one undo step', async () => {
    const command = original.effects.commands[0];
    await f.page.selectOption('#add-effect', command.name);
    await eventually(async () => {
      const s = await rowsMatch(f);
      assert.equal(s.effects.rows.length, original.effects.rows.length + 1);
      assert.equal(await f.page.$eval('#add-effect', (e) => e.value), '');
    });
    await f.page.click('#undo');
    await eventually(async () => assert.deepEqual(captionsOf(await rowsMatch(f)), captionsOf(original)));
  });
});
