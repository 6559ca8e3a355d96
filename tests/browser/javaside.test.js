// The Java side's stand-in in the page answers as the URL says: purchases approved or declined,
// a logged-in Facebook user; every text both ways is in quorvel.events().
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert');
const b = require('./browser.js');

let site;
before(async () => { site = await b.serve(b.PAGE_DIR); });
after(() => site.server.close());

// Opens the shop, buys the first pack with a click, and returns the gold before and after.
async function buyFirstPack(query) {
  const run = await b.launch();
  try {
    await run.page.goto(site.url + '?scene=shop&' + query);
    await b.waitFor(run.page, (s) => typeof s.over === 'string' && s.over.split(',').includes('ShopLayer'), 30, 'the shop');
    await b.waitFrames(run.page, 90);
    // A new player's day-one calendar opens over the map and the shop with its prize shown:
    // a tap takes the prize away, the calendar's close button closes it.
    for (let i = 0; i < 6 && (await b.state(run.page)).over.split(',').includes('RewardLayer'); ++i) {
      await run.page.mouse.click(270, 480);
      await b.waitFrames(run.page, 60);
      const close = await b.where(run.page, 'RewardLayer:Button_2');
      await run.page.mouse.click(close.x, close.y);
      await b.waitFrames(run.page, 30);
    }
    assert.ok(!(await b.state(run.page)).over.split(',').includes('RewardLayer'), 'the calendar is closed');
    const before = await b.state(run.page);
    const pack = await b.where(run.page, 'ShopLayer:Panel_1/Button_3');
    await run.page.mouse.click(pack.x, pack.y);
    await b.waitFrames(run.page, 90);  // the answer comes 0.5 s later
    const after = await b.state(run.page);
    const events = await run.page.evaluate(() => quorvel.events());
    return { before: before.gold, after: after.gold, events };
  } finally {
    await run.context.close();
  }
}

test('purchases=approve pays the pack, purchases=decline does not, and both are in the events', async () => {
  const approved = await buyFirstPack('purchases=approve');
  assert.ok(approved.after > approved.before, `approved: ${approved.before} -> ${approved.after}`);
  const declined = await buyFirstPack('purchases=decline');
  assert.strictEqual(declined.after, declined.before);
  for (const run of [approved, declined]) {
    assert.ok(run.events.some((e) => e.direction === 'out' && JSON.stringify(e.message).includes('buyGoods')));
    const answer = run.events.find((e) => e.direction === 'in' && e.message.calling_method_name === 'BuyCallBack');
    assert.ok(answer, 'the answer is recorded');
  }
});

test('the shop asks for the packs\' prices and the page answers them', async () => {
  const run = await b.launch();
  try {
    await run.page.goto(site.url + '?scene=shop');
    await b.waitFor(run.page, (s) => typeof s.over === 'string' && s.over.split(',').includes('ShopLayer'), 30, 'the shop');
    await run.page.waitForFunction(() => quorvel.events().some((e) => e.direction === 'in' &&
      e.message.calling_method_name === 'PriceCallBack'), null, { timeout: 20000 });
    const events = await run.page.evaluate(() => quorvel.events());
    assert.ok(events.some((e) => e.direction === 'out' && JSON.stringify(e.message).includes('getPrices')));
    const prices = events.find((e) => e.message.calling_method_name === 'PriceCallBack').message
      .calling_method_params.priceCallBack;
    assert.deepStrictEqual(prices.map((p) => p.sku), [1, 2, 3, 4]);
    for (const p of prices) assert.match(p.price, /^\$\d+\.\d\d$/);
  } finally {
    await run.context.close();
  }
});

test('fb-user=ID:NAME reports a logged-in Facebook user to the screen', async () => {
  const run = await b.launch();
  try {
    await run.page.goto(site.url + '?scene=map&fb-user=4242:Ann');
    await b.waitFor(run.page, b.onScreen('LevelScene'), 30, 'the map');
    await run.page.waitForFunction(() => quorvel.events().some((e) => e.direction === 'in' &&
      e.message.calling_method_name === 'FbUserCallBack'), null, { timeout: 20000 });
    const user = (await run.page.evaluate(() => quorvel.events()))
      .find((e) => e.message.calling_method_name === 'FbUserCallBack');
    assert.match(JSON.stringify(user.message), /4242/);
    assert.match(JSON.stringify(user.message), /Ann/);
  } finally {
    await run.context.close();
  }
});
