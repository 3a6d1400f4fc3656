// Two `opdock serve` on two ports, open in one browser: its cookie jar keeps cookies per host and
// never per port, so each server's cookie must have a name of its own, or opening the second page
// would take the first one's token away.
import { describe, it, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { startServer, launchBrowser } from './helpers.mjs';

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
      for (const server of [first, second]) {
        const page = await context.newPage();
        const res = await page.goto(server.url);
        assert.equal(res.status(), 200);
        await page.waitForFunction(() => Number(document.body.dataset.renderCount || 0) >= 1, null, { timeout: 30000 });
        pages.push(page);
      }
      // The first page, opened before the second, still reaches its server, and so does a
      // reload of it.
      for (const [page, server] of [[pages[0], first], [pages[1], second], [pages[0], first]]) {
        const status = await page.evaluate(async () => (await fetch('/api/state?parts=undo')).status);
        assert.equal(status, 200, `the page of port ${server.port}`);
      }
      const reload = await pages[0].reload();
      assert.equal(reload.status(), 200);
      // Each server's cookie is there, under its own name.
      const names = (await context.cookies()).map((c) => c.name).sort();
      assert.deepEqual(names, [`opdock_token_${first.port}`, `opdock_token_${second.port}`].sort());
    } finally {
      await context.close();
    }
  });
});
