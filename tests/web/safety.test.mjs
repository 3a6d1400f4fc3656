// Requests from outside the page: without the token, through a foreign name, from a foreign site,
// and bodies the server must refuse. Each is refused with the status the interface names and
// leaves the whole view as it was; the server stays up and the page keeps working.
import { describe, it, before, after, afterEach } from 'node:test';
import assert from 'node:assert/strict';
import { startServer, launchBrowser, openPage, request, getState, postAction, screenshot, eventually, dom, testName, afterTest } from './helpers.mjs';

describe('safety', () => {
  let server;
  let browser;
  let page;
  let context;
  before(async () => {
    server = await startServer();
    browser = await launchBrowser();
    ({ page, context } = await openPage(browser, server));
    // Something to undo, so that a refused undo would show.
    const res = await postAction(server, { action: 'select', ids: ['badge'] });
    assert.equal(res.status, 200, res.text);
    const set = await postAction(server, { action: 'set', source: 'InternetPropertiesDS', property: 'AnchorName', value: 'summit' });
    assert.equal(set.status, 200, set.text);
  });
  after(async () => {
    await context?.close().catch(() => {});
    await browser?.close().catch(() => {});
    await server?.stop();
  });
  afterEach(async (t) => { if (page) await afterTest(page, `safety-${testName(t)}`); });

  // Runs the requests and checks each answer's status and error line, and that the view is the
  // same after all of them.
  async function refused(cases) {
    const before = await getState(server);
    for (const c of cases) {
      const res = await request(server, c.req);
      // Where the interface leaves open whether a bad value is malformed (400) or refused (422), either is right.
      const allowed = [].concat(c.status);
      assert.ok(allowed.includes(res.status), `${c.name}: ${res.status} ${res.text}, expected ${allowed.join(' or ')}`);
      if (res.status >= 400) {
        assert.equal(typeof res.json?.error, 'string', `${c.name}: a JSON error: ${res.text}`);
        assert.ok(!res.json.error.includes('\n'), `${c.name}: one line`);
        assert.ok(res.json.error.length > 0, `${c.name}: says why`);
      }
    }
    assert.deepEqual(await getState(server), before);
  }

  const json = { 'Content-Type': 'application/json' };
  const post = (body, headers = {}) => ({ method: 'POST', path: server.at('api/action'), headers: { ...json, ...headers }, body });

  it('refuses requests without the token', async () => {
    const undo = JSON.stringify({ action: 'undo' });
    await refused([
      { name: 'state', req: { path: server.at('api/state') }, status: 403 },
      { name: 'page', req: { path: server.at('') }, status: 403 },
      { name: 'script', req: { path: server.at('app.js') }, status: 403 },
      { name: 'wrong token', req: { path: server.at('api/state'), headers: { Cookie: `opdock_token_${server.port}=0123456789abcdef` } }, status: 403 },
      { name: 'the token under the unnamed cookie', req: { path: server.at('api/state'), headers: { Cookie: `opdock_token=${server.token}` } }, status: 403 },
      { name: 'wrong token in the address', req: { path: '/?token=nottheone' }, status: 403 },
      { name: 'undo', req: post(undo, { Origin: server.origin }), status: 403 },
      { name: 'events', req: { path: server.at('api/events') }, status: 403 },
    ]);
  });

  it('the token in the address sets a strict cookie for the prefix alone and leads there', async () => {
    const res = await request(server, { path: `/?token=${server.token}` });
    assert.equal(res.status, 303);
    assert.match(res.headers.location, /^\/s\/[0-9a-f]{32}\/$/);
    assert.equal(res.headers.location, server.prefix);
    const name = `opdock_token_${server.port}=`;
    const cookie = [].concat(res.headers['set-cookie'] || []).find((c) => c.startsWith(name));
    assert.ok(cookie, `a token cookie: ${res.headers['set-cookie']}`);
    assert.equal(cookie.split(';')[0], server.cookie);
    assert.match(cookie, /;\s*HttpOnly/i);
    assert.match(cookie, /;\s*SameSite=Strict/i);
    const paths = cookie.split(';').map((a) => a.trim()).filter((a) => /^path=/i.test(a));
    assert.deepEqual(paths, [`Path=${server.prefix}`], cookie);
    // The browser keeps it for that path.
    const kept = (await context.cookies()).filter((c) => c.name.startsWith('opdock_token'));
    assert.deepEqual(kept.map((c) => [c.name, c.path]), [[`opdock_token_${server.port}`, server.prefix]]);
    // The page holds no copy the script could read.
    assert.equal(await page.evaluate(() => document.cookie.includes('opdock_token')), false);
  });

  it('the cookie opens nothing outside the prefix', async () => {
    const h = { Cookie: server.cookie, Origin: server.origin };
    const secret = server.prefix.slice(3, -1);
    const lastChanged = secret.slice(0, -1) + (secret.endsWith('0') ? '1' : '0');
    const undo = JSON.stringify({ action: 'undo' });
    const cases = [];
    for (const [where, place] of [
      ['the top', '/'],
      ['the prefix without its slash', server.prefix.slice(0, -1)],
      ['the secret missing', '/s/'],
      ['the secret with its last character changed', `/s/${lastChanged}/`],
      ['the secret one longer', `/s/${secret}0/`],
      ['the secret one shorter', `/s/${secret.slice(0, -1)}/`],
    ]) {
      cases.push(
        { name: `${where}: page`, req: { path: place, headers: h }, status: 403 },
        { name: `${where}: script`, req: { path: `${place}app.js`, headers: h }, status: 403 },
        { name: `${where}: state`, req: { path: `${place}api/state`, headers: h }, status: 403 },
        { name: `${where}: events`, req: { path: `${place}api/events`, headers: h }, status: 403 },
        { name: `${where}: undo`, req: { ...post(undo, h), path: `${place}api/action` }, status: 403 },
      );
    }
    await refused(cases);
  });

  it('refuses a foreign Host header', async () => {
    const cookie = { Cookie: server.cookie };
    const undo = JSON.stringify({ action: 'undo' });
    await refused([
      { name: 'another name', req: { path: server.at('api/state'), headers: cookie, host: `evil.example:${server.port}` }, status: 403 },
      { name: 'another port', req: { path: server.at('api/state'), headers: cookie, host: `127.0.0.1:${server.port + 1}` }, status: 403 },
      { name: 'no port', req: { path: server.at('api/state'), headers: cookie, host: '127.0.0.1' }, status: 403 },
      { name: 'rebinding name', req: { path: server.at(''), headers: cookie, host: `attacker.localhost.example:${server.port}` }, status: 403 },
      { name: 'action', req: { ...post(undo, { ...cookie, Origin: server.origin }), host: `evil.example:${server.port}` }, status: 403 },
      { name: 'token in the address', req: { path: `/?token=${server.token}`, host: `evil.example:${server.port}` }, status: 403 },
    ]);
    // The two names the server does answer to.
    for (const host of [`127.0.0.1:${server.port}`, `localhost:${server.port}`]) {
      const res = await request(server, { path: server.at('api/state?parts=undo'), headers: cookie, host });
      assert.equal(res.status, 200, `${host}: ${res.text}`);
    }
  });

  it('refuses an action from a foreign Origin', async () => {
    const cookie = { Cookie: server.cookie };
    const undo = JSON.stringify({ action: 'undo' });
    const select = JSON.stringify({ action: 'select', ids: ['shape'] });
    await refused([
      { name: 'another site', req: post(undo, { ...cookie, Origin: 'http://evil.example' }), status: 403 },
      { name: 'another port', req: post(select, { ...cookie, Origin: `http://127.0.0.1:${server.port + 1}` }), status: 403 },
      { name: 'https', req: post(select, { ...cookie, Origin: `https://127.0.0.1:${server.port}` }), status: 403 },
      { name: 'null origin', req: post(undo, { ...cookie, Origin: 'null' }), status: 403 },
    ]);
  });

  it('refuses bodies that are not one well-formed action', async () => {
    const h = { Cookie: server.cookie, Origin: server.origin };
    const big = JSON.stringify({ action: 'select', ids: Array.from({ length: 9000 }, (_, i) => `object-${i}`) });
    assert.ok(Buffer.byteLength(big) > 64 * 1024);
    await refused([
      { name: 'malformed', req: post('{"action": "undo"', h), status: 400 },
      { name: 'not an object', req: post('["undo"]', h), status: 400 },
      { name: 'empty', req: post('', h), status: 400 },
      { name: 'over 64 KB', req: post(big, h), status: 400 },
      { name: 'unknown action', req: post(JSON.stringify({ action: 'format-disk' }), h), status: 400 },
      { name: 'no action', req: post(JSON.stringify({ ids: ['shape'] }), h), status: 400 },
      { name: 'action not a string', req: post(JSON.stringify({ action: 7 }), h), status: 400 },
      { name: 'ids not an array', req: post(JSON.stringify({ action: 'select', ids: 'shape' }), h), status: 400 },
      { name: 'id not a string', req: post(JSON.stringify({ action: 'select', ids: [1] }), h), status: 400 },
      { name: 'all not true', req: post(JSON.stringify({ action: 'select', all: 'yes' }), h), status: 400 },
      { name: 'row as text', req: post(JSON.stringify({ action: 'click', row: '0' }), h), status: 400 },
      { name: 'unknown part', req: post(JSON.stringify({ action: 'click', row: 0, part: 'frame' }), h), status: [400, 422] },
      { name: 'place', req: post(JSON.stringify({ action: 'drag', rows: [0], to: 1, place: 'beside' }), h), status: [400, 422] },
      { name: 'value an object', req: post(JSON.stringify({ action: 'set', source: 'InternetPropertiesDS', property: 'AnchorName', value: { a: 1 } }), h), status: 400 },
      { name: 'unknown key', req: post(JSON.stringify({ action: 'key', key: 'F13' }), h), status: [400, 422] },
      { name: 'member too many', req: post(JSON.stringify({ action: 'undo', also: 'redo' }), h), status: 400 },
      { name: 'drawing as a path', req: post(JSON.stringify({ action: 'open', drawing: '/etc/passwd' }), h), status: 400 },
      { name: 'docker open as text', req: post(JSON.stringify({ action: 'docker', open: 'yes' }), h), status: 400 },
    ]);
  });

  it('answers 422 for an action the session refuses', async () => {
    const h = { Cookie: server.cookie, Origin: server.origin };
    await refused([
      { name: 'unknown object', req: post(JSON.stringify({ action: 'select', ids: ['no-such-object'] }), h), status: 422 },
      { name: 'no such drawing', req: post(JSON.stringify({ action: 'open', drawing: 5 }), h), status: [400, 422] },
    ]);
  });

  it('a state-changing request must be a JSON POST', async () => {
    const h = { Cookie: server.cookie, Origin: server.origin };
    const before = await getState(server);
    const plain = await request(server, { method: 'POST', path: server.at('api/action'), headers: { ...h, 'Content-Type': 'text/plain' }, body: JSON.stringify({ action: 'undo' }) });
    assert.ok([400, 403, 415].includes(plain.status), `text/plain: ${plain.status} ${plain.text}`);
    const form = await request(server, { method: 'POST', path: server.at('api/action'), headers: { ...h, 'Content-Type': 'application/x-www-form-urlencoded' }, body: 'action=undo' });
    assert.ok([400, 403, 415].includes(form.status), `form: ${form.status} ${form.text}`);
    const get = await request(server, { path: server.at('api/action?action=undo'), headers: h });
    assert.ok(get.status >= 400 && get.status < 500, `GET: ${get.status} ${get.text}`);
    assert.deepEqual(await getState(server), before);
  });

  it('after all of that the page still works', async () => {
    const res = await postAction(server, { action: 'undo' });
    assert.equal(res.status, 200, res.text);
    assert.equal(res.json.ok, true);
    assert.ok(Array.isArray(res.json.changed));
    await page.click('#objects li[data-id=shape]');
    await eventually(async () => assert.deepEqual(await dom.selectedObjects(page), ['shape']));
    assert.equal(await dom.status(page), '');
  });

  it('the page shows a refused action in its status bar and goes on', async () => {
    // The page only sends what the server takes; a refusal is made here by answering for it.
    await page.route('**/api/action', (route) => route.fulfill({
      status: 422, contentType: 'application/json', body: JSON.stringify({ error: 'unknown object id \'shape\'' }),
    }));
    await page.click('#objects li[data-id=box]');
    await eventually(async () => assert.match(await dom.status(page), /422 unknown object id 'shape'/));
    assert.equal(await page.getAttribute('#status', 'role'), 'alert');
    await screenshot(page, 'safety-status-bar');
    await page.unroute('**/api/action');
    // What the page shows is still the server's.
    await eventually(async () => assert.deepEqual(await dom.selectedObjects(page), ['shape']));
    await page.click('#objects li[data-id=box]');
    await eventually(async () => {
      assert.deepEqual(await dom.selectedObjects(page), ['box']);
      assert.equal(await dom.status(page), '');
    });
  });
});
