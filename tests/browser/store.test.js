// The store in the browser: the bot's win on level 1 raises the gold and is still there after a
// reload, a fresh profile starts clean, the Java side's texts are readable, and a browser that
// refuses storage is said so on screen once while the game plays on.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert');
const b = require('./browser.js');

let site;
before(async () => { site = await b.serve(b.PAGE_DIR); });
after(() => site.server.close());

test('the bot wins level 1, the gold rises, a reload keeps it and a fresh profile starts clean', async () => {
  const run = await b.launch();
  try {
    await run.page.goto(site.url + '?level=1&autoplay=1&skill=expert&seed=1&speed=8');
    const playing = await b.waitFor(run.page, b.onScreen('PlayScene'), 40, 'level 1 in play');
    const won = await b.waitFor(run.page, b.onScreen('GameSuccessLayer'), 120, "level 1's success dialog");
    await b.waitFrames(run.page, 60);  // the dialog pays out
    const paid = await b.state(run.page);
    assert.ok(paid.gold > playing.gold, `gold ${playing.gold} -> ${paid.gold}`);
    assert.ok(paid.level1Stars >= 1, 'level 1 has its stars');
    assert.ok(won.frame > playing.frame);

    // What the game told the Java side: the level's start and its win among them.
    const events = await run.page.evaluate(() => quorvel.events());
    assert.ok(events.some((e) => e.direction === 'out'), 'texts to the Java side are kept');
    assert.ok(events.every((e) => Number.isInteger(e.frame) && typeof e.message === 'object'));

    // Every commit is on its way to IndexedDB at once: the copies have been made.
    await run.page.waitForFunction(() => quorvel.saves() > 0, null, { timeout: 5000 });

    await run.page.goto(site.url);
    const again = await b.waitFor(run.page, b.onScreen('MenuScene'), 30, 'the menu after the reload');
    assert.strictEqual(again.gold, paid.gold, 'the gold is kept');
    assert.strictEqual(again.level1Stars, paid.level1Stars, "level 1's stars are kept");
  } finally {
    await run.context.close();
  }

  const fresh = await b.launch();
  try {
    await fresh.page.goto(site.url);
    const s = await b.waitFor(fresh.page, b.onScreen('MenuScene'), 30, 'the menu in a fresh profile');
    assert.strictEqual(s.gold, 0);
    assert.strictEqual(s.level1Stars, 0);
    assert.strictEqual(s.locknum, 0);
  } finally {
    await fresh.context.close();
  }
});

test('closing the page right after a change loses nothing', async () => {
  const run = await b.launch();
  try {
    await run.page.goto(site.url + '?level=1&autoplay=1&seed=2&speed=8');
    await b.waitFor(run.page, b.onScreen('GameSuccessLayer'), 160, "level 1's success dialog");
    await b.waitFrames(run.page, 60);
    const paid = await b.state(run.page);
    await run.page.close({ runBeforeUnload: true });  // the page goes, its store's copy under way
    const page = await run.context.newPage();
    await page.goto(site.url);
    const again = await b.waitFor(page, b.onScreen('MenuScene'), 30, 'the menu in a new page');
    assert.strictEqual(again.gold, paid.gold);
  } finally {
    await run.context.close();
  }
});

test('a browser that refuses storage says so once on screen, and the game plays on', async () => {
  const run = await b.launch();
  try {
    await run.context.addInitScript(() => {
      Object.defineProperty(window, 'indexedDB', { value: { open() { throw new Error('storage refused'); } } });
    });
    await run.page.goto(site.url);
    await b.waitFor(run.page, b.onScreen('MenuScene'), 30, 'the menu without storage');
    const notice = run.page.locator('#notice');
    assert.ok(await notice.isVisible(), 'the notice shows');
    assert.match(await notice.textContent(), /does not keep your progress/);
    const troubles = run.log.filter((l) => l.includes('the store is not persisted'));
    assert.ok(troubles.length >= 1);
    await b.waitFrames(run.page, 90);
    const play = await b.where(run.page, 'Panel_1/Button_1');
    await run.page.mouse.click(play.x, play.y);
    await b.waitFor(run.page, b.onScreen('LevelScene'), 20, 'the map without storage');
  } finally {
    await run.context.close();
  }
});

test('a store that fills up while playing says so once on screen, and the game plays on', async () => {
  const run = await b.launch();
  try {
    await run.page.goto(site.url);
    await b.waitFor(run.page, b.onScreen('MenuScene'), 30, 'the menu');
    await b.waitFrames(run.page, 90);
    // From now on the browser refuses every write to IndexedDB, as a full disk does.
    await run.page.evaluate(() => {
      IDBObjectStore.prototype.put = function () { throw new DOMException('the disk is full', 'QuotaExceededError'); };
    });
    const notice = run.page.locator('#notice');
    assert.ok(!(await notice.isVisible()));
    // Two changes the menu saves at once: sound off, and on again.
    for (let i = 0; i < 2; ++i) {
      const sound = await b.where(run.page, 'Button_2_Copy_1');
      await run.page.mouse.click(sound.x, sound.y);
      await b.waitFrames(run.page, 20);
    }
    await notice.waitFor({ state: 'visible', timeout: 10000 });
    assert.match(await notice.textContent(), /does not keep your progress \(cannot save to IndexedDB/);
    assert.strictEqual(run.log.filter((l) => l.includes('the store is not persisted')).length >= 1, true);
    const play = await b.where(run.page, 'Panel_1/Button_1');
    await run.page.mouse.click(play.x, play.y);
    await b.waitFor(run.page, b.onScreen('LevelScene'), 20, 'the map with a full store');
  } finally {
    await run.context.close();
  }
});
