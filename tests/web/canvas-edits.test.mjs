// What the canvas draws of a drawing the docker edits: the effects stacks an object is given,
// hidden, reordered and deleted, swapped into its filter in place, without the drawing sent again.
import { describe, it, before, after, afterEach } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import {
  afterTest, fixture, getState, eventually, launchBrowser, openPage, postAction, repoRoot, selectedIdsOf, tempDir, testName,
} from './helpers.mjs';

// The filter the canvas draws an object with: the one its element's computed filter names, and
// that filter's primitives.
function drawnFilter(page, id) {
  return page.$eval('#canvas-drawing', (svg, want) => {
    const node = [...svg.querySelectorAll('[data-op-id]')].find((e) => e.dataset.opId === want);
    const named = /url\("?#([^")]+)"?\)/.exec(getComputedStyle(node).filter);
    const filter = named && document.getElementById(named[1]);
    return { filter: named ? named[1] : 'none', primitives: filter ? [...filter.children].map((c) => c.localName) : [] };
  }, id);
}

async function clickObject(page, id) {
  const c = await page.$eval('#canvas-drawing', (svg, want) => {
    const r = [...svg.querySelectorAll('[data-op-id]')].find((e) => e.dataset.opId === want).getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
  }, id);
  await page.mouse.click(c.x, c.y);
}

describe('effects edited on an SVG drawing', () => {
  const dir = tempDir('opdock-canvas-edits-');
  const file = path.join(dir, 'filters.svg');
  fs.copyFileSync(path.join(repoRoot, 'tests/platform/svg/fixtures/filters.svg'), file);
  let f;
  const answers = [];
  before(async () => {
    f = await fixture({ drawings: [file] });
    await f.page.setViewportSize({ width: 1280, height: 800 });
    f.page.on('response', async (r) => {
      if (r.url().endsWith('/api/action')) answers.push(await r.json().catch(() => ({})));
    });
  });
  after(async () => { await f?.close(); fs.rmSync(dir, { recursive: true, force: true }); });
  afterEach(async (t) => { if (f) await afterTest(f.page, `canvas-edits-${testName(t)}`); });

  it('draws each object with its stack as the docker edits it', async () => {
    const file = { filter: 'op-d-blur', primitives: ['feGaussianBlur'] };
    const inverted = ['feGaussianBlur', 'feComponentTransfer'];
    assert.deepEqual(await drawnFilter(f.page, 'blurred'), file);
    await f.page.$eval('#canvas-drawing', (svg) => { svg.dataset.firstDrawn = 'yes'; });

    await clickObject(f.page, 'blurred');
    await eventually(async () => assert.deepEqual(selectedIdsOf(await getState(f.server, ['drawing'])), ['blurred']));
    await f.page.selectOption('#add-effect', 'OnInvert');
    await eventually(async () => assert.deepEqual((await drawnFilter(f.page, 'blurred')).primitives, inverted));
    assert.match((await drawnFilter(f.page, 'blurred')).filter, /^op-fx-\d+$/);

    // A page opened now draws the edit too.
    const browser = await launchBrowser();
    try {
      const other = await openPage(browser, f.server);
      await eventually(async () => assert.deepEqual((await drawnFilter(other.page, 'blurred')).primitives, inverted));
    } finally {
      await browser.close();
    }

    // Hidden, the new effect draws nothing: the file's filter draws the object again.
    await f.page.click('#effects .row >> nth=0 >> span.visibility');
    await eventually(async () => assert.deepEqual(await drawnFilter(f.page, 'blurred'), file));
    await f.page.click('#effects .row >> nth=0 >> span.visibility');
    await eventually(async () => assert.deepEqual((await drawnFilter(f.page, 'blurred')).primitives, inverted));

    // Reordered from elsewhere: this page hears of it and draws the new order.
    assert.equal((await postAction(f.server, { action: 'drag', rows: [1], to: 0, place: 'above' })).status, 200);
    await eventually(async () => assert.deepEqual((await drawnFilter(f.page, 'blurred')).primitives, ['feComponentTransfer', 'feGaussianBlur']));

    // Deleted, the file's stack again; undone, the edit again.
    await f.page.click('#effects .row:has-text("Invert") .caption');
    await eventually(async () => assert.equal(await f.page.$eval('#effects-delete', (b) => b.disabled), false));
    await f.page.click('#effects-delete');
    await eventually(async () => assert.deepEqual(await drawnFilter(f.page, 'blurred'), file));
    await f.page.click('#undo');
    await eventually(async () => assert.deepEqual((await drawnFilter(f.page, 'blurred')).primitives, ['feComponentTransfer', 'feGaussianBlur']));

    // The drawing itself was never sent again, nor drawn anew.
    assert.ok(answers.length >= 6);
    assert.deepEqual(answers.filter((a) => a.state && 'canvas' in a.state), []);
    assert.equal(await f.page.$eval('#canvas-drawing', (svg) => svg.dataset.firstDrawn), 'yes');
    assert.deepEqual(f.problems, []);
  });
});

describe('linked images of an SVG drawing', () => {
  const top = tempDir('opdock-canvas-images-');
  const dir = path.join(top, 'art');
  const logo = fs.readFileSync(path.join(repoRoot, 'samples', 'logo.png'));
  let f;
  before(async () => {
    fs.mkdirSync(dir);
    fs.writeFileSync(path.join(dir, 'logo.png'), logo);
    fs.writeFileSync(path.join(top, 'outside.png'), logo);
    fs.writeFileSync(path.join(dir, 'drawing.svg'), `<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" viewBox="0 0 300 100">
      <image id="linked" x="0" y="0" width="90" height="90" xlink:href="logo.png"/>
      <image id="embedded" x="100" y="0" width="90" height="90" href="data:image/png;base64,${logo.toString('base64')}"/>
      <image id="outside" x="200" y="0" width="90" height="90" href="../outside.png"/>
    </svg>`);
    f = await fixture({ drawings: [path.join(dir, 'drawing.svg')] });
    await f.page.setViewportSize({ width: 1280, height: 800 });
  });
  after(async () => { await f?.close(); fs.rmSync(top, { recursive: true, force: true }); });
  afterEach(async (t) => { if (f) await afterTest(f.page, `canvas-images-${testName(t)}`); });

  it('shows the images beside the drawing, embedded, and none from elsewhere', async () => {
    // Each image as the page draws it: its link, and whether the page's policy lets it load.
    const shown = await f.page.$eval('#canvas-drawing', async (svg) => {
      const out = {};
      for (const image of svg.querySelectorAll('image')) {
        const href = image.getAttribute('href') || '';
        let loads = false;
        if (href) {
          const probe = new Image();
          probe.src = href;
          loads = await probe.decode().then(() => probe.naturalWidth > 0, () => false);
        }
        out[image.dataset.opId] = { embedded: href.startsWith('data:image/png;base64,'), loads };
      }
      return out;
    });
    assert.deepEqual(shown, {
      linked: { embedded: true, loads: true },
      embedded: { embedded: true, loads: true },
      outside: { embedded: false, loads: false },
    });
    assert.deepEqual(f.problems, []);
  });
});
