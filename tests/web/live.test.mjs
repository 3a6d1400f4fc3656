// Updates are pushed: what one page (or a plain request) does shows in another page without a
// reload, and the trace pane receives the lines as the actions make them.
import { describe, it, before, after, afterEach } from 'node:test';
import assert from 'node:assert/strict';
import { fixture, openPage, postAction, getState, eventually, dom, screenshot, selectedIdsOf, testName, afterTest } from './helpers.mjs';

describe('live updates', () => {
  let f;
  let other;
  before(async () => {
    f = await fixture();
    other = await openPage(f.browser, f.server);
  });
  after(async () => {
    await other?.context.close().catch(() => {});
    await f?.close();
  });
  afterEach(async (t) => {
    if (f) await afterTest(f.page, `live-${testName(t)}`);
    if (other) await afterTest(other.page, `live-${testName(t)}-second-page`);
  });

  it('a selection made in one page shows in the other', async () => {
    await eventually(async () => assert.equal(await other.page.textContent('#connection'), 'live'));
    const renders = Number(await other.page.evaluate(() => document.body.dataset.renderCount));
    await f.page.click('#objects li[data-id=glow]');
    await eventually(async () => {
      assert.deepEqual(await dom.selectedObjects(other.page), ['glow']);
      const state = await getState(f.server);
      assert.deepEqual(await dom.panelTitles(other.page), state.docker.panels.map((p) => p.title));
      assert.deepEqual((await dom.effectRows(other.page)).map((r) => r.caption), state.effects.rows.map((r) => r.caption));
    });
    assert.ok(Number(await other.page.evaluate(() => document.body.dataset.renderCount)) > renders);
  });

  it('an action from outside the page shows in it', async () => {
    const res = await postAction(f.server, { action: 'select', ids: ['badge'] });
    assert.equal(res.status, 200, res.text);
    assert.ok(res.json.changed.includes('selection'), `changed names the selection: ${res.json.changed}`);
    await eventually(async () => {
      assert.deepEqual(await dom.selectedObjects(f.page), ['badge']);
      assert.deepEqual(await dom.selectedObjects(other.page), ['badge']);
      const n = (await getState(f.server, ['internet'])).internet;
      assert.equal(await f.page.$eval('#bookmark-name', (e) => e.value), n.bookmarkName);
    });
    assert.deepEqual(selectedIdsOf(await getState(f.server, ['drawing'])), ['badge']);
  });

  it('the trace pane appends the lines of each action', async () => {
    const pane = '#trace-pane';
    assert.equal(await f.page.$eval(pane, (e) => e.open), false, 'the pane starts folded');
    await f.page.click(`${pane} > summary`);
    assert.equal(await f.page.$eval(pane, (e) => e.open), true);
    const before = await f.page.$$eval('#trace li', (els) => els.length);
    await f.page.fill('#bookmark-name', 'traced');
    await f.page.press('#bookmark-name', 'Enter');
    await eventually(async () => {
      const lines = await f.page.$$eval('#trace li', (els) => els.map((e) => e.textContent));
      assert.ok(lines.length > before, 'new lines');
      const fresh = lines.slice(before);
      assert.ok(fresh.some((l) => l.startsWith('~ InternetPropertiesDS')), `an announcement of the internet section: ${fresh.join(' | ')}`);
      assert.ok(fresh.some((l) => l.startsWith('@ undo record')), `the undo record: ${fresh.join(' | ')}`);
    });
    // Both pages hear the same lines.
    const mine = await f.page.$$eval('#trace li', (els) => els.map((e) => e.textContent));
    await eventually(async () => {
      const theirs = await other.page.$$eval('#trace li', (els) => els.map((e) => e.textContent));
      assert.deepEqual(theirs.slice(-mine.length + before), mine.slice(before));
    });
    assert.equal(await f.page.textContent('#trace-count'), String(mine.length));
    await f.page.click(`${pane} > summary`);
    assert.equal(await f.page.$eval(pane, (e) => e.open), false);
  });

  it('the docker switch tells the host the docker is shown or hidden', async () => {
    const sent = [];
    const onRequest = (r) => { if (r.url().endsWith('/api/action')) sent.push(JSON.parse(r.postData())); };
    f.page.on('request', onRequest);
    const shown = await f.page.isChecked('#docker-open');
    for (const want of [!shown, shown]) {
      const answer = f.page.waitForResponse((r) => r.url().endsWith('/api/action'));
      await f.page.setChecked('#docker-open', want);
      assert.equal((await answer).status(), 200);
    }
    f.page.off('request', onRequest);
    assert.deepEqual(sent, [{ action: 'docker', open: !shown }, { action: 'docker', open: shown }]);
    assert.equal(await dom.status(f.page), '');
  });
});
