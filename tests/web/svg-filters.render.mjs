// Saved effect stacks as Chromium draws them: svg_filter_cases writes the small SVG drawings (and
// one drawing's stack was edited and saved in opdock), each is shot on a transparent page of its
// size, and the same program checks the pixels against what the stack's rows say (the librsvg
// test checks its renderings with the same code).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { artifactsDir, launchBrowser, tempDir } from './helpers.mjs';

function casesTool() {
  const p = process.env.SVG_FILTER_CASES;
  if (!p || !fs.existsSync(p)) throw new Error(`set SVG_FILTER_CASES to the svg_filter_cases binary (now ${p})`);
  return p;
}

function run(...args) {
  const r = spawnSync(casesTool(), args, { encoding: 'utf8', timeout: 60000 });
  return { status: r.status, out: `${r.stdout}${r.stderr}` };
}

// A few tries, as the other browser tests make: a loaded machine's headless compositor now and
// then misses a frame.
async function shoot(page, file) {
  for (let attempt = 1; ; ++attempt) {
    try {
      await page.screenshot({ path: file, omitBackground: true });
      return;
    } catch (e) {
      if (attempt === 4 || !/Unable to capture screenshot/.test(String(e.message))) throw e;
      await new Promise((resolve) => setTimeout(resolve, 250 * attempt));
    }
  }
}

test('each saved stack renders in Chromium as its rows say', async () => {
  const dir = tempDir('svg-filters-');
  const written = run('write', dir);
  assert.equal(written.status, 0, written.out);
  const names = written.out.split('\n').filter(Boolean);
  assert.ok(names.length > 0);
  // The square whose stack opdock edited and saved (the test's fixture runs it).
  const edited = process.env.SVG_EDITED_IN_OPDOCK;
  if (!edited || !fs.existsSync(edited)) throw new Error(`set SVG_EDITED_IN_OPDOCK to the saved drawing (now ${edited})`);
  fs.copyFileSync(edited, path.join(dir, 'edited-in-opdock.svg'));
  names.push('edited-in-opdock');

  // The page's colours are taken as sRGB, whatever the machine's display says.
  const browser = await launchBrowser({ extraArgs: ['--force-color-profile=srgb'] });
  try {
    const context = await browser.newContext({ viewport: { width: 64, height: 64 }, deviceScaleFactor: 1 });
    const page = await context.newPage();
    for (const name of names) {
      await page.goto(pathToFileURL(path.join(dir, `${name}.svg`)).href);
      await shoot(page, path.join(dir, `${name}.png`));
    }
  } finally {
    await browser.close();
  }

  const checked = run('check', dir, 'edited-in-opdock');
  if (checked.status !== 0) {
    // Kept for a look: the drawings and what Chromium made of them.
    const keep = path.join(artifactsDir(), 'svg-filters');
    fs.cpSync(dir, keep, { recursive: true });
    assert.fail(`${checked.out}\n(drawings and renderings in ${keep})`);
  }
  fs.rmSync(dir, { recursive: true, force: true });
});
