// The effects list without a mouse: one Tab stop, arrows with Shift and Ctrl, Space, H, Delete,
// Alt+arrows and Ctrl+Z; the focus staying on its row through every redraw; names a screen
// reader says and the live region's words.
import { describe, it, before, after, afterEach, beforeEach } from 'node:test';
import assert from 'node:assert/strict';
import { fixture, getState, postAction, eventually, testName, afterTest, expectAccessible } from './helpers.mjs';

const rowsOf = async (f) => (await getState(f.server, ['effects'])).effects.rows;
const captions = (rows) => rows.map((r) => r.caption);

// The focused element, as a row of the list: its caption, or what else has the focus.
const focused = (page) => page.evaluate(() => {
  const a = document.activeElement;
  return a && a.classList.contains('row') ? `row ${a.dataset.caption}` : `${a ? a.tagName : 'nothing'}#${a ? a.id : ''}`;
});

// The page shows what the server has, and the focus is on the row named.
async function settled(f, { rows, focus }) {
  await eventually(async () => {
    const server = await rowsOf(f);
    if (rows) assert.deepEqual(server.map((r) => [r.caption, r.selected, r.visible]), rows);
    const shown = await f.page.$$eval('#effects-list li.row', (els) => els.map((e) => [
      e.dataset.caption, e.getAttribute('aria-selected') === 'true', !e.classList.contains('invisible')]));
    assert.deepEqual(shown, server.map((r) => [r.caption, r.selected, r.visible]));
    if (focus) assert.equal(await focused(f.page), `row ${focus}`);
  });
}

const liveText = (page) => page.$eval('#effects-live', (e) => e.textContent);

describe('effects list by keyboard', () => {
  let f;
  before(async () => { f = await fixture(); });
  after(async () => { await f?.close(); });
  beforeEach(async () => {
    // glow's stack as the drawing has it: Gaussian Blur, Emboss (hidden), Sepia, none selected.
    for (let i = 0; i < 30 && (await getState(f.server, ['undo'])).undo.canUndo; i++) {
      assert.equal((await postAction(f.server, { action: 'undo' })).status, 200);
    }
    await postAction(f.server, { action: 'select', ids: ['glow'] });
    await postAction(f.server, { action: 'click', row: 0 });
    await postAction(f.server, { action: 'click', row: 0, ctrl: true });
    await eventually(async () => assert.deepEqual((await rowsOf(f)).map((r) => [r.caption, r.selected, r.visible]),
      [['Gaussian Blur', false, true], ['Emboss', false, false], ['Sepia', false, true]]));
    // The page's focus starts outside the list.
    await f.page.focus('#undo').catch(() => {});
  });
  afterEach(async (t) => { if (f) await afterTest(f.page, `effects-keyboard-${testName(t)}`); });

  it('the list is one Tab stop whose rows are named with their state and place', async () => {
    await settled(f, {});
    await f.page.focus('#effect-filter');
    // Back from the filter: the delete button is disabled (nothing is selected), so Shift+Tab
    // lands in the list at once, on its one tabbable row.
    await f.page.keyboard.press('Shift+Tab');
    assert.equal(await focused(f.page), 'row Gaussian Blur');
    const tabbable = await f.page.$$eval('#effects-list li.row', (els) => els.filter((e) => e.tabIndex === 0).length);
    assert.equal(tabbable, 1);
    await f.page.keyboard.press('Shift+Tab');
    assert.notEqual((await focused(f.page)).slice(0, 4), 'row ');
    const names = await f.page.$$eval('#effects-list li.row', (els) => els.map((e) => e.getAttribute('aria-label')));
    assert.deepEqual(names, ['Gaussian Blur, visible, 1 of 3', 'Emboss, hidden, 2 of 3', 'Sepia, visible, 3 of 3']);
  });

  it('a whole edit without the mouse: select two, move them, hide one, delete one, undo it all', async () => {
    const start = await rowsOf(f);
    const undoAtStart = (await getState(f.server, ['undo'])).undo;
    await f.page.focus('#effect-filter');
    await f.page.keyboard.press('Shift+Tab');
    assert.equal(await focused(f.page), 'row Gaussian Blur');

    // Space selects; Shift+Down extends to the next row and takes the focus there.
    await f.page.keyboard.press('Space');
    await settled(f, { rows: [['Gaussian Blur', true, true], ['Emboss', false, false], ['Sepia', false, true]], focus: 'Gaussian Blur' });
    await f.page.keyboard.press('Shift+ArrowDown');
    await settled(f, { rows: [['Gaussian Blur', true, true], ['Emboss', true, false], ['Sepia', false, true]], focus: 'Emboss' });
    await expectAccessible(f.page, 'two rows selected');

    // Alt+Down moves both one place, as one step; the focus stays on its row.
    await f.page.keyboard.press('Alt+ArrowDown');
    await settled(f, { rows: [['Sepia', false, true], ['Gaussian Blur', true, true], ['Emboss', true, false]], focus: 'Emboss' });
    await eventually(async () => assert.equal(await liveText(f.page), 'Gaussian Blur moved to 2 of 3; Emboss moved to 3 of 3'));
    // Alt+Down again: already at the bottom, said so, nothing sent.
    await f.page.keyboard.press('Alt+ArrowDown');
    await eventually(async () => assert.equal(await liveText(f.page), 'Emboss is at the bottom'));

    // Ctrl+Home takes the focus to the top without selecting; H hides that row alone.
    await f.page.keyboard.press('Control+Home');
    assert.equal(await focused(f.page), 'row Sepia');
    await f.page.keyboard.press('h');
    await settled(f, { rows: [['Sepia', false, false], ['Gaussian Blur', true, true], ['Emboss', true, false]], focus: 'Sepia' });
    await eventually(async () => assert.equal(await liveText(f.page), 'Sepia hidden'));
    assert.equal(await f.page.$eval('#effects-list li.row', (e) => e.getAttribute('aria-label')), 'Sepia, hidden, 1 of 3');

    // Ctrl+Down moves the focus alone; Space selects that row alone; Delete deletes it.
    await f.page.keyboard.press('Control+ArrowDown');
    assert.equal(await focused(f.page), 'row Gaussian Blur');
    await f.page.keyboard.press('Space');
    await settled(f, { rows: [['Sepia', false, false], ['Gaussian Blur', true, true], ['Emboss', false, false]], focus: 'Gaussian Blur' });
    await f.page.keyboard.press('Delete');
    await settled(f, { rows: [['Sepia', false, false], ['Emboss', false, false]], focus: 'Emboss' });
    await eventually(async () => assert.equal(await liveText(f.page), 'Gaussian Blur deleted'));
    await expectAccessible(f.page, 'after the delete');

    // Ctrl+Z three times takes back the delete, the hide and the move; Ctrl+Shift+Z redoes one.
    for (let i = 0; i < 3; i++) {
      const before = JSON.stringify(await rowsOf(f));
      await f.page.keyboard.press('Control+z');
      await eventually(async () => assert.notEqual(JSON.stringify(await rowsOf(f)), before));
    }
    await settled(f, {});
    const end = await rowsOf(f);
    assert.deepEqual(end.map((r) => [r.caption, r.visible]), start.map((r) => [r.caption, r.visible]));
    const undo = (await getState(f.server, ['undo'])).undo;
    assert.deepEqual([undo.canUndo, undo.undoText], [undoAtStart.canUndo, undoAtStart.undoText]);
    assert.ok(undo.canRedo);
    assert.ok((await focused(f.page)).startsWith('row '), 'the focus is still on a row');
    await f.page.keyboard.press('Control+Shift+Z');
    await eventually(async () => assert.deepEqual(captions(await rowsOf(f)), ['Sepia', 'Gaussian Blur', 'Emboss']));
  });

  it('Home and End go to the ends, Shift extends to them', async () => {
    await f.page.focus('#effect-filter');
    await f.page.keyboard.press('Shift+Tab');
    await f.page.keyboard.press('End');
    await settled(f, { rows: [['Gaussian Blur', false, true], ['Emboss', false, false], ['Sepia', true, true]], focus: 'Sepia' });
    await f.page.keyboard.press('Shift+Home');
    await settled(f, { rows: [['Gaussian Blur', true, true], ['Emboss', true, false], ['Sepia', true, true]], focus: 'Gaussian Blur' });
    // Alt+Up at the top moves nothing.
    await f.page.keyboard.press('Alt+ArrowUp');
    await eventually(async () => assert.equal(await liveText(f.page), 'Gaussian Blur is at the top'));
  });

  it('Escape cancels a drag: its drop sends nothing', async () => {
    await settled(f, {});
    const sent = [];
    f.page.on('request', (r) => { if (r.url().endsWith('/api/action')) sent.push(r.postData()); });
    const marks = await f.page.evaluate(() => {
      const rows = [...document.querySelectorAll('#effects-list li.row')];
      const box = rows[0].getBoundingClientRect();
      const data = new DataTransfer();
      const fire = (node, type) => node.dispatchEvent(new DragEvent(type, {
        bubbles: true, cancelable: true, clientX: box.left + 20, clientY: box.top + 2, dataTransfer: data,
      }));
      fire(rows[2], 'dragstart');
      fire(rows[0], 'dragover');
      const during = document.querySelectorAll('#effects-list .drop-above').length;
      document.activeElement.dispatchEvent(new KeyboardEvent('keydown', { key: 'Escape', bubbles: true }));
      const after = document.querySelectorAll('#effects-list .drop-above, #effects-list .dragging').length;
      fire(rows[0], 'drop');
      fire(rows[2], 'dragend');
      return { during, after };
    });
    assert.deepEqual(marks, { during: 1, after: 0 });
    await eventually(async () => assert.equal(await liveText(f.page), 'Move cancelled'));
    await new Promise((r) => setTimeout(r, 300));
    assert.deepEqual(sent, []);
    assert.deepEqual(captions(await rowsOf(f)), ['Gaussian Blur', 'Emboss', 'Sepia']);
  });
});
