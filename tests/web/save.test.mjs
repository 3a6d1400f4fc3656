// The page's Save: an SVG drawing edited in the page is written to its file, and a file changed on
// disk meanwhile is refused with the reason in the status bar.
import { describe, it, before, after, afterEach } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {
  afterTest, fixture, getState, eventually, dom, postAction, repoRoot, request, tempDir, testName,
} from './helpers.mjs';

describe('save', () => {
  const dir = tempDir('opdock-save-');
  const file = path.join(dir, 'filters.svg');
  fs.copyFileSync(path.join(repoRoot, 'tests/platform/svg/fixtures/filters.svg'), file);
  const original = fs.readFileSync(file, 'utf8');
  let f;
  before(async () => { f = await fixture({ drawings: [file] }); });
  after(async () => { await f?.close(); fs.rmSync(dir, { recursive: true, force: true }); });
  afterEach(async (t) => { if (f) await afterTest(f.page, `save-${testName(t)}`); });

  it('saves the edited drawing to its file, and refuses a file changed on disk', async () => {
    assert.equal((await postAction(f.server, { action: 'select', ids: ['blurred'] })).status, 200);
    assert.equal((await postAction(f.server, { action: 'set', source: 'InternetPropertiesDS', property: 'AltComments', value: 'Blue box' })).status, 200);
    await eventually(async () => assert.equal((await getState(f.server, ['internet'])).internet.altText, 'Blue box'));

    await f.page.click('#save-button');
    await eventually(async () => assert.equal(await f.page.textContent('#save-status'), `saved ${path.basename(file)}`));
    const saved = fs.readFileSync(file, 'utf8');
    assert.match(saved, /<a aria-label="Blue box"><rect id="blurred"/);
    assert.equal(saved.replace('<a aria-label="Blue box">', '').replace('/></a>', '/>'), original);

    fs.appendFileSync(file, '<!-- changed elsewhere -->\n');
    await f.page.click('#save-button');
    await eventually(async () => assert.match(await dom.status(f.page), /changed on disk since it was opened/));
    assert.equal(await f.page.textContent('#save-status'), 'not saved');
    assert.match(fs.readFileSync(file, 'utf8'), /changed elsewhere/);

    // The person may still choose to write over it; the choice goes once it is made.
    await eventually(async () => assert.equal(await f.page.isVisible('#save-force'), true));
    await f.page.click('#save-force');
    await eventually(async () => assert.equal(await f.page.textContent('#save-status'), `saved ${path.basename(file)}`));
    assert.equal(await f.page.isVisible('#save-force'), false);
    assert.doesNotMatch(fs.readFileSync(file, 'utf8'), /changed elsewhere/);
    assert.match(fs.readFileSync(file, 'utf8'), /<a aria-label="Blue box"><rect id="blurred"/);
  });

  it('says the drawing has unsaved changes after an edit that follows a save, until undone', async () => {
    const status = () => f.page.textContent('#save-status');
    await f.page.click('#save-button');
    await eventually(async () => assert.equal(await status(), `saved ${path.basename(file)}`));
    await f.page.fill('#alt-text', 'Green box');
    await f.page.press('#alt-text', 'Enter');
    await eventually(async () => assert.equal(await status(), 'unsaved changes'));
    // Back at what was saved, the save's words again; forward, unsaved once more.
    await f.page.click('#undo');
    await eventually(async () => assert.equal(await status(), `saved ${path.basename(file)}`));
    await f.page.click('#redo');
    await eventually(async () => assert.equal(await status(), 'unsaved changes'));
    await f.page.click('#save-button');
    await eventually(async () => assert.equal(await status(), `saved ${path.basename(file)}`));
    assert.match(fs.readFileSync(file, 'utf8'), /<a aria-label="Green box"><rect id="blurred"/);
  });

  it('takes no save without the page token', async () => {
    const before = fs.readFileSync(file, 'utf8');
    const res = await request(f.server, {
      method: 'POST', path: f.server.at('api/action'),
      headers: { 'Content-Type': 'application/json', Origin: f.server.origin },
      body: JSON.stringify({ action: 'save', force: true }),
    });
    assert.notEqual(res.status, 200);
    assert.equal(fs.readFileSync(file, 'utf8'), before);
  });
});

describe('save on a drawing file', () => {
  let f;
  before(async () => { f = await fixture(); });
  after(async () => { await f?.close(); });
  afterEach(async (t) => { if (f) await afterTest(f.page, `save-json-${testName(t)}`); });

  it('is offered only for SVG drawings, saying why not', async () => {
    // Drawing files have no writer: a Save there could only ever fail.
    await eventually(async () => assert.equal(await f.page.isDisabled('#save-button'), true));
    assert.match(await f.page.getAttribute('#save-button', 'title'), /only SVG drawings are saved/i);
  });
});
