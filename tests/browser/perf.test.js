// Measures (asserts nothing about speed): one frame of level play at 200 balls in the browser,
// the native frame benchmark's level and chain stepped and drawn through WebGL
// (build-web/page-bench/). The figures go to docs/performance.md.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert');
const path = require('path');
const b = require('./browser.js');

test('one frame of level play at 200 balls in the browser (measured)', async () => {
  const site = await b.serve(path.join(path.dirname(b.PAGE_DIR), 'page-bench'));
  const run = await b.launch();
  try {
    await run.page.goto(site.url + '?balls=200');
    await run.page.waitForFunction(() => window.Module && Module.quorvelBench, null, { timeout: 120000, polling: 250 });
    const result = await run.page.evaluate(() => Module.quorvelBench);
    assert.ok(!result.error, result.error);
    assert.strictEqual(result.balls, 200);
    b.noteFigure('frame_at_200_balls', result);
  } finally {
    await run.context.close();
    site.server.close();
  }
});
