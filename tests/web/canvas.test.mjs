// The drawing on screen and what surrounds it: picking objects on the canvas (click, Shift and
// Ctrl, rubber band; locked and hidden objects let clicks through), an SVG drawing shown without
// what runs or fetches, the panels' values, small screens and drawings refused at start.
import { describe, it, before, after, afterEach } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {
  afterTest, fixture, getState, eventually, screenshot, selectedIdsOf, tempDir, testName, opdockPath, sampleDrawing,
  launchBrowser, openPage, postAction,
} from './helpers.mjs';

// The centre of an object's element on the canvas, in page coordinates.
async function centreOf(page, id) {
  const box = await page.$eval('#canvas-drawing', (svg, want) => {
    const n = [...svg.querySelectorAll('[data-op-id]')].find((e) => e.dataset.opId === want);
    const r = n.getBoundingClientRect();
    return { x: r.left + r.width / 2, y: r.top + r.height / 2, w: r.width, h: r.height };
  }, id);
  assert.ok(box.w > 0 && box.h > 0, `${id} is drawn`);
  return box;
}

async function clickObject(page, id, modifiers = []) {
  const c = await centreOf(page, id);
  for (const m of modifiers) await page.keyboard.down(m);
  await page.mouse.click(c.x, c.y);
  for (const m of modifiers) await page.keyboard.up(m);
}

async function serverSelection(f) {
  return selectedIdsOf(await getState(f.server, ['drawing'])).sort();
}

function writeDrawing(dir, name, objects, layers) {
  const file = path.join(dir, name);
  fs.writeFileSync(file, JSON.stringify({ format: 'velor-drawing', layers, objects }));
  return file;
}

describe('the canvas of the sample drawing', () => {
  let f;
  before(async () => { f = await fixture(); await f.page.setViewportSize({ width: 1280, height: 800 }); });
  after(async () => { await f?.close(); });
  afterEach(async (t) => { if (f) await afterTest(f.page, `canvas-${testName(t)}`); });

  it('a click on a shape selects it and outlines it', async () => {
    await clickObject(f.page, 'box');
    await eventually(async () => assert.deepEqual(await serverSelection(f), ['box']));
    await eventually(async () => {
      const marks = await f.page.$$eval('.selection-mark', (els) => els.map((e) => e.dataset.id));
      assert.deepEqual(marks, ['box']);
      assert.deepEqual(await f.page.$$eval('#objects li.object.selected', (els) => els.map((e) => e.dataset.id)), ['box']);
    });
    // A click on nothing clears the selection.
    const stage = await f.page.$eval('#canvas-stage', (e) => { const r = e.getBoundingClientRect(); return { x: r.right - 4, y: r.bottom - 4 }; });
    await f.page.mouse.click(stage.x, stage.y);
    await eventually(async () => assert.deepEqual(await serverSelection(f), []));
  });

  it('Shift-click adds and Ctrl-click toggles', async () => {
    await clickObject(f.page, 'shape');
    await eventually(async () => assert.deepEqual(await serverSelection(f), ['shape']));
    await clickObject(f.page, 'glow', ['Shift']);
    await eventually(async () => assert.deepEqual(await serverSelection(f), ['glow', 'shape']));
    await clickObject(f.page, 'star', ['Control']);
    await eventually(async () => assert.deepEqual(await serverSelection(f), ['glow', 'shape', 'star']));
    await clickObject(f.page, 'shape', ['Control']);
    await eventually(async () => assert.deepEqual(await serverSelection(f), ['glow', 'star']));
    await clickObject(f.page, 'glow', ['Shift']);
    await eventually(async () => assert.deepEqual(await serverSelection(f), ['star']));
  });

  it('a rubber band selects what it encloses, and nothing on a locked layer', async () => {
    // From above the ellipse to below the green box: those two, not the partly covered ones,
    // nor the backdrop of the locked layer that holds it all.
    const a = await centreOf(f.page, 'shape');
    const b = await centreOf(f.page, 'box');
    await f.page.mouse.move(a.x - a.w / 2 - 6, a.y - a.h / 2 - 6);
    await f.page.mouse.down();
    await f.page.mouse.move((a.x + b.x) / 2, a.y, { steps: 4 });
    assert.equal(await f.page.isVisible('.rubber-band'), true);
    await f.page.mouse.move(b.x + b.w / 2 + 6, b.y + b.h / 2 + 6, { steps: 4 });
    await f.page.mouse.up();
    await eventually(async () => assert.deepEqual(await serverSelection(f), ['box', 'shape']));
    assert.equal(await f.page.isVisible('.rubber-band'), false);
  });

  it('a selected member of a group marks its group\'s row, apart from a selected row', async () => {
    const rows = () => f.page.$$eval('#objects li.object', (els) => els
      .filter((e) => e.classList.contains('selected') || e.classList.contains('holds-selection'))
      .map((e) => ({
        id: e.dataset.id, selected: e.getAttribute('aria-selected') === 'true',
        holds: e.classList.contains('holds-selection'), said: e.getAttribute('aria-description'),
      })));
    // Only the group has a row: a member picked by its id shows there, and goes with the next pick.
    assert.equal((await postAction(f.server, { action: 'select', ids: ['left'] })).status, 200);
    await eventually(async () => assert.deepEqual(await rows(), [{ id: 'pair', selected: false, holds: true, said: 'holds the selection' }]));
    await clickObject(f.page, 'box');
    await eventually(async () => assert.deepEqual(await rows(), [{ id: 'box', selected: true, holds: false, said: null }]));
    // The group itself selected with its member is selected, no more.
    assert.equal((await postAction(f.server, { action: 'select', ids: ['pair', 'left'] })).status, 200);
    await eventually(async () => assert.deepEqual(await rows(), [{ id: 'pair', selected: true, holds: false, said: null }]));
  });

  it('zooms to fit and with the wheel', async () => {
    await f.page.click('#zoom-fit');
    const fitted = await f.page.$eval('#canvas-drawing', (e) => e.getAttribute('viewBox'));
    const c = await centreOf(f.page, 'box');
    await f.page.mouse.move(c.x, c.y);
    await f.page.mouse.wheel(0, -300);
    await eventually(async () => {
      const after = await centreOf(f.page, 'box');
      assert.ok(after.w > c.w * 1.1, `the box grew: ${c.w} -> ${after.w}`);
      // Zoomed about the pointer: what is under it stays there.
      assert.ok(Math.abs(after.x - c.x) < 3 && Math.abs(after.y - c.y) < 3);
    });
    await f.page.click('#zoom-fit');
    assert.equal(await f.page.$eval('#canvas-drawing', (e) => e.getAttribute('viewBox')), fitted);
  });

  it('the panels show the style values and numbers of the selection', async () => {
    await clickObject(f.page, 'glow');
    await eventually(async () => {
      const fill = await f.page.$$eval('#panels .panel[data-title=Fill] .value-row', (els) => els.map((e) => ({
        label: e.querySelector('.value-label').textContent,
        text: e.querySelector('.value').textContent,
        swatch: e.querySelector('.swatch') ? getComputedStyle(e.querySelector('.swatch')).backgroundColor : null,
      })));
      assert.deepEqual(fill, [{ label: 'Color', text: 'Sunset', swatch: 'rgb(244, 116, 59)' }]);
      const numbers = await f.page.$$eval('#panels .panel[data-title=Rectangle] .value-row', (els) => Object.fromEntries(els.map((e) => [
        e.querySelector('.value-label').textContent, e.querySelector('.value').textContent])));
      assert.deepEqual(numbers, { X: '130 mm', Y: '10 mm', Width: '50 mm', Height: '30 mm' });
    });
    // The effects section is inside the effects panel, and nowhere else.
    assert.equal(await f.page.$eval('#effects', (e) => e.closest('.panel')?.dataset.title), 'Effects');
    assert.equal(await f.page.$$eval('#effects-list', (els) => els.length), 1);
    // The summary's facts are the summary panel's fields, not repeated below the stack.
    assert.equal(await f.page.isVisible('#summary'), false);
    assert.ok(await f.page.isVisible('#panels .panel[data-title=Summary] dl.fields'));
  });

  it('a selection of the same panels writes their values in place, keeping what the person folded', async () => {
    await clickObject(f.page, 'box');
    await eventually(async () => assert.equal(await f.page.textContent('#panels .panel[data-title=Fill] .value'), 'Leaf'));
    await f.page.click('#panels .panel[data-title=Outline] .panel-toggle');
    assert.equal(await f.page.getAttribute('#panels .panel[data-title=Outline] .panel-toggle', 'aria-expanded'), 'false');
    // Marks on the elements drawn now: the same elements must still be there after the click.
    await f.page.$$eval('#panels .panel', (els) => els.forEach((e) => { e.__drawnBefore = true; }));
    await clickObject(f.page, 'glow');
    await eventually(async () => {
      assert.equal(await f.page.textContent('#panels .panel[data-title=Fill] .value'), 'Sunset');
      assert.equal(await f.page.$eval('#panels .panel[data-title=Fill] .swatch', (e) => getComputedStyle(e).backgroundColor), 'rgb(244, 116, 59)');
      assert.equal(await f.page.textContent('#panels .panel[data-title=Rectangle] .value-row[data-label=X] .value'), '130 mm');
    });
    assert.deepEqual(await f.page.$$eval('#panels .panel', (els) => els.filter((e) => !e.__drawnBefore).map((e) => e.dataset.title)), [], 'no panel was drawn anew');
    assert.equal(await f.page.getAttribute('#panels .panel[data-title=Outline] .panel-toggle', 'aria-expanded'), 'false');
    await f.page.click('#panels .panel[data-title=Outline] .panel-toggle');
  });

  it('a refused value is told beside its field, naming it in words', async () => {
    await f.page.click('#sources > summary');
    await f.page.click('#sources details.source[data-name=EffectsPropertiesDS] > summary');
    const field = f.page.locator('input.bound[aria-label="EffectsPropertiesDS.RowHeight"]');
    await field.waitFor();
    await field.fill('abc');
    await field.press('Enter');
    const note = f.page.locator('#sources .field-error');
    await eventually(async () => assert.equal(await note.textContent(), "Row height: 'abc' is not a whole number"));
    assert.equal(await field.getAttribute('aria-invalid'), 'true');
    assert.equal(await f.page.isVisible('#status'), false);
    await field.fill('18');
    assert.equal(await note.count(), 0);
    await f.page.click('#sources > summary');
  });

  it('nothing runs wider than a small screen', async () => {
    for (const width of [360, 400, 720]) {
      await f.page.setViewportSize({ width, height: 800 });
      await clickObject(f.page, 'notes');
      await eventually(async () => {
        const wide = await f.page.evaluate(() => ({
          page: document.documentElement.scrollWidth,
          wider: [...document.querySelectorAll('body *')].filter((e) => {
            const r = e.getBoundingClientRect();
            return r.width > 0 && r.right > document.documentElement.clientWidth + 0.5 && !e.closest('#panel-sections');
          }).map((e) => e.id || e.className).slice(0, 5),
        }));
        assert.ok(wide.page <= width, `${width} px: the page is ${wide.page} px wide (${wide.wider})`);
        assert.deepEqual(wide.wider, [], `${width} px`);
      });
    }
    await f.page.setViewportSize({ width: 1280, height: 800 });
  });
});

describe('locked and hidden objects on the canvas', () => {
  let f;
  let dir;
  before(async () => {
    dir = tempDir('opdock-web-canvas-');
    const own = writeDrawing(dir, 'lids.json', [
      { id: 'under', kind: 'rectangle', bounds: [20, 20, 40, 40] },
      { id: 'lid', kind: 'rectangle', bounds: [10, 10, 50, 50], locked: true },
      { id: 'beside', kind: 'ellipse', bounds: [70, 20, 90, 40] },
      { id: 'ghost', kind: 'rectangle', bounds: [65, 15, 95, 45], hidden: true },
      { id: 'frozen', kind: 'rectangle', layer: 'Frozen', bounds: [10, 60, 50, 80] },
    ], [{ name: 'Layer 1' }, { name: 'Frozen', locked: true }]);
    f = await fixture({ drawings: [own] });
    await f.page.setViewportSize({ width: 1280, height: 800 });
  });
  after(async () => {
    await f?.close();
    if (dir) fs.rmSync(dir, { recursive: true, force: true });
  });
  afterEach(async (t) => { if (f) await afterTest(f.page, `canvas-locks-${testName(t)}`); });

  it('a click on a locked object picks what is below it, or nothing', async () => {
    await clickObject(f.page, 'under');
    await eventually(async () => assert.deepEqual(await serverSelection(f), ['under']));
    // The lid's corner, with nothing under it: nothing is picked.
    const lid = await centreOf(f.page, 'lid');
    await f.page.mouse.click(lid.x - lid.w / 2 + 3, lid.y - lid.h / 2 + 3);
    await eventually(async () => assert.deepEqual(await serverSelection(f), []));
    await clickObject(f.page, 'frozen');
    await f.page.waitForTimeout(200);
    assert.deepEqual(await serverSelection(f), []);
  });

  it('a hidden object is not drawn and lets clicks through to what it covers', async () => {
    assert.equal(await f.page.$eval('#canvas-drawing [data-op-id=ghost]', (e) => getComputedStyle(e).display), 'none');
    await clickObject(f.page, 'beside');
    await eventually(async () => assert.deepEqual(await serverSelection(f), ['beside']));
  });

  it('the layers list groups the objects with their layers\' marks', async () => {
    const layers = await f.page.$$eval('#objects li.layer', (els) => els.map((l) => ({
      name: l.querySelector('.layer-name').textContent,
      locked: !!l.querySelector('.layer-mark.flag-locked'),
      objects: [...l.querySelectorAll('li.object')].map((o) => o.dataset.id),
    })));
    assert.deepEqual(layers, [
      { name: 'Layer 1', locked: false, objects: ['under', 'lid', 'beside', 'ghost'] },
      { name: 'Frozen', locked: true, objects: ['frozen'] },
    ]);
  });
});

describe('a drawing and a layer of long names', () => {
  let f;
  let dir;
  const name = 'A layer whose name runs on far longer than the list is wide, as drawings made elsewhere have them';
  const title = `A drawing's title that runs on and on, ${'as titles of drawings made elsewhere do, '.repeat(3)}to the end`;
  before(async () => {
    dir = tempDir('opdock-web-layer-');
    const own = path.join(dir, 'long.svg');
    fs.writeFileSync(own, `<svg xmlns="http://www.w3.org/2000/svg" xmlns:inkscape="http://www.inkscape.org/namespaces/inkscape"
      xmlns:sodipodi="http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd" viewBox="0 0 100 100"><title>${title}</title>
      <g inkscape:groupmode="layer" inkscape:label="${name}" sodipodi:insensitive="true"><rect id="first" width="40" height="40"/></g></svg>`);
    f = await fixture({ drawings: [own] });
  });
  after(async () => {
    await f?.close();
    if (dir) fs.rmSync(dir, { recursive: true, force: true });
  });
  afterEach(async (t) => { if (f) await afterTest(f.page, `canvas-layer-${testName(t)}`); });

  it('keeps its head one row high, its mark and count in view, the whole name in its title', async () => {
    for (const size of [{ width: 1280, height: 800 }, { width: 400, height: 900 }]) {
      await f.page.setViewportSize(size);
      const at = await f.page.$$eval('#objects li.layer', (layers, want) => {
        const l = layers.find((e) => e.dataset.layer === want);
        const box = (e) => e.getBoundingClientRect();
        const head = l.querySelector('.layer-head');
        const text = l.querySelector('.layer-name');
        return {
          head: box(head), name: box(text), count: box(l.querySelector('.layer-count')),
          mark: box(l.querySelector('.layer-mark')), row: box(l.querySelector('li.object')),
          lines: text.getClientRects().length, title: text.title,
        };
      }, name);
      const where = `at ${size.width}x${size.height}`;
      assert.equal(at.lines, 1, `the name is on one line ${where}`);
      assert.ok(at.name.bottom <= at.head.bottom && at.name.top >= at.head.top, `the name stays in its head ${where}`);
      assert.ok(at.row.top >= at.head.bottom - 0.5, `the first row starts below the head ${where}`);
      for (const part of [at.mark, at.count]) assert.ok(part.width > 0 && part.right <= at.head.right + 0.5, `mark and count in view ${where}`);
      assert.equal(at.title, name);
    }
  });

  it('keeps the top bar\'s controls whole on one line, the title cut and held whole in its tooltip', async () => {
    await f.page.setViewportSize({ width: 1280, height: 800 });
    const bar = await f.page.$eval('#topbar', (top) => {
      const name = top.querySelector('#drawing-name');
      return {
        tall: [...top.querySelectorAll('button, label.check, #connection')].filter((e) => e.getBoundingClientRect().height > 34).map((e) => e.id || e.textContent.trim()),
        nameHeight: name.getBoundingClientRect().height,
        nameTitle: name.title,
      };
    });
    assert.deepEqual(bar.tall, []);
    assert.ok(bar.nameHeight < 24, `the title is one line (${bar.nameHeight}px)`);
    assert.equal(bar.nameTitle, title);
  });
});

describe('an SVG drawing with hostile content', () => {
  let f;
  let dir;
  before(async () => {
    dir = tempDir('opdock-web-svg-');
    const file = path.join(dir, 'hostile.svg');
    fs.writeFileSync(file, `<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink"
      viewBox="0 0 200 100" onload="window.__injected = 'onload'">
      <script>window.__injected = 'script'</script>
      <style>@import url(http://127.0.0.1:9/evil.css); .warm { fill: #d9480f }</style>
      <rect id="plain" x="10" y="10" width="50" height="50" style="fill:#1c7ed6" onclick="window.__injected = 'click'"/>
      <a xlink:href="javascript:window.__injected = 'link'"><circle id="dot" class="warm" cx="110" cy="35" r="25"/></a>
      <image id="pic" x="150" y="10" width="40" height="40" href="http://127.0.0.1:9/evil.png"/>
      <foreignObject x="0" y="70" width="200" height="30"><div xmlns="http://www.w3.org/1999/xhtml"><img src="http://127.0.0.1:9/x.png" onerror="window.__injected = 'img'"/></div></foreignObject>
    </svg>`);
    f = await fixture({ drawings: [file] });
    await f.page.setViewportSize({ width: 1280, height: 800 });
  });
  after(async () => {
    await f?.close();
    if (dir) fs.rmSync(dir, { recursive: true, force: true });
  });
  afterEach(async (t) => { if (f) await afterTest(f.page, `canvas-svg-${testName(t)}`); });

  it('is shown without scripts, handlers, outside links or foreign objects', async () => {
    const found = await f.page.$eval('#canvas-drawing', (svg) => ({
      scripts: svg.querySelectorAll('script').length,
      foreign: svg.getElementsByTagNameNS('http://www.w3.org/2000/svg', 'foreignObject').length + svg.querySelectorAll('div, img').length,
      handlers: [...svg.querySelectorAll('*')].flatMap((e) => [...e.attributes].filter((a) => /^on/i.test(a.name)).map((a) => a.name)),
      links: [...svg.querySelectorAll('*')].flatMap((e) => [...e.attributes].filter((a) => /href$/i.test(a.name)).map((a) => a.value)),
      styles: svg.querySelectorAll('style').length,
      ids: [...svg.querySelectorAll('[data-op-id]')].map((e) => e.dataset.opId).sort(),
    }));
    assert.deepEqual(found, { scripts: 0, foreign: 0, handlers: [], links: [], styles: 0, ids: ['dot', 'pic', 'plain'] });
    // Its own styles still apply: the inline one as an attribute, the sheet's class through
    // the page's sheets.
    assert.equal(await f.page.$eval('#canvas-drawing [data-op-id=plain]', (e) => getComputedStyle(e).fill), 'rgb(28, 126, 214)');
    assert.equal(await f.page.$eval('#canvas-drawing [data-op-id=dot]', (e) => getComputedStyle(e).fill), 'rgb(217, 72, 15)');
    await clickObject(f.page, 'plain');
    await clickObject(f.page, 'dot', ['Shift']);
    await eventually(async () => assert.deepEqual(await serverSelection(f), ['dot', 'plain']));
    assert.equal(await f.page.evaluate(() => window.__injected), undefined);
    assert.deepEqual(f.problems, []);
  });
});

describe('drawings refused at start', () => {
  it('a --drawing that is no drawing stops serve with one line saying why', () => {
    const dir = tempDir('opdock-web-refused-');
    try {
      const cases = [
        { name: 'notes.txt', text: 'hello', reason: /notes\.txt:1: error: malformed JSON/ },
        { name: 'kindless.json', text: '{"format":"velor-drawing","objects":[{"id":"a"}]}', reason: /kindless\.json:1: error: .*kind/ },
        { name: 'broken.svg', text: '<svg xmlns="http://www.w3.org/2000/svg"><rect', reason: /broken\.svg:\d+: error: / },
      ];
      for (const c of cases) {
        const file = path.join(dir, c.name);
        fs.writeFileSync(file, c.text);
        // Second on the line too: every drawing is read before the page is served.
        for (const drawings of [[file], [sampleDrawing, file]]) {
          const r = spawnSync(opdockPath(), ['serve', '--port', '0', '--prefs', path.join(dir, 'prefs.json'), ...drawings.flatMap((d) => ['--drawing', d])],
            { encoding: 'utf8', timeout: 30000 });
          assert.notEqual(r.status, 0, `${c.name} (${drawings.length}): ${r.stdout}`);
          assert.equal(r.stdout, '', `${c.name}: nothing served`);
          const lines = r.stderr.trim().split('\n');
          assert.equal(lines.length, 1, `${c.name}: ${r.stderr}`);
          assert.match(lines[0], c.reason);
        }
      }
    } finally {
      fs.rmSync(dir, { recursive: true, force: true });
    }
  });
});

describe('paths on the page', () => {
  let f;
  let dir;
  before(async () => {
    dir = tempDir('opdock-web-paths-');
    fs.mkdirSync(path.join(dir, 'images'));
    fs.copyFileSync(path.join(path.dirname(sampleDrawing), 'logo.png'), path.join(dir, 'images', 'logo.png'));
    const png = 'images/logo.png';
    const own = writeDrawing(dir, 'linked.json', [
      { id: 'near', kind: 'bitmap', bounds: [0, 0, 10, 10], bitmap: { png, linked: 'images/logo.png' } },
      { id: 'inside', kind: 'bitmap', bounds: [20, 0, 30, 10], bitmap: { png, linked: path.join(dir, 'images', 'logo.png') } },
      { id: 'far', kind: 'bitmap', bounds: [40, 0, 50, 10], bitmap: { png, linked: '/opt/elsewhere/deep/pic.png' } },
    ], [{ name: 'Layer 1' }]);
    f = await fixture({ drawings: [own] });
  });
  after(async () => {
    await f?.close();
    if (dir) fs.rmSync(dir, { recursive: true, force: true });
  });

  it('a linked image is named by its file, or relative to the drawing, never by where it is here', async () => {
    const cases = [
      { id: 'near', shown: 'images/logo.png' },
      { id: 'inside', shown: 'images/logo.png' },
      { id: 'far', shown: 'pic.png' },
    ];
    for (const c of cases) {
      await f.page.click(`#objects li[data-id=${c.id}]`);
      await eventually(async () => {
        const source = await f.page.$$eval('#panels dt', (dts) => dts.filter((d) => d.textContent === 'External source').map((d) => d.nextElementSibling.textContent));
        assert.deepEqual(source, [c.shown], c.id);
      });
      // Every text of the page and every field's value, the data sources' included.
      await f.page.click('#sources > summary');
      await f.page.waitForSelector('#sources details.source');
      const texts = await f.page.evaluate(() => [document.body.innerText, document.body.textContent,
        ...[...document.querySelectorAll('input')].map((i) => i.value)].join('\n'));
      await f.page.click('#sources > summary');
      for (const internal of [dir, '/opt/']) assert.ok(!texts.includes(internal), `${c.id}: the page shows ${internal}`);
    }
  });
});

describe('a long layers list', () => {
  let f;
  let dir;
  const count = 1500;
  before(async () => {
    dir = tempDir('opdock-web-long-');
    const objects = [];
    for (let i = 0; i < count; i++) objects.push({ id: `n${i}`, kind: 'rectangle', layer: i < 1000 ? 'Layer 1' : 'Top', bounds: [i % 50, Math.floor(i / 50), i % 50 + 1, Math.floor(i / 50) + 1] });
    f = await fixture({ drawings: [writeDrawing(dir, 'long.json', objects, [{ name: 'Layer 1' }, { name: 'Top' }])] });
    await f.page.setViewportSize({ width: 1280, height: 800 });
  });
  after(async () => {
    await f?.close();
    if (dir) fs.rmSync(dir, { recursive: true, force: true });
  });

  const drawnRows = () => f.page.$$eval('#objects li.object', (els) => els.map((e) => ({ id: e.dataset.id, selected: e.classList.contains('selected') })));

  it('draws only the rows in view, and the others as it scrolls to them', async () => {
    const first = await drawnRows();
    assert.ok(first.length > 10 && first.length < 150, `${first.length} rows drawn`);
    assert.equal(first[0].id, 'n0');
    await f.page.$eval('#objects', (e) => { e.scrollTop = e.scrollHeight; });
    await eventually(async () => {
      const ids = (await drawnRows()).map((r) => r.id);
      assert.ok(ids.includes(`n${count - 1}`), 'the last row is drawn at the bottom');
      assert.ok(!ids.includes('n0'), 'the first is not');
      assert.ok(ids.length < 150);
    });
    // The row is where it is seen: the one under the pointer is the one clicked.
    await f.page.click(`#objects li[data-id=n${count - 3}]`);
    await eventually(async () => assert.deepEqual(await serverSelection(f), [`n${count - 3}`]));
    await f.page.$eval('#objects', (e) => { e.scrollTop = 0; });
  });

  it('a Shift-click ranges over rows not drawn, and Select all marks the rows drawn', async () => {
    await f.page.click('#objects li[data-id=n2]');
    await eventually(async () => assert.deepEqual(await serverSelection(f), ['n2']));
    await f.page.$eval('#objects', (e) => { e.scrollTop = 400 * 25; });
    const target = f.page.locator('#objects li[data-id=n420]');
    await target.waitFor();
    await target.click({ modifiers: ['Shift'] });
    await eventually(async () => assert.equal((await serverSelection(f)).length, 419));
    await f.page.click('#select-all');
    await eventually(async () => {
      const rows = await drawnRows();
      assert.ok(rows.length > 0 && rows.every((r) => r.selected), 'every drawn row is selected');
      assert.equal(await f.page.textContent('#object-count'), `${count.toLocaleString('en')} of ${count.toLocaleString('en')} selected`);
    });
    await f.page.$eval('#objects', (e) => { e.scrollTop = e.scrollHeight; });
    await eventually(async () => {
      const rows = await drawnRows();
      assert.ok(rows.some((r) => r.id === `n${count - 1}`) && rows.every((r) => r.selected));
    });
  });
});

describe('the colour styles of the fill and outline panels', () => {
  let f;
  before(async () => { f = await fixture(); });
  after(async () => { await f?.close(); });

  // Opens the Fill panel's colour styles and answers each entry's text, icon key, scale and sizes.
  async function colourStyles(page) {
    await page.click('#objects li[data-id=glow]');
    const block = page.locator('#panels .panel[data-title=Fill] details.color-styles');
    await block.locator('summary').click();
    let shown;
    await eventually(async () => {
      shown = await block.evaluate((d) => [...d.querySelectorAll('li.color-style')].map((li) => {
        const img = li.querySelector('img');
        const q = new URL(img.src).searchParams;
        return { text: li.textContent, key: q.get('key'), list: `${q.get('source')}.${q.get('list')}`, scale: q.get('scale'),
          natural: img.naturalWidth, width: img.width, height: img.height };
      }));
      assert.ok(shown.length > 0 && shown.every((e) => e.natural > 0), JSON.stringify(shown));
    });
    return shown;
  }

  it('are read when opened and show each style\'s swatch at 16 px, at the device pixel ratio', async () => {
    // Not read until a person opens them: reading them draws the swatches.
    assert.equal(await f.page.$$eval('#panels details.color-styles[open]', (els) => els.length), 0);
    const names = ['ink', 'Leaf', 'Paper', 'Sky', 'Sunset'];
    for (const scale of [1, 2]) {
      const browser = scale === 1 ? null : await launchBrowser();
      try {
        const { page, context } = scale === 1 ? f : await openPage(browser, f.server, { deviceScaleFactor: scale });
        const shown = await colourStyles(page);
        assert.deepEqual(shown.map((e) => e.text), names);
        for (const e of shown) {
          assert.equal(e.key, e.text);
          assert.equal(e.list, 'ObjectPropertiesDS.ColorImages');
          assert.equal(e.scale, String(scale));
          assert.equal(e.height, 16, `${e.text} at ${scale}`);
          assert.equal(e.width, Math.round(e.natural / scale));
        }
        await screenshot(page, `colour-styles-scale-${scale}`);
        if (scale !== 1) await context.close();
      } finally {
        await browser?.close();
      }
    }
    assert.deepEqual(f.problems, []);
  });
});
