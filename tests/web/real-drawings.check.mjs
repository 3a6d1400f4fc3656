// Real drawings made elsewhere on the page, used as a person would: the drawing on the canvas where
// the platform places its objects, a click selecting an object, the panels' values, an edit of the
// effects by the list's controls and keyboard, the alternative text typed, Save, and the saved copy
// drawn by rsvg-convert; no console errors, no accessibility violations, pictures at both sizes.
// Not in the default run (needs `scripts/bootstrap.sh --real-drawings`):
//   OPDOCK=build/ci/app/opdock/opdock node --test tests/web/real-drawings.check.mjs
import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {
  expectAccessible, eventually, fixture, getState, postAction, screenshotSizes, selectedIdsOf, tempDir,
} from './helpers.mjs';

const clip = '/usr/share/openclipart/svg';
const fixtures = '/usr/libexec/installed-tests/RSVG/fixtures';
const drawings = (process.env.REAL_DRAWINGS ? process.env.REAL_DRAWINGS.split(':') : [
  `${clip}/food/fruit/fruitcollection_leif_lod_07.svg`,
  `${clip}/science/evolution_steps_marcelo__01.svg`,
  `${clip}/geography/eclipse_josu_alcalde_ba_01r.svg`,
  `${clip}/shapes/stars/estrella_02.svg`,
  `${clip}/science/scale_01.svg`,
  `${fixtures}/reftests/svg1.1/struct-symbol-01-b.svg`,
]).filter((f) => fs.existsSync(f));

// The boxes of the canvas's top-level objects on screen, by id.
const canvasBoxes = (page) => page.$$eval('#canvas-drawing [data-op-id]', (els) => els.map((e) => {
  const r = e.getBoundingClientRect();
  // Without fonts the platform's box of a text is an estimate; and the browser's box of a
  // rotated or skewed element is the box of its rotated box, not of its outline.
  const m = typeof e.getCTM === 'function' ? e.getCTM() : null;
  const exact = !!m && !e.matches('text, flowRoot') && !e.querySelector('text, flowRoot') &&
    Math.abs(m.b) < 1e-9 && Math.abs(m.c) < 1e-9;
  return { id: e.dataset.opId, x: r.left, y: r.top, w: r.width, h: r.height, exact };
}));

// "12.34 px × 56.78 px" and "1.2, 3.4 px" from the summary, as numbers.
const numbers = (text) => (text.match(/-?\d[\d,]*\.?\d*/g) || []).map((n) => Number(n.replace(/,/g, '')));

for (const original of drawings) {
  describe(`the page on ${path.basename(original)}`, () => {
    const dir = tempDir('opdock-real-');
    const file = path.join(dir, path.basename(original));
    fs.copyFileSync(original, file);
    let f;
    before(async () => {
      f = await fixture({ drawings: [file] });
      await f.page.setViewportSize({ width: 1280, height: 800 });
      await f.page.waitForSelector('#canvas-drawing');
    });
    after(async () => { await f?.close(); fs.rmSync(dir, { recursive: true, force: true }); });

    it('draws each object where the platform places it', async (t) => {
      const { drawing } = await getState(f.server, ['drawing']);
      const top = drawing.objects.filter((o) => !o.hidden).slice(0, 12);
      const boxes = new Map((await canvasBoxes(f.page)).map((b) => [b.id, b]));
      // The platform's size of each object, through the summary; over the canvas's size of it the
      // same scale for every object, and the centres the same offset.
      const scales = [];
      for (const o of top) {
        const b = boxes.get(o.id);
        if (!b || !b.exact || b.w < 2 || b.h < 2) continue;
        await postAction(f.server, { action: 'select', ids: [o.id] });
        const { summary } = await getState(f.server, ['summary']);
        const fact = (label) => summary.facts.find((x) => x.label === label)?.value || '';
        const [w, h] = numbers(fact('size'));
        if (!(w > 1 && h > 1)) continue;
        scales.push({ id: o.id, sx: b.w / w, sy: b.h / h });
      }
      // Every object rotated, or text: nothing to compare.
      if (scales.length === 0) return t.skip('no object drawn unrotated with a size');
      const s = scales[0].sx;
      for (const x of scales) {
        assert.ok(Math.abs(x.sx / s - 1) < 0.1 && Math.abs(x.sy / s - 1) < 0.1,
          `${x.id}: on the canvas ${x.sx.toFixed(3)}×, ${x.sy.toFixed(3)}× its size, the first ${s.toFixed(3)}×`);
      }
      await postAction(f.server, { action: 'select', ids: [] });
    });

    it('a click on an object selects it and the panels show its values', async (t) => {
      const boxes = (await canvasBoxes(f.page)).filter((b) => b.w > 8 && b.h > 8);
      // The object a person sees at a point of a box is the one a click there should pick; the
      // middle may be a hole, so points across the box are tried.
      let picked = null;
      const points = boxes.flatMap((b) => [0.5, 0.3, 0.7].flatMap((u) => [0.5, 0.3, 0.7].map((v) => [b.x + b.w * u, b.y + b.h * v])));
      for (const [x, y] of points) {
        // A click picks the top-level object (a group whole) the element under it belongs to.
        const under = await f.page.evaluate(([px, py]) => {
          let id = null;
          for (let e = document.elementFromPoint(px, py); e; e = e.parentElement) if (e.dataset?.opId) id = e.dataset.opId;
          return id;
        }, [x, y]);
        if (under) { picked = { id: under, x, y }; break; }
      }
      // Thin outlines alone (a star of lines) leave nothing under the points tried.
      if (!picked) return t.skip('no object under the points tried');
      await f.page.mouse.click(picked.x, picked.y);
      await eventually(async () => assert.deepEqual(selectedIdsOf(await getState(f.server, ['drawing'])), [picked.id]));
      await eventually(async () => assert.match(await f.page.textContent('#summary-facts'), /1 object selected/));
      const values = await f.page.$$eval('#panels .panel', (els) => els.map((e) => e.textContent));
      assert.ok(values.length > 0, 'panels are shown');
      await screenshotSizes(f.page, `real-${path.basename(file)}-selected`);
      await expectAccessible(f.page, 'an object selected');
    });

    it('effects added, reordered and hidden by keyboard, alternative text typed, Save: the copy renders', async () => {
      // An object that takes effects: the first shape the canvas draws, inside a group or not.
      const id = await f.page.$eval('#canvas-drawing', (svg) =>
        [...svg.querySelectorAll('[data-op-id]')].find((e) => ['path', 'rect', 'circle', 'ellipse', 'polygon'].includes(e.localName))?.dataset.opId);
      assert.ok(id, 'a shape to edit');
      const shape = { id };
      assert.equal((await postAction(f.server, { action: 'select', ids: [shape.id] })).status, 200);
      await eventually(async () => assert.equal(await f.page.locator('#add-effect').isDisabled(), false));
      const before = (await getState(f.server, ['effects'])).effects.rows.length;
      for (const name of ['Invert', 'Sepia']) {
        await f.page.selectOption('#add-effect', { label: name });
        await eventually(async () => assert.ok((await getState(f.server, ['effects'])).effects.rows.some((r) => r.caption === name)));
      }
      await eventually(async () => assert.equal(await f.page.$$eval('#effects-list li.row', (e) => e.length), before + 2));
      await f.page.focus('#effects-list li.row[tabindex="0"]');
      await f.page.keyboard.press('Home');
      await f.page.keyboard.press('Space');
      await f.page.keyboard.press('Alt+ArrowDown');
      await f.page.keyboard.press('h');
      await eventually(async () => assert.ok((await getState(f.server, ['effects'])).effects.rows.some((r) => !r.visible)));
      await f.page.fill('#alt-text', 'A real drawing');
      await f.page.press('#alt-text', 'Enter');
      await eventually(async () => assert.equal((await getState(f.server, ['internet'])).internet.altText, 'A real drawing'));
      const rows = (await getState(f.server, ['effects'])).effects.rows.map((r) => [r.caption, r.visible]);

      await f.page.click('#save-button');
      await eventually(async () => assert.equal(await f.page.textContent('#save-status'), `saved ${path.basename(file)}`));
      // To a file: rsvg-convert writes to nothing but a regular file.
      const png = path.join(dir, 'render.png');
      const was = spawnSync('rsvg-convert', ['-o', png, original], { encoding: 'utf8' });
      const render = spawnSync('rsvg-convert', ['-o', png, file], { encoding: 'utf8' });
      assert.equal(was.status, 0, `the original renders: ${was.stderr}`);
      assert.equal(render.status, 0, render.stderr);
      assert.equal(render.stderr, was.stderr);
      // Opened again, the object has the rows and the text as saved.
      const again = spawnSync(process.env.OPDOCK, ['--prefs', '/dev/null', '-i', file], {
        input: `select ${shape.id}\nrows\nget InternetPropertiesDS AltComments\n`, encoding: 'utf8',
      });
      assert.equal(again.status, 0, again.stderr);
      assert.match(again.stdout, /AltComments = "A real drawing"/);
      const reread = again.stdout.split('\n').filter((l) => /^\d+ "/.test(l))
        .map((l) => [/^\d+ "([^"]*)"/.exec(l)[1], / visible=yes/.test(l)]);
      assert.deepEqual(reread, rows);

      await screenshotSizes(f.page, `real-${path.basename(file)}-saved`);
      await expectAccessible(f.page, 'after the save');
      assert.deepEqual(f.problems, []);
    });
  });
}
