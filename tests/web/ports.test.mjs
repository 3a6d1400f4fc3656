// Two `opdock serve` on two ports, open in one browser: its cookie jar keeps cookies per host and
// never per port, so each server's cookie must have a name of its own, or opening the second page
// would take the first one's token away, and a path of its own, or every other server on this
// machine the browser visits would be sent the token.
import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import http from 'node:http';
import { startServer, launchBrowser, afterTest } from './helpers.mjs';

async function openIn(context, server) {
  const page = await context.newPage();
  const res = await page.goto(server.url);
  assert.equal(res.status(), 200);
  await page.waitForFunction(() => Number(document.body.dataset.renderCount || 0) >= 1, null, { timeout: 30000 });
  return page;
}

describe('two servers in one browser', () => {
  let first;
  let second;
  let browser;
  before(async () => {
    [first, second] = await Promise.all([startServer(), startServer()]);
    browser = await launchBrowser();
  });
  after(async () => {
    await browser?.close().catch(() => {});
    await Promise.all([first?.stop(), second?.stop()]);
  });

  it('both pages keep working side by side', async () => {
    const context = await browser.newContext();
    try {
      // One context is one cookie jar; openPage makes its own, so the two pages are opened here.
      const pages = [];
      for (const server of [first, second]) pages.push(await openIn(context, server));
      // The first page, opened before the second, still reaches its server, and so does a
      // reload of it.
      for (const [page, server] of [[pages[0], first], [pages[1], second], [pages[0], first]]) {
        const status = await page.evaluate(async () => (await fetch('api/state?parts=undo')).status);
        assert.equal(status, 200, `the page of port ${server.port}`);
      }
      for (const [i, page] of pages.entries()) await afterTest(page, `ports-page-${i + 1}`);
      const reload = await pages[0].reload();
      assert.equal(reload.status(), 200);
      // Each server's cookie is there, under its own name and for its own prefix.
      const kept = (await context.cookies()).map((c) => [c.name, c.path]).sort();
      assert.deepEqual(kept, [
        [`opdock_token_${first.port}`, first.prefix],
        [`opdock_token_${second.port}`, second.prefix],
      ].sort());
      assert.notEqual(first.prefix, second.prefix);
    } finally {
      await context.close();
    }
  });

  it('another server on this machine is sent no token', async () => {
    // Stands for whatever else listens on 127.0.0.1: a dev server that logs its requests, or a
    // hostile process the user is led to. It notes each request's cookies.
    const heard = [];
    const other = http.createServer((req, res) => {
      heard.push({ url: req.url, cookie: req.headers.cookie || '' });
      res.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
      res.end('<!doctype html><title>another server</title><p>another server</p>');
    });
    await new Promise((resolve, reject) => {
      other.once('error', reject);
      other.listen(0, '127.0.0.1', resolve);
    });
    const context = await browser.newContext();
    try {
      const page = await openIn(context, first);
      await openIn(context, second);
      // The paths the page itself uses, and where the prefix would be, on the other port.
      const visited = ['/', '/app.js', '/api/state', '/s/', `/s/${'0'.repeat(32)}/api/state`];
      for (const p of visited) {
        const res = await page.goto(`http://127.0.0.1:${other.address().port}${p}`);
        assert.equal(res.status(), 200, p);
      }
      for (const p of visited) assert.ok(heard.some((h) => h.url === p), `the other server heard ${p}: ${JSON.stringify(heard)}`);
      for (const h of heard) assert.doesNotMatch(h.cookie, /opdock_token/, `${h.url} carried ${h.cookie}`);
      // The tokens are still in the jar: they were kept from the other server, not lost.
      assert.equal((await context.cookies()).filter((c) => c.name.startsWith('opdock_token')).length, 2);
    } finally {
      await context.close();
      other.closeAllConnections();
      await new Promise((resolve) => other.close(resolve));
    }
  });
});
