// Figures, not a test: the time `opdock serve` takes to answer an effects edit of many objects of
// an SVG drawing at once, the filters the canvas swaps included, and the size of that answer.
// Each edit is made of all the objects, then undone.
//
//   OPDOCK=build/default/app/opdock/opdock node tests/web/measure-effects.mjs [--objects N] [--edits N]
import fs from 'node:fs';
import path from 'node:path';
import { startServer, postAction, tempDir } from './helpers.mjs';

function option(name, fallback) {
  const i = process.argv.indexOf(name);
  return i >= 0 ? Number(process.argv[i + 1]) : fallback;
}
const count = option('--objects', 20000);
const edits = option('--edits', 5);

const dir = tempDir('opdock-measure-effects-');
const file = path.join(dir, 'many.svg');
const rects = [];
for (let i = 0; i < count; i++) {
  rects.push(`<rect id="r${i}" x="${(i % 200) * 10}" y="${Math.floor(i / 200) * 10}" width="8" height="8" fill="#36c"/>`);
}
fs.writeFileSync(file, `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 2000 ${Math.ceil(count / 200) * 10}">\n${rects.join('\n')}\n</svg>\n`);

const server = await startServer({ drawings: [file] });
try {
  const timed = async (body) => {
    const start = performance.now();
    const res = await postAction(server, body);
    if (res.status !== 200) throw new Error(`${body.action}: ${res.status} ${res.text}`);
    return { ms: performance.now() - start, bytes: res.text.length };
  };
  await timed({ action: 'select', all: true });
  const add = [];
  const undo = [];
  let bytes = 0;
  for (let i = 0; i < edits; i++) {
    const a = await timed({ action: 'run', source: 'EffectsPropertiesDS', command: 'OnInvert' });
    add.push(a.ms);
    bytes = a.bytes;
    undo.push((await timed({ action: 'undo' })).ms);
  }
  const line = (label, values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const f = (v) => `${v.toFixed(1)} ms`;
    console.log(`${label.padEnd(48)} median ${f(sorted[Math.floor(sorted.length / 2)]).padStart(10)}   min ${f(sorted[0]).padStart(10)}   max ${f(sorted[sorted.length - 1]).padStart(10)}   (n=${values.length})`);
  };
  line(`${count.toLocaleString('en')} objects: Invert added to all`, add);
  line(`${count.toLocaleString('en')} objects: undone`, undo);
  console.log(`the answer to the edit: ${(bytes / 1e6).toFixed(2)} MB`);
} finally {
  await server.stop();
  fs.rmSync(dir, { recursive: true, force: true });
}
