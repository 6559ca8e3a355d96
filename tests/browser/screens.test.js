// The page draws what the native program draws: the menu, the map and level 1, each at the same
// frame with the same seed, against the native headless screenshot. WebGL and SDL's software
// renderer filter and round differently (edges land up to a pixel apart), so the pictures are
// compared in blocks of 4 x 4 pixels: a mean difference of at most 3 (of 255) per channel, and at
// most 1 % of blocks differing by more than 32 in some channel. Level 1 is allowed 5 and 3 %:
// SDL's software renderer draws a picture turned exactly a quarter turn mirrored (its balls on
// the straight top row: same pixels, shine and marks differ from the page's), some 2 % of blocks.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert');
const os = require('os');
const path = require('path');
const b = require('./browser.js');


let site;
before(async () => { site = await b.serve(b.PAGE_DIR); });
after(() => site.server.close());

const SCREENS = [
  { name: 'menu', mean: 3, farShare: 0.01, query: 'scene=menu&frames=300&seed=1', native: ['--scene', 'menu', '--frames', '300', '--seed', '1'] },
  { name: 'map', mean: 3, farShare: 0.01, query: 'scene=map&frames=300&seed=1', native: ['--scene', 'map', '--frames', '300', '--seed', '1'] },
  { name: 'level 1', mean: 5, farShare: 0.03, query: 'level=1&frames=900&seed=1', native: ['--level', '1', '--frames', '900', '--seed', '1'] },
];

for (const screen of SCREENS) {
  test(`the ${screen.name} matches the native screenshot`, async () => {
    const png = b.nativeScreenshot([...screen.native, '--window', '540x960'],
      path.join(os.tmpdir(), `quorvel-native-${screen.name.replace(' ', '')}-${process.pid}.png`));
    const run = await b.launch({ width: 540, height: 960 });
    try {
      await run.page.goto(`${site.url}?${screen.query}`);
      await b.waitFor(run.page, (s) => s.finished, 60, `the run's last frame`);
      const diff = await b.compareCanvas(run.page, png);
      if (process.env.QUORVEL_KEEP_SHOTS)
        await run.page.locator('#canvas').screenshot({ path: path.join(process.env.QUORVEL_KEEP_SHOTS, `page-${screen.name.replace(' ', '')}.png`) });
      b.noteFigure(`screenshot_${screen.name.replace(' ', '_')}`, diff);
      assert.ok(!diff.sizeMismatch, `sizes differ: ${diff.sizeMismatch}`);
      assert.ok(diff.blockMeanDifference <= screen.mean, `mean difference ${diff.blockMeanDifference}`);
      assert.ok(diff.farBlockShare <= screen.farShare, `share of far blocks ${diff.farBlockShare}`);
    } finally {
      await run.context.close();
    }
  });
}
