// Figures, not a test: the time from a click in the real page to the docker drawn anew, on the
// sample drawing (clicks on objects) and on a generated drawing of a million objects ("Select
// all", and one object picked out of everything selected). Prints median, min and max.
//
//   OPDOCK=build/default/app/opdock/opdock node tests/web/measure-click.mjs [--objects N] [--clicks N] [--big-clicks N]
import fs from 'node:fs';
import path from 'node:path';
import { startServer, launchBrowser, openPage, tempDir } from './helpers.mjs';

function option(name, fallback) {
  const i = process.argv.indexOf(name);
  return i >= 0 ? Number(process.argv[i + 1]) : fallback;
}
const bigCount = option('--objects', 1000000);
const clicks = option('--clicks', 20);
const bigClicks = option('--big-clicks', 5);

// A drawing of minimal objects: an id and a kind each, written in pieces so the text is never
// held whole.
function writeBigDrawing(file, count) {
  const fd = fs.openSync(file, 'w');
  const kinds = ['rectangle', 'ellipse', 'polygon'];
  fs.writeSync(fd, `{"format": "velor-drawing", "title": "A million objects", "objects": [\n`);
  const chunk = [];
  for (let i = 0; i < count; i++) {
    chunk.push(`{"id":"o${i}","kind":"${kinds[i % kinds.length]}"}`);
    if (chunk.length === 10000 || i === count - 1) {
      fs.writeSync(fd, chunk.join(',\n') + (i === count - 1 ? '\n' : ',\n'));
      chunk.length = 0;
    }
  }
  fs.writeSync(fd, ']}\n');
  fs.closeSync(fd);
}

// Marks the click in the page and waits there for the render that drew the docker after it, so
// no round trip of the driver is counted. Also waits for the next frame: the time to the paint.
async function installProbe(page) {
  await page.evaluate(() => {
    window.__probe = { clickAt: 0, renders: [] };
    // From the release of the button: the list acts on the click that follows it, the canvas on
    // the release itself.
    document.addEventListener('pointerup', () => {
      window.__probe.clickAt = performance.now();
      window.__probe.renders = [];
    }, true);
    document.addEventListener('opdock:rendered', (e) => {
      const at = performance.now();
      const entry = { at, parts: e.detail.parts, painted: 0 };
      window.__probe.renders.push(entry);
      requestAnimationFrame(() => setTimeout(() => { entry.painted = performance.now(); }, 0));
    });
  });
}

// A press and release where the element is, as a person's click: the driver's own click on a
// selector runs its checks in the page between the events, and the browser then holds back the
// answer's delivery until the next frame, which no person's click does.
async function measureClick(page, selector, at = null) {
  if (!at) {
    at = await page.$eval(selector, (e) => {
      e.scrollIntoView({ block: 'nearest' });
      const r = e.getBoundingClientRect();
      return { x: r.left + Math.min(20, r.width / 2), y: r.top + r.height / 2 };
    });
  }
  await page.mouse.click(at.x, at.y);
  const handle = await page.waitForFunction(() => {
    const p = window.__probe;
    const r = p.renders.find((x) => x.parts.includes('docker') && x.painted);
    if (!r) return null;
    // The action's request, for the time spent waiting on the server apart from the page's own.
    const asked = performance.getEntriesByType('resource')
      .filter((e) => e.name.endsWith('/api/action') && e.startTime >= p.clickAt);
    const a = asked[asked.length - 1];
    return {
      rendered: r.at - p.clickAt,
      painted: r.painted - p.clickAt,
      server: a ? a.responseEnd - a.requestStart : NaN,
      browser: a ? r.painted - p.clickAt - (a.responseEnd - a.requestStart) : NaN,
    };
  }, null, { timeout: 600000, polling: 10 });
  const result = await handle.jsonValue();
  // Let what else the click changed arrive before the next one.
  await page.waitForTimeout(50);
  return result;
}

function summary(label, values) {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length % 2 ? sorted[(sorted.length - 1) / 2] : (sorted[sorted.length / 2 - 1] + sorted[sorted.length / 2]) / 2;
  const f = (x) => `${x.toFixed(1)} ms`;
  console.log(`${label.padEnd(58)} median ${f(mid).padStart(10)}   min ${f(sorted[0]).padStart(10)}   max ${f(sorted[sorted.length - 1]).padStart(10)}   (n=${values.length})`);
}

async function sample(browser) {
  const server = await startServer();
  try {
    const { page, context } = await openPage(browser, server);
    await installProbe(page);
    const ids = ['shape', 'box', 'photo', 'glow', 'badge'];
    const rendered = [];
    const painted = [];
    // One click first so the page and the server are warm.
    await measureClick(page, '#objects li[data-id=title]');
    for (let i = 0; i < clicks; i++) {
      const r = await measureClick(page, `#objects li[data-id=${ids[i % ids.length]}]`);
      rendered.push(r.rendered);
      painted.push(r.painted);
    }
    summary('sample drawing: object click -> docker in the DOM', rendered);
    summary('sample drawing: object click -> next frame', painted);

    // The same on the canvas: a click on a shape's centre.
    const serverPart = [];
    const browserPart = [];
    const canvasPainted = [];
    for (let i = 0; i < clicks; i++) {
      const id = ids[i % ids.length];
      const c = await page.$eval('#canvas-drawing', (svg, want) => {
        const n = [...svg.querySelectorAll('[data-op-id]')].find((e) => e.dataset.opId === want);
        const b = n.getBoundingClientRect();
        return { x: b.left + b.width / 2, y: b.top + b.height / 2 };
      }, id);
      const r = await measureClick(page, null, c);
      canvasPainted.push(r.painted);
      serverPart.push(r.server);
      browserPart.push(r.browser);
    }
    summary('sample drawing: canvas click -> next frame', canvasPainted);
    summary('sample drawing: canvas click, of which the action request', serverPart);
    summary('sample drawing: canvas click, of which the page', browserPart);
    await context.close();
  } finally {
    await server.stop();
  }
}

async function big(browser) {
  const dir = tempDir('opdock-measure-');
  const file = path.join(dir, 'million.json');
  try {
    let t = performance.now();
    writeBigDrawing(file, bigCount);
    console.log(`wrote ${bigCount.toLocaleString('en')} objects (${(fs.statSync(file).size / 1e6).toFixed(1)} MB) in ${((performance.now() - t) / 1000).toFixed(1)} s`);
    t = performance.now();
    const server = await startServer({ drawings: [file], startTimeoutMs: 900000 });
    console.log(`opdock serve opened it and listened after ${((performance.now() - t) / 1000).toFixed(1)} s`);
    try {
      t = performance.now();
      const { page, context } = await openPage(browser, server);
      console.log(`the page's first whole render after ${((performance.now() - t) / 1000).toFixed(1)} s`);
      await installProbe(page);
      const all = [];
      const allPainted = [];
      const allServer = [];
      const allBrowser = [];
      const one = [];
      for (let i = 0; i < bigClicks; i++) {
        const r = await measureClick(page, '#select-all');
        all.push(r.rendered);
        allPainted.push(r.painted);
        allServer.push(r.server);
        allBrowser.push(r.browser);
        // Back to one object, so that the next "Select all" changes something.
        const s = await measureClick(page, `#objects li[data-id=o${i * 7 + 1}]`);
        one.push(s.rendered);
      }
      summary(`${bigCount.toLocaleString('en')} objects: Select all -> docker in the DOM`, all);
      summary(`${bigCount.toLocaleString('en')} objects: Select all -> next frame`, allPainted);
      summary(`${bigCount.toLocaleString('en')} objects: Select all, of which the action request`, allServer);
      summary(`${bigCount.toLocaleString('en')} objects: Select all, of which the page`, allBrowser);
      summary(`${bigCount.toLocaleString('en')} objects: one object out of all -> docker in the DOM`, one);
      await context.close();
    } finally {
      await server.stop();
    }
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

const browser = await launchBrowser();
try {
  await sample(browser);
  await big(browser);
} finally {
  await browser.close();
}
