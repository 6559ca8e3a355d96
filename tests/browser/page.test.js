// The page as a player meets it: it starts on the menu, Play reaches the map, the back key (Escape
// and the browser's back gesture) leaves the map, and the game keeps its phone shape at a
// phone's size (touch) and at a wide desktop size (mouse, black bars).
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert');
const b = require('./browser.js');

let site;
before(async () => { site = await b.serve(b.PAGE_DIR); });
after(() => site.server.close());

// Opens the page, waits for the menu and taps Play as a player would; returns the browser.
async function menuToMap({ width, height, mobile }) {
  const run = await b.launch({ width, height, mobile });
  await run.page.goto(site.url);
  await b.waitFor(run.page, b.onScreen('MenuScene'), 30, 'the menu');
  await b.waitFrames(run.page, 90);  // the menu's buttons come in with its timeline
  const play = await b.where(run.page, 'Panel_1/Button_1');
  if (mobile) await run.page.touchscreen.tap(play.x, play.y);
  else await run.page.mouse.click(play.x, play.y);
  await b.waitFor(run.page, b.onScreen('LevelScene'), 20, 'the map after Play');
  return run;
}

// Back keys until the menu shows (the map may first show the day's calendar, which a back key closes).
async function backToMenu(page, pressBack) {
  for (let i = 0; i < 4; ++i) {
    await b.waitFrames(page, 75);  // a fade, or a dialog coming in
    const s = await b.state(page);
    if (b.onScreen('MenuScene')(s)) return s;
    await pressBack();
  }
  return b.waitFor(page, b.onScreen('MenuScene'), 5, 'the menu after the back key');
}

test('the page starts on the menu and Play reaches the map', async () => {
  const run = await menuToMap({ width: 540, height: 960 });
  try {
    const timing = await run.page.evaluate(() => {
      const mark = (name) => (performance.getEntriesByName(name)[0] || {}).startTime;
      return { firstFrameMs: mark('quorvel-first-frame'), menuMs: mark('quorvel-menu') };
    });
    assert.ok(timing.menuMs > 0, 'the page marks the menu');
    b.noteFigure('page_start_to_first_frame_ms', Math.round(timing.firstFrameMs));
    b.noteFigure('page_start_to_menu_ms', Math.round(timing.menuMs));
    const s = await b.state(run.page);
    assert.deepStrictEqual(s.area, [0, 0, 540, 960], 'a 540 x 960 page is used whole');
    // The click was the player's first gesture: the sounds are decoded by the browser from then
    // on, and the map's music plays.
    await run.page.waitForFunction(() => {
      const a = Module.quorvelAudio;
      return a.ctx && a.sounds.filter((sound) => sound && sound.buffer).length >= 10 && a.music;
    }, null, { timeout: 20000 });
    assert.ok(!run.log.some((l) => l.startsWith('pageerror')), run.log.filter((l) => l.startsWith('pageerror')).join('\n'));
  } finally {
    await run.context.close();
  }
});

test('Escape and the browser back gesture are the back key: the map goes back to the menu', async () => {
  const run = await menuToMap({ width: 540, height: 960 });
  try {
    await backToMenu(run.page, () => run.page.keyboard.press('Escape'));
    await b.waitFrames(run.page, 90);
    const play = await b.where(run.page, 'Panel_1/Button_1');
    await run.page.mouse.click(play.x, play.y);
    await b.waitFor(run.page, b.onScreen('LevelScene'), 20, 'the map again');
    await backToMenu(run.page, () => run.page.evaluate(() => history.back()));
  } finally {
    await run.context.close();
  }
});

test('at a phone size (390 x 844, touch) the game fills the page and taps reach it', async () => {
  const run = await menuToMap({ width: 390, height: 844, mobile: true });
  try {
    const s = await b.state(run.page);
    assert.deepStrictEqual(s.canvas, [390, 844]);
    assert.deepStrictEqual(s.area, [0, 0, 390, 844], 'a tall phone shape is used whole');
  } finally {
    await run.context.close();
  }
});

test('at a wide desktop size (1600 x 900) the game stands upright between black bars', async () => {
  const run = await menuToMap({ width: 1600, height: 900 });
  try {
    const s = await b.state(run.page);
    // The widest shape the screens take is 3:4: 675 x 900, centred.
    assert.deepStrictEqual(s.area, [462, 0, 675, 900]);
    const bars = await run.page.evaluate(() => {
      const c = document.createElement('canvas');
      c.width = 1600; c.height = 900;
      const g = c.getContext('2d');
      g.drawImage(document.getElementById('canvas'), 0, 0);
      const left = g.getImageData(100, 450, 1, 1).data, right = g.getImageData(1500, 450, 1, 1).data;
      return [left[0] + left[1] + left[2], right[0] + right[1] + right[2]];
    });
    assert.deepStrictEqual(bars, [0, 0], 'the bars are black');
    // A click on a bar is no touch: the map stays.
    await run.page.mouse.click(100, 450);
    await b.waitFrames(run.page, 30);
    assert.ok(b.onScreen('LevelScene')(await b.state(run.page)));
  } finally {
    await run.context.close();
  }
});

test('a bad URL parameter is refused on screen in one line, and the back key on the menu closes the game', async () => {
  const run = await b.launch();
  try {
    await run.page.goto(site.url + '?level=99');
    const notice = run.page.locator('#notice');
    await notice.waitFor({ state: 'visible', timeout: 30000 });
    assert.match(await notice.textContent(), /^Quorvel cannot start: .*--level/);

    await run.page.goto(site.url);
    await b.waitFor(run.page, b.onScreen('MenuScene'), 30, 'the menu');
    await b.waitFrames(run.page, 90);
    await run.page.keyboard.press('Escape');
    await b.waitFor(run.page, (s) => s.finished, 10, 'the game to close');
    await notice.waitFor({ state: 'visible', timeout: 5000 });
    assert.match(await notice.textContent(), /has closed/);
  } finally {
    await run.context.close();
  }
});

test('resizing the page keeps the shape the game started in, and F11 asks for full screen', async () => {
  const run = await menuToMap({ width: 540, height: 960 });
  try {
    await run.page.setViewportSize({ width: 1080, height: 960 });
    const wider = await b.waitFor(run.page, (s) => s.canvas[0] === 1080, 10, 'the wider page');
    assert.deepStrictEqual(wider.area, [270, 0, 540, 960], 'the same 9:16 area, centred');
    await run.page.setViewportSize({ width: 270, height: 960 });
    const narrower = await b.waitFor(run.page, (s) => s.canvas[0] === 270, 10, 'the narrower page');
    assert.deepStrictEqual(narrower.area, [0, 240, 270, 480], 'the same shape, bars above and below');
    // The screen is not built again: the map stays as it was, only drawn smaller.
    await b.waitFrames(run.page, 10);
    assert.ok(b.onScreen('LevelScene')(await b.state(run.page)));

    await run.page.keyboard.press('F11');
    await run.page.waitForFunction(() => document.fullscreenElement !== null, null, { timeout: 5000 });
    await run.page.keyboard.press('F11');
    await run.page.waitForFunction(() => document.fullscreenElement === null, null, { timeout: 5000 });
  } finally {
    await run.context.close();
  }
});
