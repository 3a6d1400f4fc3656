// Figures, not a test: the time from the drop of one effects row in the real page to the
// reordered rows drawn, on glow's stack of the sample drawing, in headless Chromium: the
// browser's part (the page draws the order the drop gives at once) and the server's (the action,
// and the state fetched after it, from request to last byte as the browser's resource timing has
// them), and the time to the server's rows drawn. Prints median, 95th percentile, min and max.
//
//   OPDOCK=build/ci/app/opdock/opdock node tests/web/measure-drag.mjs [--drags N]
import { startServer, launchBrowser, openPage } from './helpers.mjs';

function option(name, fallback) {
  const i = process.argv.indexOf(name);
  return i >= 0 ? Number(process.argv[i + 1]) : fallback;
}
const drags = option('--drags', 40);

// In the page: drops row `from` on the line `line` with the page's own drag events. The page draws
// the new order at once; the server's view of it follows. Times from the drop: to the frame that
// shows the new order, and to the server's rows drawn after the action was answered.
async function dropOnce({ from, line }) {
  const rows = () => [...document.querySelectorAll('#effects-list li.row')];
  const order = () => rows().map((n) => n.dataset.caption).join('|');
  const before = order();
  performance.clearResourceTimings();
  const nodes = rows();
  const target = nodes[Math.min(line, nodes.length - 1)].getBoundingClientRect();
  const y = line < nodes.length ? target.top + 2 : target.bottom - 2;
  const data = new DataTransfer();
  const fire = (node, type) => node.dispatchEvent(new DragEvent(type, {
    bubbles: true, cancelable: true, clientX: target.left + 30, clientY: y, dataTransfer: data,
  }));
  let answered = false;
  const realFetch = window.fetch;
  window.fetch = async (...args) => {
    const res = await realFetch(...args);
    if (String(args[0]).endsWith('api/action')) answered = true;
    return res;
  };
  const confirmed = new Promise((resolve) => {
    const on = (e) => {
      if (!answered || !e.detail.parts.includes('effects')) return;
      document.removeEventListener('opdock:rendered', on);
      resolve(performance.now());
    };
    document.addEventListener('opdock:rendered', on);
  });
  const start = performance.now();
  fire(nodes[from], 'dragstart');
  fire(nodes[Math.min(line, nodes.length - 1)], 'dragover');
  fire(nodes[Math.min(line, nodes.length - 1)], 'drop');
  fire(nodes[from], 'dragend');
  const changedAt = order() !== before ? performance.now() : NaN;
  // The frame that paints it: the next animation frame's callbacks run just before its paint.
  const framed = await new Promise((resolve) => requestAnimationFrame(() => resolve(performance.now())));
  const server = await confirmed;
  window.fetch = realFetch;
  const timing = (suffix) => performance.getEntriesByType('resource')
    .filter((e) => e.name.includes(suffix))
    .reduce((sum, e) => sum + (e.responseEnd - e.requestStart), 0);
  return {
    drawn: changedAt - start, framed: framed - start, confirmed: server - start,
    action: timing('api/action'), state: timing('api/state'),
  };
}

function summary(label, values) {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length % 2 ? sorted[(sorted.length - 1) / 2] : (sorted[sorted.length / 2 - 1] + sorted[sorted.length / 2]) / 2;
  const f = (x) => `${x.toFixed(1)} ms`;
  const p95 = sorted[Math.min(sorted.length - 1, Math.ceil(sorted.length * 0.95) - 1)];
  console.log(`${label.padEnd(52)} median ${f(mid).padStart(9)}   p95 ${f(p95).padStart(9)}   min ${f(sorted[0]).padStart(9)}   max ${f(sorted[sorted.length - 1]).padStart(9)}   (n=${values.length})`);
}

const server = await startServer();
const browser = await launchBrowser();
try {
  const { page } = await openPage(browser, server);
  await page.click('#objects li[data-id=glow]');
  await page.waitForFunction(() => document.querySelectorAll('#effects-list li.row').length === 3);
  // The event stream is up, so the page hears of the change as a person's page does.
  await page.waitForFunction(() => document.getElementById('connection').textContent === 'live');
  const results = [];
  for (let i = 0; i < drags + 5; i++) {
    // The bottom row to the top, then the top row back below the last: each drop changes the order.
    const r = await page.evaluate(dropOnce, i % 2 === 0 ? { from: 2, line: 0 } : { from: 0, line: 3 });
    if (i >= 5) results.push(r); // the first few warm the page up
    await page.waitForTimeout(20);
  }
  summary('browser: drop to the new order in the page', results.map((r) => r.drawn));
  summary('browser: drop to the frame that paints it', results.map((r) => r.framed));
  summary('server: the drag action, request to last byte', results.map((r) => r.action));
  summary('server: the parts it changed, request to last byte', results.map((r) => r.state));
  summary('drop to the server\'s rows drawn', results.map((r) => r.confirmed));
} finally {
  await browser.close();
  await server.stop();
}
