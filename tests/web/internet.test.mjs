// The internet section in the page: the bookmark name and alternative text edited in place, undone
// and redone, and the behaviour list switching what the section offers.
import { describe, it, before, after, afterEach } from 'node:test';
import assert from 'node:assert/strict';
import { fixture, getState, eventually, dom, screenshot, selectedIdsOf, launchBrowser, openPage, testName, afterTest } from './helpers.mjs';

// Selects one object and waits until the page shows the internet section the server has for it
// (the list marks the click at once, before the section is drawn anew).
async function selectOnly(f, id) {
  await f.page.click(`#objects li[data-id="${id}"]`);
  await eventually(async () => {
    const state = await getState(f.server, ['drawing', 'internet']);
    assert.deepEqual(selectedIdsOf(state), [id]);
    assert.deepEqual(await dom.selectedObjects(f.page), [id]);
    assert.equal(await f.page.isHidden('#internet-body'), !state.internet.open);
    if (state.internet.open) {
      assert.equal(await f.page.$eval('#bookmark-name', (e) => e.value), state.internet.bookmarkName);
      assert.equal(await f.page.$eval('#alt-text', (e) => e.value), state.internet.altText);
      assert.equal(await dom.currentBehaviour(f.page), state.internet.behaviours.find((b) => b.current)?.text ?? null);
    }
  });
}

const fieldValue = (f, sel) => f.page.$eval(sel, (e) => e.value);

describe('internet section', () => {
  let f;
  before(async () => { f = await fixture(); });
  after(async () => { await f?.close(); });
  afterEach(async (t) => { if (f) await afterTest(f.page, `internet-${testName(t)}`); });

  it('edits the bookmark name of badge, then undoes and redoes it', async () => {
    await selectOnly(f, 'badge');
    const before = (await getState(f.server, ['internet'])).internet;
    assert.equal(before.bookmarkNameEditable, true);
    await eventually(async () => assert.equal(await fieldValue(f, '#bookmark-name'), before.bookmarkName));
    assert.notEqual(before.bookmarkName, '', 'badge has a bookmark name of its own');

    const renamed = `${before.bookmarkName}-moved`;
    await f.page.fill('#bookmark-name', renamed);
    await f.page.press('#bookmark-name', 'Enter');
    await eventually(async () => {
      const state = await getState(f.server, ['internet', 'undo']);
      assert.equal(state.internet.bookmarkName, renamed);
      assert.equal(state.undo.canUndo, true);
      assert.equal(await f.page.isDisabled('#undo'), false);
      assert.equal(await f.page.textContent('#undo'), `Undo ${state.undo.undoText}`);
    });
    await screenshot(f.page, 'internet-bookmark-renamed');

    await f.page.click('#undo');
    await eventually(async () => {
      const state = await getState(f.server, ['internet', 'undo']);
      assert.equal(state.internet.bookmarkName, before.bookmarkName);
      assert.equal(await fieldValue(f, '#bookmark-name'), before.bookmarkName);
      assert.equal(state.undo.canRedo, true);
      assert.equal(await f.page.isDisabled('#redo'), false);
      assert.equal(await f.page.textContent('#redo'), `Redo ${state.undo.redoText}`);
    });
    await screenshot(f.page, 'internet-bookmark-undone');

    await f.page.click('#redo');
    await eventually(async () => {
      assert.equal((await getState(f.server, ['internet'])).internet.bookmarkName, renamed);
      assert.equal(await fieldValue(f, '#bookmark-name'), renamed);
    });
  });

  it('commits the alternative text when the field loses the focus', async () => {
    await selectOnly(f, 'button');
    const before = (await getState(f.server, ['internet'])).internet;
    await eventually(async () => assert.equal(await fieldValue(f, '#alt-text'), before.altText));
    const text = 'Go to the start page';
    await f.page.fill('#alt-text', text);
    // Nothing is sent while typing.
    assert.equal((await getState(f.server, ['internet'])).internet.altText, before.altText);
    await f.page.click('#object-count');
    await eventually(async () => {
      assert.equal((await getState(f.server, ['internet'])).internet.altText, text);
      assert.equal(await fieldValue(f, '#alt-text'), text);
    });
    await f.page.click('#undo');
    await eventually(async () => {
      assert.equal((await getState(f.server, ['internet'])).internet.altText, before.altText);
      assert.equal(await fieldValue(f, '#alt-text'), before.altText);
    });
  });

  it('Escape in the bookmark field drops what was typed', async () => {
    await selectOnly(f, 'badge');
    const before = (await getState(f.server, ['internet', 'undo']));
    await f.page.fill('#bookmark-name', 'never-sent');
    await f.page.press('#bookmark-name', 'Escape');
    assert.equal(await fieldValue(f, '#bookmark-name'), before.internet.bookmarkName);
    await f.page.click('#object-count');
    const after = await getState(f.server, ['internet', 'undo']);
    assert.deepEqual(after, before);
  });

  it('the bookmark field is enabled exactly when the section says it is editable', async () => {
    let checked = 0;
    for (const id of ['badge', 'backdrop', 'guide']) {
      await selectOnly(f, id);
      await eventually(async () => {
        const n = (await getState(f.server, ['internet'])).internet;
        assert.equal(await f.page.isHidden('#internet-body'), !n.open, id);
        if (!n.open) return;
        checked += 1;
        assert.equal(await f.page.isDisabled('#bookmark-name'), !n.bookmarkNameEditable, id);
        assert.equal(await fieldValue(f, '#bookmark-name'), n.bookmarkName, id);
        assert.equal(await f.page.getAttribute('#bookmark-name', 'placeholder'), n.bookmarkNameEmpty, id);
      });
    }
    assert.ok(checked > 0, 'the section was open for one of them');
  });

  it('switching the behaviour of button changes the panels the section offers', async () => {
    await selectOnly(f, 'button');
    const before = (await getState(f.server, ['internet'])).internet;
    const current = before.behaviours.find((b) => b.current);
    const bookmark = before.behaviours.find((b) => /bookmark/i.test(b.text));
    assert.ok(bookmark && !bookmark.current, 'button starts as a link');
    await eventually(async () => {
      assert.equal(await dom.currentBehaviour(f.page), current.text);
      assert.deepEqual(await dom.internetPanels(f.page), before.panels.map((p) => p.title));
    });
    // Every row has its icon from the server's image list, at the device's pixel ratio.
    await eventually(async () => {
      const icons = await f.page.$$eval('#behaviours img', (els) => els.map((e) => e.getAttribute('src')));
      assert.equal(icons.length, before.behaviours.length);
      for (const [i, src] of icons.entries()) {
        const q = new URL(src, f.server.origin).searchParams;
        assert.equal(q.get('source'), before.iconList.source);
        assert.equal(q.get('list'), before.iconList.list);
        assert.equal(q.get('key'), String(before.behaviours[i].icon));
        assert.equal(q.get('scale'), '1');
      }
    });
    await eventually(async () => {
      const ok = await f.page.$$eval('#behaviours img', (els) => els.every((e) => e.complete && e.naturalWidth > 0));
      assert.ok(ok, 'the icons load');
    });

    await f.page.click(`#behaviours label[data-text="${bookmark.text}"]`);
    await eventually(async () => {
      const after = (await getState(f.server, ['internet'])).internet;
      assert.equal(after.behaviours.find((b) => b.current).text, bookmark.text);
      assert.notDeepEqual(after.panels.map((p) => p.title), before.panels.map((p) => p.title));
      assert.equal(await dom.currentBehaviour(f.page), bookmark.text);
      assert.deepEqual(await dom.internetPanels(f.page), after.panels.map((p) => p.title));
    });
    await screenshot(f.page, 'internet-behaviour-bookmark');

    await f.page.click(`#behaviours label[data-text="${current.text}"]`);
    await eventually(async () => {
      const back = (await getState(f.server, ['internet'])).internet;
      assert.equal(back.behaviours.find((b) => b.current).text, current.text);
      assert.deepEqual(await dom.internetPanels(f.page), back.panels.map((p) => p.title));
    });
  });

  it('asks for icons drawn at the device pixel ratio', async () => {
    const browser = await launchBrowser();
    try {
      const { page, context } = await openPage(browser, f.server, { deviceScaleFactor: 2 });
      const scales = await page.$$eval('#behaviours img', (els) => els.map((e) => new URL(e.src).searchParams.get('scale')));
      assert.ok(scales.length > 0);
      assert.deepEqual(new Set(scales), new Set(['2']));
      // Drawn at twice the pixels, shown at the size of the 96 dpi drawing.
      await eventually(async () => {
        const sizes = await page.$$eval('#behaviours img', (els) => els.map((e) => [e.naturalWidth, e.width]));
        for (const [natural, shown] of sizes) {
          assert.ok(natural > 0);
          assert.equal(shown, Math.round(natural / 2));
        }
      });
      await screenshot(page, 'internet-icons-scale-2');
      await context.close();
    } finally {
      await browser.close();
    }
  });
});

