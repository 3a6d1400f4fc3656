// What the browser tests share: the real `opdock serve` as a child process, a headless Chromium,
// plain HTTP requests with every header under the test's control, and screenshots kept for a look.
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import assert from 'node:assert/strict';
import { createRequire } from 'node:module';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
export const repoRoot = path.resolve(here, '..', '..');
export const sampleDrawing = path.join(repoRoot, 'samples', 'default.json');

export function opdockPath() {
  const p = process.env.OPDOCK;
  if (!p) throw new Error('set OPDOCK to the opdock binary (OPDOCK=build/default/app/opdock/opdock node --test tests/web/)');
  if (!fs.existsSync(p)) throw new Error(`OPDOCK=${p}: no such file`);
  return path.resolve(p);
}

export function artifactsDir() {
  const dir = process.env.OPDOCK_WEB_ARTIFACTS || path.join(repoRoot, 'build', 'web-artifacts');
  fs.mkdirSync(dir, { recursive: true });
  return dir;
}

export function tempDir(prefix = 'opdock-web-') {
  return fs.mkdtempSync(path.join(os.tmpdir(), prefix));
}

// Sanitizer builds start slowly; a server that never says where it listens fails the test instead
// of hanging it.
const START_TIMEOUT_MS = Number(process.env.OPDOCK_START_TIMEOUT_MS || 60000);

// Starts `opdock serve --port 0` on its own preference file and waits for the line naming its
// address. Each server is stopped with SIGTERM by stop(), which checks that it exits 0.
export async function startServer({ drawings = [], extraArgs = [], startTimeoutMs = START_TIMEOUT_MS } = {}) {
  const dir = tempDir();
  const prefs = path.join(dir, 'prefs.json');
  const args = ['serve', '--port', '0', '--prefs', prefs, ...drawings.flatMap((d) => ['--drawing', d]), ...extraArgs];
  const child = spawn(opdockPath(), args, { stdio: ['ignore', 'pipe', 'pipe'] });
  let stdout = '';
  let stderr = '';
  child.stderr.setEncoding('utf8');
  child.stderr.on('data', (s) => { stderr += s; });
  child.stdout.setEncoding('utf8');
  const exited = new Promise((resolve) => child.on('exit', (code, signal) => resolve({ code, signal })));

  const address = await new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(`opdock serve printed no address in ${startTimeoutMs} ms\nstdout: ${stdout}\nstderr: ${stderr}`)), startTimeoutMs);
    child.stdout.on('data', (s) => {
      stdout += s;
      const m = /serving (http:\/\/127\.0\.0\.1:(\d+)\/\?token=([^\s]+))/.exec(stdout);
      if (m) {
        clearTimeout(timer);
        resolve({ url: m[1], port: Number(m[2]), token: m[3] });
      }
    });
    child.on('error', (e) => { clearTimeout(timer); reject(e); });
    exited.then(({ code, signal }) => {
      clearTimeout(timer);
      reject(new Error(`opdock serve ended before serving (code ${code}, signal ${signal})\nstderr: ${stderr}`));
    });
  });

  const server = {
    ...address,
    origin: `http://127.0.0.1:${address.port}`,
    host: `127.0.0.1:${address.port}`,
    // Cookies do not tell ports apart: each server names its cookie after its port.
    cookie: `opdock_token_${address.port}=${address.token}`,
    // Where the first visit leads ("/s/SECRET/"): the page is served under it alone.
    prefix: '',
    at(route) { return this.prefix + route; },
    child,
    dir,
    stderr: () => stderr,
    async stop() {
      if (child.exitCode === null && child.signalCode === null) child.kill('SIGTERM');
      const timer = setTimeout(() => child.kill('SIGKILL'), 20000);
      const { code, signal } = await exited;
      clearTimeout(timer);
      fs.rmSync(dir, { recursive: true, force: true });
      assert.equal(signal, null, `opdock serve was killed by ${signal}\nstderr: ${stderr}`);
      assert.equal(code, 0, `opdock serve exited ${code} after SIGTERM\nstderr: ${stderr}`);
    },
  };
  // The first visit, as the printed address makes it, tells the prefix.
  const first = await request(server, { path: `/?token=${server.token}` }).catch((e) => ({ status: 0, headers: {}, text: e.message }));
  if (first.status !== 303 || !first.headers.location) {
    await server.stop().catch(() => {});
    throw new Error(`the printed address led nowhere: ${first.status} ${first.text}`);
  }
  server.prefix = first.headers.location;
  return server;
}

// One HTTP request with exactly the headers given (Host included), so the tests can send what a
// browser never would.
export function request(server, { method = 'GET', path: p = '/', headers = {}, body = null, host } = {}) {
  return new Promise((resolve, reject) => {
    const req = http.request({
      host: '127.0.0.1', port: server.port, method, path: p,
      headers: { Host: host === undefined ? server.host : host, ...headers },
      setHost: false,
    }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => {
        const text = Buffer.concat(chunks).toString('utf8');
        let json;
        try { json = JSON.parse(text); } catch (e) { json = undefined; }
        resolve({ status: res.statusCode, headers: res.headers, text, json });
      });
    });
    req.on('error', reject);
    req.setTimeout(30000, () => req.destroy(new Error(`${method} ${p}: no answer in 30 s`)));
    if (body !== null) req.write(body);
    req.end();
  });
}

export async function getState(server, parts) {
  const q = parts ? `?parts=${parts.join(',')}` : '';
  const res = await request(server, { path: server.at(`api/state${q}`), headers: { Cookie: server.cookie } });
  assert.equal(res.status, 200, `GET ${server.at(`api/state${q}`)}: ${res.status} ${res.text}`);
  return res.json;
}

export async function postAction(server, body) {
  const res = await request(server, {
    method: 'POST', path: server.at('api/action'),
    headers: { Cookie: server.cookie, 'Content-Type': 'application/json', Origin: server.origin },
    body: JSON.stringify(body),
  });
  return res;
}

// The text view of the same module: what `show SECTION` prints after these session lines.
export function textView(lines, drawing) {
  const args = ['-i', '--prefs', path.join(tempDir(), 'prefs.json')];
  if (drawing) args.push('--drawing', drawing);
  const r = spawnSync(opdockPath(), args, { input: lines.join('\n') + '\n', encoding: 'utf8', timeout: 60000 });
  assert.equal(r.status, 0, `opdock -i failed: ${r.stderr}`);
  return r.stdout;
}

// The panel titles of `show docker`: the lines indented by two under "panels:".
export function panelTitlesFromText(text) {
  const lines = text.split('\n');
  const start = lines.findIndex((l) => l === 'panels:');
  assert.ok(start >= 0, `no "panels:" in\n${text}`);
  const titles = [];
  for (const l of lines.slice(start + 1)) {
    if (!l.startsWith('  ')) break;
    if (!l.startsWith('   ')) titles.push(l.trim());
  }
  return titles;
}

export function chromiumPath() {
  return process.env.CHROMIUM || '/usr/bin/chromium';
}

export async function launchBrowser({ extraArgs = [] } = {}) {
  const { chromium } = await import('playwright-core');
  const args = [
    '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', ...extraArgs,
  ];
  if (typeof process.getuid === 'function' && process.getuid() === 0) args.push('--no-sandbox');
  return chromium.launch({ executablePath: chromiumPath(), headless: true, args });
}

// Opens the page the way a user does, through the address with the token, and waits for the first
// whole render.
export async function openPage(browser, server, { viewport = { width: 1100, height: 900 }, deviceScaleFactor = 1 } = {}) {
  const context = await browser.newContext({ viewport, deviceScaleFactor });
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  page.on('console', (m) => { if (m.type() === 'error') problems.push(`console: ${m.text()}`); });
  const res = await page.goto(server.url);
  assert.equal(res.status(), 200);
  assert.equal(new URL(page.url()).pathname, server.prefix);
  await page.waitForFunction(() => Number(document.body.dataset.renderCount || 0) >= 1, null, { timeout: 30000 });
  return { page, context, problems };
}

// The name of the test a hook runs after; older runners hand hooks no context, so a count stands in.
let unnamed = 0;
export function testName(t) {
  return t && typeof t.name === 'string' ? t.name : `test-${++unnamed}`;
}

// Headless Chromium now and then fails a capture ("Unable to capture screenshot") when its
// compositor misses a frame on a loaded machine; the page is not at fault, so a few tries are made.
export async function screenshot(page, name) {
  const file = path.join(artifactsDir(), `${name.replace(/[^a-z0-9_.-]+/gi, '-')}.png`);
  const tries = 4;
  for (let attempt = 1; ; ++attempt) {
    try {
      await page.screenshot({ path: file, fullPage: true });
      return file;
    } catch (e) {
      if (attempt === tries || !/Unable to capture screenshot/.test(String(e.message))) throw e;
      await new Promise((resolve) => setTimeout(resolve, 250 * attempt));
    }
  }
}

// The two sizes every test leaves a picture at: a laptop's window and a phone held upright.
export const SHOT_SIZES = [{ width: 1280, height: 800 }, { width: 400, height: 900 }];

// Pictures of the page at each size, back at the page's own size after; named NAME-WxH.png.
export async function screenshotSizes(page, name) {
  const own = page.viewportSize();
  const files = [];
  try {
    for (const size of SHOT_SIZES) {
      await page.setViewportSize(size);
      files.push(await screenshot(page, `${name}-${size.width}x${size.height}`));
    }
  } finally {
    if (own) await page.setViewportSize(own);
  }
  return files;
}

// axe-core as the page gets it, set to ask 4.5:1 of all text: the page has no text large enough
// for the lower ratio to be fair, and a smaller bar would pass what people cannot read.
let strictAxe = null;
function strictAxeSource() {
  if (!strictAxe) {
    const require = createRequire(import.meta.url);
    const source = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
    const options = {
      ignoreUnicode: true, ignoreLength: false, ignorePseudo: false, boldValue: 700, boldTextPt: 14,
      largeTextPt: 18, contrastRatio: { normal: { expected: 4.5 }, large: { expected: 4.5 } },
      pseudoSizeThreshold: 0.25, shadowOutlineEmMax: 0.2, textStrokeEmMin: 0.03,
    };
    strictAxe = `${source}\n;axe.configure({ checks: [{ id: 'color-contrast', options: ${JSON.stringify(options)} }] });`;
  }
  return strictAxe;
}

// No accessibility violation in the page as it is now: the rules of WCAG 2.1 A and AA and axe's
// best practices, text contrast at 4.5:1. Each violation is listed with the nodes it is on.
export async function expectAccessible(page, where = '') {
  const { default: AxeBuilder } = await import('@axe-core/playwright');
  const results = await new AxeBuilder({ page, axeSource: strictAxeSource() })
    .withTags(['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'best-practice'])
    .analyze();
  const lines = results.violations.map((v) => `${v.id} (${v.impact}): ${v.help}\n` +
    v.nodes.slice(0, 5).map((n) => `    ${n.target.join(' ')}: ${n.failureSummary.replace(/\n/g, ' ')}`).join('\n'));
  assert.equal(results.violations.length, 0, `accessibility violations${where ? ` in ${where}` : ''}:\n${lines.join('\n')}`);
  return results;
}

// What every test does after it: the page checked by axe and pictured at both sizes.
export async function afterTest(page, name) {
  await screenshotSizes(page, name);
  await expectAccessible(page, name);
}

// Retries an assertion until it holds or the time is up; the last failure is the one reported.
export async function eventually(fn, { timeout = 15000, interval = 50 } = {}) {
  const end = Date.now() + timeout;
  let last;
  for (;;) {
    try {
      return await fn();
    } catch (e) {
      last = e;
    }
    if (Date.now() > end) throw last;
    await new Promise((r) => setTimeout(r, interval));
  }
}

// What the page shows, read from the DOM.
export const dom = {
  selectedObjects: (page) => page.$$eval('#objects li.object.selected', (els) => els.map((e) => e.dataset.id)),
  objectIds: (page) => page.$$eval('#objects li.object', (els) => els.map((e) => e.dataset.id)),
  panelTitles: (page) => page.$$eval('#panels .panel .panel-title', (els) => els.map((e) => e.textContent)),
  buttonTitles: (page) => page.$$eval('#buttons button', (els) => els.map((e) => e.textContent)),
  effectRows: (page) => page.$$eval('#effects .row', (els) => els.map((e) => ({
    caption: e.querySelector('.caption').textContent,
    selected: e.classList.contains('selected'),
    visible: !e.classList.contains('invisible'),
  }))),
  internetPanels: (page) => page.$$eval('#internet-panels li', (els) => els.map((e) => e.textContent)),
  currentBehaviour: (page) => page.$eval('#behaviours input:checked', (e) => e.dataset.text).catch(() => null),
  status: (page) => page.$eval('#status', (e) => (e.hidden ? '' : e.querySelector('#status-text').textContent)),
};

// Starts a server and a browser page for a suite, and takes both down after it.
export async function fixture(options = {}) {
  const server = await startServer(options);
  const browser = await launchBrowser();
  const { page, context, problems } = await openPage(browser, server);
  const f = {
    server, browser, page, context, problems,
    async close() {
      await context.close().catch(() => {});
      await browser.close().catch(() => {});
      await server.stop();
    },
  };
  return f;
}

export const selectedIdsOf = (state) => state.drawing.objects.filter((o) => o.selected).map((o) => o.id);
