// The data sources' block: what a session's get, set and run reach, a person reaches in the page.
import { describe, it, before, after, afterEach } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { fixture, getState, postAction, eventually, screenshot, testName, afterTest } from './helpers.mjs';

describe('data sources', () => {
  let f;
  before(async () => {
    f = await fixture();
  });
  after(async () => {
    await f?.close();
  });
  afterEach(async (t) => {
    if (f) await afterTest(f.page, `sources-${testName(t)}`);
  });

  it('lists every data source with its properties as the server reads them, only once opened', async () => {
    assert.equal(await f.page.locator('#sources-list details').count(), 0);
    await f.page.click('#sources > summary');
    const state = await getState(f.server, ['sources']);
    await eventually(async () => {
      const names = await f.page.locator('#sources-list details').evaluateAll(
        (blocks) => blocks.map((b) => b.dataset.name));
      assert.deepEqual(names, state.sources.map((s) => s.name));
    });
    const docker = state.sources.find((s) => s.name === 'ObjectPropertiesDS');
    await f.page.click('#sources-list details[data-name=ObjectPropertiesDS] > summary');
    const rows = f.page.locator('#sources-list details[data-name=ObjectPropertiesDS] tr');
    assert.equal(await rows.count(), docker.properties.length);
    // Counts read as a person writes them: one property, no commands, one command.
    const summary = (name) => f.page.textContent(`#sources-list details[data-name=${name}] > summary`);
    assert.equal(await summary('DockerPreferencesDS'), 'DockerPreferencesDS (1 property, 0 commands)');
    assert.equal(await summary('BitmapPropertiesDS'), 'BitmapPropertiesDS (5 properties, 1 command)');
  });

  it('writes a bound value with Enter and runs a bound command', async () => {
    await f.page.click('#objects li[data-id=badge]');
    const block = '#sources-list details[data-name=InternetPropertiesDS]';
    await eventually(async () => assert.equal(await f.page.locator(block).count(), 1));
    if (!(await f.page.locator(`${block}[open]`).count())) await f.page.click(`${block} > summary`);
    const field = f.page.locator(`${block} input[data-property=AnchorName]`);
    await eventually(async () => assert.equal(await field.inputValue(), 'top'));
    await field.fill('from-the-inspector');
    await field.press('Enter');
    await eventually(async () => {
      const state = await getState(f.server, ['internet']);
      assert.equal(state.internet.bookmarkName, 'from-the-inspector');
      assert.equal(await f.page.inputValue('#bookmark-name'), 'from-the-inspector');
    });

    await f.page.click('#objects li[data-id=shape]');
    await f.page.click('#docker-open');
    const docker = '#sources-list details[data-name=ObjectPropertiesDS]';
    if (!(await f.page.locator(`${docker}[open]`).count())) await f.page.click(`${docker} > summary`);
    await f.page.click(`${docker} button[data-command=ScrollToObjectSpecificProperties]`);
    await eventually(async () => {
      const state = await getState(f.server, ['docker']);
      assert.equal(state.docker.scrolledTo?.title, 'Ellipse');
      assert.match(await f.page.textContent('#scrolled-to'), /Ellipse/);
    });
  });

  it('keeps what is typed in a field while the values are redrawn', async () => {
    const block = '#sources-list details[data-name=InternetPropertiesDS]';
    if (!(await f.page.locator(`${block}[open]`).count())) await f.page.click(`${block} > summary`);
    const field = f.page.locator(`${block} input[data-property=AltComments]`);
    await field.click();
    await field.pressSequentially('half typed');
    // A change from elsewhere redraws every bound value while the field is being typed in.
    const rendered = () => f.page.evaluate(() => ({
      count: Number(document.body.dataset.renderCount), parts: document.body.dataset.renderedParts,
    }));
    const before = (await rendered()).count;
    const res = await postAction(f.server, { action: 'select', ids: ['button'] });
    assert.equal(res.status, 200, res.text);
    await eventually(async () => {
      const now = await rendered();
      assert.ok(now.count > before && now.parts.split(',').includes('sources'), JSON.stringify(now));
    });
    assert.equal(await field.inputValue(), 'half typed');
    await field.press('Escape');
  });

  it('lists a property whose read would change its data source without reading it', async () => {
    if (!(await f.page.locator('#sources[open]').count())) await f.page.click('#sources > summary');
    const block = '#sources-list details[data-name=EffectsPropertiesDS]';
    await eventually(async () => assert.equal(await f.page.locator(block).count(), 1));
    if (!(await f.page.locator(`${block}[open]`).count())) await f.page.click(`${block} > summary`);
    const res = await postAction(f.server,
      { action: 'set', source: 'EffectsPropertiesDS', property: 'VirtualCommand', value: 'typed by hand' });
    assert.equal(res.status, 200, res.text);
    // The block is redrawn after the change; drawing it leaves the value as it was set.
    const field = f.page.locator(`${block} input[data-property=VirtualCommand]`);
    await eventually(async () => assert.equal(await field.inputValue(), 'typed by hand'));
    assert.match(await f.page.textContent(`${block} tr[data-property=EffectsList]`), /not read/);
    const state = await getState(f.server, ['sources']);
    const effects = state.sources.find((s) => s.name === 'EffectsPropertiesDS');
    assert.equal(effects.properties.find((p) => p.name === 'VirtualCommand').value, 'typed by hand');
  });

  it('says so when a preference cannot be saved, and the value still holds', async () => {
    // A folder where the preference file should be: the store is never replaced, only warned of.
    const store = path.join(f.server.dir, 'prefs.json');
    fs.rmSync(store, { force: true });
    fs.mkdirSync(store);
    const block = '#sources-list details[data-name=DockerPreferencesDS]';
    if (!(await f.page.locator(`${block}[open]`).count())) await f.page.click(`${block} > summary`);
    const field = f.page.locator(`${block} input[data-property=WidgetVisibility]`);
    const now = await field.inputValue();
    await field.fill(now === '1' ? '0' : '1');
    await field.press('Enter');
    await eventually(async () => assert.match(await f.page.textContent('[role=alert]'), /warning/));
    const state = await getState(f.server, ['sources']);
    const prefs = state.sources.find((s) => s.name === 'DockerPreferencesDS');
    assert.equal(prefs.properties.find((p) => p.name === 'WidgetVisibility').value, now === '1' ? '0' : '1');
    assert.ok(fs.statSync(store).isDirectory(), 'the folder is still there');
  });
});
