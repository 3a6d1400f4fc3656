// The effects rows read as an editor's layer list: an eye open or closed, hidden rows dimmed and
// not struck through, a drag handle, a delete button enabled as the module says, two rows of one
// effect told apart, the menu sorted with a filter, and no adding where nothing would change.
import { describe, it, before, after, afterEach, beforeEach } from 'node:test';
import assert from 'node:assert/strict';
import { fixture, getState, postAction, eventually, testName, afterTest } from './helpers.mjs';

const rowsOf = async (f) => (await getState(f.server, ['effects'])).effects.rows;

async function select(f, ids) {
  assert.equal((await postAction(f.server, { action: 'select', ids })).status, 200);
}

describe('effects as a layer list', () => {
  let f;
  before(async () => { f = await fixture(); });
  after(async () => { await f?.close(); });
  beforeEach(async () => {
    for (let i = 0; i < 30 && (await getState(f.server, ['undo'])).undo.canUndo; i++) await postAction(f.server, { action: 'undo' });
    await select(f, ['glow']);
    await eventually(async () => assert.equal(await f.page.locator('#effects-list li.row').count(), 3));
  });
  afterEach(async (t) => { if (f) await afterTest(f.page, `effects-layers-${testName(t)}`); });

  it('shows an eye, open or closed, and dims hidden rows without striking them through', async () => {
    const rows = await rowsOf(f);
    const look = await f.page.$$eval('#effects-list li.row', (els) => els.map((e) => {
      const caption = getComputedStyle(e.querySelector('.caption'));
      return {
        eye: e.querySelector('.visibility svg').getAttribute('class'),
        handle: !!e.querySelector('.handle svg'),
        strike: caption.textDecorationLine,
        color: caption.color,
        radio: !!e.querySelector('input'),
      };
    }));
    assert.deepEqual(look.map((l) => l.eye), rows.map((r) => (r.visible ? 'eye open' : 'eye closed')));
    assert.ok(look.every((l) => l.handle && !l.radio && l.strike === 'none'));
    const hidden = rows.findIndex((r) => !r.visible);
    const shown = rows.findIndex((r) => r.visible);
    assert.ok(hidden >= 0 && shown >= 0, 'glow has a hidden and a shown effect');
    assert.notEqual(look[hidden].color, look[shown].color, 'a hidden row is dimmed');
    // The eye shows and hides as before.
    await f.page.click(`#effects-list li.row >> nth=${hidden} >> .visibility`);
    await eventually(async () => {
      assert.equal((await rowsOf(f))[hidden].visible, true);
      assert.equal(await f.page.$eval(`#effect-row-${hidden} .visibility svg`, (e) => e.getAttribute('class')), 'eye open');
    });
  });

  it('the Hide button hides the selected rows, and reads Show when the first of them is hidden', async () => {
    const vis = f.page.locator('#effects-visibility');
    await postAction(f.server, { action: 'click', row: 0 });
    await postAction(f.server, { action: 'click', row: 0, ctrl: true });
    await eventually(async () => assert.equal(await vis.isDisabled(), true));
    // Emboss (row 1) is hidden: with it first in the selection, the button shows.
    await f.page.click('#effects-list li.row >> nth=1 >> .caption');
    await f.page.click('#effects-list li.row >> nth=2 >> .caption', { modifiers: ['Control'] });
    await eventually(async () => assert.equal(await vis.textContent(), 'Show'));
    await vis.click();
    await eventually(async () => assert.deepEqual((await rowsOf(f)).map((r) => r.visible), [true, true, true]));
    await eventually(async () => assert.equal(await vis.textContent(), 'Hide'));
    await vis.click();
    await eventually(async () => assert.deepEqual((await rowsOf(f)).map((r) => r.visible), [true, false, false]));
  });

  it('the delete button is enabled exactly when the module says delete is', async () => {
    const del = f.page.locator('#effects-delete');
    await postAction(f.server, { action: 'click', row: 0 });
    await postAction(f.server, { action: 'click', row: 0, ctrl: true });
    await eventually(async () => {
      assert.equal((await getState(f.server, ['effects'])).effects.deleteEnabled, false);
      assert.equal(await del.isDisabled(), true);
    });
    await f.page.click('#effects-list li.row >> nth=1 >> .caption');
    await eventually(async () => {
      assert.equal((await getState(f.server, ['effects'])).effects.deleteEnabled, true);
      assert.equal(await del.isDisabled(), false);
    });
    await del.click();
    await eventually(async () => assert.deepEqual((await rowsOf(f)).map((r) => r.caption), ['Gaussian Blur', 'Sepia']));
    await eventually(async () => assert.equal(await del.isDisabled(), !(await getState(f.server, ['effects'])).effects.deleteEnabled));
  });

  it('tells two rows of one effect apart by the number of their key', async () => {
    await select(f, ['shape']);
    for (let i = 0; i < 3; i++) await postAction(f.server, { action: 'run', source: 'EffectsPropertiesDS', command: 'OnInvert' });
    await postAction(f.server, { action: 'run', source: 'EffectsPropertiesDS', command: 'OnSepia' });
    await eventually(async () => {
      const shown = await f.page.$$eval('#effects-list li.row', (els) => els.map((e) => [e.querySelector('.caption').textContent, e.getAttribute('aria-label')]));
      assert.deepEqual(shown, [
        ['Sepia', 'Sepia, visible, 1 of 4'],
        ['Invert 3', 'Invert 3, visible, 2 of 4'],
        ['Invert 2', 'Invert 2, visible, 3 of 4'],
        ['Invert', 'Invert, visible, 4 of 4'],
      ]);
    });
  });

  it('lists the effects by name and filters them as one types; Enter adds the first', async () => {
    const offered = (await getState(f.server, ['effects'])).effects.commands;
    const names = await f.page.$$eval('#add-effect option', (els) => els.filter((e) => e.value).map((e) => e.textContent));
    assert.equal(names.length, offered.length);
    assert.deepEqual(names, offered.map((c) => c.caption).sort((a, b) => a.localeCompare(b, 'en')));
    await f.page.fill('#effect-filter', 'blur');
    const blurs = await f.page.$$eval('#add-effect option', (els) => els.filter((e) => e.value).map((e) => e.textContent));
    assert.ok(blurs.length >= 3, blurs.join(', '));
    assert.ok(blurs.every((b) => /blur/i.test(b)), blurs.join(', '));
    assert.deepEqual(blurs, offered.map((c) => c.caption).filter((c) => /blur/i.test(c)).sort((a, b) => a.localeCompare(b, 'en')));
    const before = (await rowsOf(f)).length;
    await f.page.press('#effect-filter', 'Enter');
    await eventually(async () => {
      const rows = await rowsOf(f);
      assert.equal(rows.length, before + 1);
      assert.equal(rows[0].caption, blurs[0]);
    });
    await f.page.fill('#effect-filter', 'no such effect');
    assert.equal(await f.page.$eval('#add-effect option', (e) => e.textContent), 'No effect matches');
    await f.page.press('#effect-filter', 'Escape');
    assert.equal(await f.page.inputValue('#effect-filter'), '');
  });

  it('does not offer to add an effect where none would go, and says why', async () => {
    for (const [ids, why] of [
      [['backdrop'], 'The selected objects are locked.'],
      [['guide'], 'The selected objects take no effects.'],
      [[], 'Select an object to add an effect to it.'],
    ]) {
      await select(f, ids);
      await eventually(async () => {
        assert.equal(await f.page.locator('#add-effect').isDisabled(), true, ids.join());
        assert.equal(await f.page.locator('#effect-filter').isDisabled(), true, ids.join());
        assert.equal(await f.page.textContent('#add-blocked'), why);
      });
    }
    await select(f, ['shape']);
    await eventually(async () => {
      assert.equal(await f.page.locator('#add-effect').isDisabled(), false);
      assert.equal(await f.page.textContent('#add-blocked'), '');
    });
  });
});
