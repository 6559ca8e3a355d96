// The page's life: hidden during play, the game stops (as a phone's app in the background) and
// goes on when shown; after one visit the service worker keeps the game, so with the network
// cut it starts again. Also measures the first five seconds of level 1 (no decoding stalls).
'use strict';
const { test } = require('node:test');
const assert = require('node:assert');
const b = require('./browser.js');

// The page is told it is hidden or shown as a browser tells it (a tab switched, a phone's
// screen off): document.hidden and a visibilitychange event.
async function setHidden(page, hidden) {
  await page.evaluate((h) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

test('a page hidden during play pauses it; shown again, play goes on', async () => {
  const site = await b.serve(b.PAGE_DIR);
  const run = await b.launch();
  try {
    await run.page.goto(site.url + '?level=1&seed=1');
    await b.waitFor(run.page, b.onScreen('PlayScene'), 40, 'level 1 in play');
    // Five seconds of play: the longest frame in them is the page's worst stall.
    await b.waitFor(run.page, () => true, 1, 'a frame');
    await run.page.waitForFunction(() => quorvel.stats().level_frames_timed >= 300, null, { timeout: 30000 });
    const timed = await run.page.evaluate(() => quorvel.stats());
    b.noteFigure('level1_first_5s_longest_frame_ms', Number(timed.level_longest_frame_ms.toFixed(2)));
    b.noteFigure('page_frames_start_to_level1', timed.stats);

    await setHidden(run.page, true);
    await run.page.waitForTimeout(300);
    const hidden = await b.state(run.page);
    assert.strictEqual(hidden.hidden, true);
    assert.strictEqual(hidden.animating, false, 'the game stops');
    await run.page.waitForTimeout(1000);
    const later = await b.state(run.page);
    assert.strictEqual(later.gameFrames, hidden.gameFrames, 'no frame is stepped while hidden');

    await setHidden(run.page, false);
    const shown = await b.waitFrames(run.page, 30, 20);
    assert.strictEqual(shown.animating, true);
    assert.ok(b.onScreen('PlayScene')(shown));
  } finally {
    await run.context.close();
    site.server.close();
  }
});

test('after one visit the game starts again with the network cut, from the service worker', async () => {
  const site = await b.serve(b.PAGE_DIR);
  const run = await b.launch();
  try {
    await run.page.goto(site.url);
    await b.waitFor(run.page, b.onScreen('MenuScene'), 30, 'the menu on the first visit');
    // The worker has kept every file of the game once its cache holds them all.
    await run.page.waitForFunction(async () => {
      await navigator.serviceWorker.ready;
      const names = (await caches.keys()).filter((n) => n.startsWith('quorvel-'));
      if (names.length !== 1) return false;
      const kept = await (await caches.open(names[0])).keys();
      return kept.length >= 10;
    }, null, { timeout: 30000, polling: 250 });
    const served = site.requests.get('/game.data');

    // The network goes: the server stops and the browser is offline.
    await new Promise((resolve) => { site.server.close(resolve); site.server.closeAllConnections(); });
    await run.context.setOffline(true);
    await run.page.reload();
    const s = await b.waitFor(run.page, b.onScreen('MenuScene'), 30, 'the menu with the network cut');
    assert.ok(s.frame > 0);
    assert.strictEqual(site.requests.get('/game.data'), served, 'nothing more came from the server');
  } finally {
    await run.context.close();
    site.server.close();
  }
});

test('the page is an installable web app: a manifest with the icon at its sizes, portrait', async () => {
  const site = await b.serve(b.PAGE_DIR);
  const run = await b.launch();
  try {
    await run.page.goto(site.url);
    const manifest = await run.page.evaluate(async () => {
      const link = document.querySelector('link[rel="manifest"]');
      const m = await (await fetch(link.href)).json();
      m.iconSizes = [];
      for (const icon of m.icons) {
        const img = new Image();
        img.src = new URL(icon.src, link.href).href;
        await img.decode();
        m.iconSizes.push([icon.sizes, `${img.naturalWidth}x${img.naturalHeight}`]);
      }
      return m;
    });
    assert.strictEqual(manifest.orientation, 'portrait');
    assert.strictEqual(manifest.name, 'Quorvel');
    assert.ok(['fullscreen', 'standalone'].includes(manifest.display));
    for (const [said, real] of manifest.iconSizes) assert.strictEqual(real, said);
    assert.ok(manifest.iconSizes.some(([s]) => s === '192x192') && manifest.iconSizes.some(([s]) => s === '512x512'));
  } finally {
    await run.context.close();
    site.server.close();
  }
});
