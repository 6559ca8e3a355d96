// tests/browser/browser.js -- what the browser tests share: Debian's Chromium driven headless by
// playwright-core (never a downloaded browser), a fresh profile per launch, the page served
// from build-web/page/, and ways to wait for the game and read its canvas.
'use strict';
const { chromium } = require('playwright-core');
const { execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { serve } = require('../../web/page/serve.js');

const ROOT = path.resolve(__dirname, '../..');
const PAGE_DIR = process.env.QUORVEL_PAGE_DIR || path.join(ROOT, 'build-web/page');
const NATIVE = process.env.QUORVEL_NATIVE || path.join(ROOT, 'build/quorvel');

// Chromium: QUORVEL_CHROMIUM, else `chromium` on PATH.
function chromiumPath() {
  if (process.env.QUORVEL_CHROMIUM) return process.env.QUORVEL_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    const candidate = path.join(dir, 'chromium');
    if (fs.existsSync(candidate)) return candidate;
  }
  throw new Error('no chromium on PATH (apt-get install chromium) and QUORVEL_CHROMIUM is not set');
}

const FLAGS = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync'];

// A browser with a profile of its own (a new folder unless one is given, to reopen it).
async function launch({ width = 540, height = 960, profile, mobile = false } = {}) {
  const userDataDir = profile || fs.mkdtempSync(path.join(os.tmpdir(), 'quorvel-profile-'));
  const context = await chromium.launchPersistentContext(userDataDir, {
    executablePath: chromiumPath(),
    headless: true,
    args: FLAGS,
    // The sandbox needs an unprivileged user; as root Chromium runs only without it.
    chromiumSandbox: process.getuid() !== 0,
    viewport: { width, height },
    deviceScaleFactor: 1,
    isMobile: mobile,
    hasTouch: mobile,
  });
  const page = context.pages()[0] || (await context.newPage());
  const log = [];
  page.on('console', (m) => log.push(m.text()));
  page.on('pageerror', (e) => log.push('pageerror: ' + e.message));
  return { context, page, log, userDataDir };
}

async function state(page) {
  return page.evaluate(() => (window.Module && Module._quorvel_state ? quorvel.state() : null));
}

// Waits (up to `seconds`) until the game's state passes `test`; the last state on failure.
async function waitFor(page, test, seconds, what) {
  const end = Date.now() + seconds * 1000;
  let last = null;
  while (Date.now() < end) {
    last = await state(page).catch(() => null);
    if (last && test(last)) return last;
    await page.waitForTimeout(100);
  }
  throw new Error(`timed out after ${seconds} s waiting for ${what}; last state ${JSON.stringify(last)}`);
}

// Waits until the game has stepped `frames` more frames (a loaded machine steps them slower
// than real time; waiting by the game's own count keeps the tests steady).
async function waitFrames(page, frames, seconds = 60) {
  const start = (await state(page)).gameFrames;
  return waitFor(page, (s) => s.gameFrames >= start + frames, seconds, `${frames} frames`);
}

const onScreen = (name) => (s) => typeof s.screen === 'string' && s.screen.split(',').includes(name);

// Where a widget is drawn, in page pixels; throws when it is not on screen.
async function where(page, widgetPath) {
  const at = await page.evaluate((p) => quorvel.where(p), widgetPath);
  if (at.x === undefined) throw new Error(`${widgetPath} is not on screen`);
  return at;
}

// The native program's headless screenshot of the same run, as a PNG file.
function nativeScreenshot(args, file) {
  execFileSync(NATIVE, ['--headless', '--quiet', '--store', path.join(os.tmpdir(), `quorvel-native-${process.pid}-${Date.now()}.sqlite`),
    ...args, '--screenshot', file]);
  return file;
}

// Compares the canvas with a PNG inside the page (the browser decodes both). Two views: pixel
// by pixel (the mean absolute difference per channel, 0..255), and in blocks of 4 x 4 pixels
// averaged, which forgives edges drawn a pixel apart by two rasterisers but not a missing,
// moved or recoloured piece: the blocks' mean difference and the share of blocks any channel of
// which differs by more than `far`.
async function compareCanvas(page, pngFile, far = 32) {
  const png = fs.readFileSync(pngFile).toString('base64');
  return page.evaluate(async ({ png, far }) => {
    const canvas = document.getElementById('canvas');
    const img = new Image();
    img.src = 'data:image/png;base64,' + png;
    await img.decode();
    const w = canvas.width, h = canvas.height;
    if (img.width !== w || img.height !== h) return { sizeMismatch: [img.width, img.height, w, h] };
    const read = (source) => {
      const c = document.createElement('canvas');
      c.width = w;
      c.height = h;
      const g = c.getContext('2d');
      g.drawImage(source, 0, 0);
      return g.getImageData(0, 0, w, h).data;
    };
    const a = read(canvas), b = read(img);
    let pixelSum = 0;
    for (let i = 0; i < a.length; i += 4)
      for (let k = 0; k < 3; ++k) pixelSum += Math.abs(a[i + k] - b[i + k]);
    const B = 4, bw = Math.floor(w / B), bh = Math.floor(h / B);
    let blockSum = 0, farBlocks = 0;
    for (let by = 0; by < bh; ++by)
      for (let bx = 0; bx < bw; ++bx) {
        let most = 0;
        for (let k = 0; k < 3; ++k) {
          let sa = 0, sb = 0;
          for (let y = by * B; y < by * B + B; ++y)
            for (let x = bx * B; x < bx * B + B; ++x) {
              sa += a[(y * w + x) * 4 + k];
              sb += b[(y * w + x) * 4 + k];
            }
          const d = Math.abs(sa - sb) / (B * B);
          blockSum += d;
          if (d > most) most = d;
        }
        if (most > far) ++farBlocks;
      }
    return { pixelMeanDifference: pixelSum / (w * h * 3), blockMeanDifference: blockSum / (bw * bh * 3),
             farBlockShare: farBlocks / (bw * bh) };
  }, { png, far });
}

// The figures the tests measure, one JSON file each in a folder, for docs/performance.md.
const FIGURES_DIR = process.env.QUORVEL_BROWSER_FIGURES || path.join(ROOT, 'build-web/browser-figures');
function noteFigure(name, value) {
  fs.mkdirSync(FIGURES_DIR, { recursive: true });
  fs.writeFileSync(path.join(FIGURES_DIR, name + '.json'), JSON.stringify(value) + '\n');
  console.log(`figure: ${name} = ${JSON.stringify(value)}`);
}

module.exports = { launch, state, waitFor, waitFrames, onScreen, where, serve, PAGE_DIR, nativeScreenshot, compareCanvas, noteFigure };
