// Plays the web build in headless Chromium as a phone would: waits for the main menu, taps Start, flies
// with the on-screen joystick while holding FIRE, and checks that the page logged no error, the score rose
// and neither the menu nor the level is a blank picture. Run by scripts/web-test, which serves the page.
//
//   node web/browser-test.js URL OUT_DIR
'use strict';
const fs = require('fs');
const path = require('path');
const puppeteer = require('puppeteer-core');

const url = process.argv[2];
const outDir = process.argv[3];
const width = 412, height = 915;
// Chromium's notice that a synthetic touch could not be cancelled while it was scrolling: a remark on the
// test's injected input, not an error of the page.
const isInputIntervention = (text) => text.startsWith('Ignored attempt to cancel a touch');
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function main() {
  fs.mkdirSync(outDir, { recursive: true });
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-dev-shm-usage', '--enable-unsafe-swiftshader', '--use-angle=swiftshader',
           '--autoplay-policy=no-user-gesture-required', `--window-size=${width},${height}`],
  });
  const failures = [];
  const errors = [];
  try {
    const page = await browser.newPage();
    await page.emulate({
      viewport: { width, height, deviceScaleFactor: 1, isMobile: true, hasTouch: true },
      userAgent: 'Mozilla/5.0 (Linux; Android 14; Pixel 8) AppleWebKit/537.36 (KHTML, like Gecko) ' +
                 'Chrome/156.0 Mobile Safari/537.36',
    });
    page.on('console', (m) => { if (process.env.ORVANE_WEB_VERBOSE) console.log('[page] ' + m.text()); if (m.type() === 'error' && !isInputIntervention(m.text())) errors.push('console: ' + m.text()); });
    page.on('pageerror', (e) => errors.push('page: ' + e.message));
    page.on('requestfailed', (r) => errors.push('request: ' + r.url() + ' ' + (r.failure() || {}).errorText));

    const state = () => page.evaluate(() => {
      if (typeof Module === 'undefined' || !Module.ccall || !Module.calledRun) return null;
      return JSON.parse(Module.ccall('orvane_state', 'string', [], []));
    });
    // An interface element's centre in page pixels, or null while it is not on the screen.
    const centreOf = (objectPath) => page.evaluate((p) => {
      const r = JSON.parse(Module.ccall('orvane_screen_rect', 'string', ['string'], [p]));
      if (!r) return null;
      const c = Module.canvas, sx = c.clientWidth / c.width, sy = c.clientHeight / c.height;
      const b = c.getBoundingClientRect();
      return { x: b.left + (r.x + r.width / 2) * sx, y: b.top + (c.height - (r.y + r.height / 2)) * sy };
    }, objectPath);
    const waitFor = async (what, test, seconds) => {
      const end = Date.now() + seconds * 1000;
      for (;;) {
        const s = await state().catch(() => null);
        if (s && test(s)) return s;
        if (Date.now() > end) throw new Error('timed out waiting for ' + what + ' (state: ' + JSON.stringify(s && {
          scene: s.scene, frames: s.frames }) + ')');
        await sleep(100);
      }
    };
    // A picture is blank when nearly all of it is one colour.
    const blankness = async (file) => {
      const data = fs.readFileSync(file).toString('base64');
      return page.evaluate(async (b64) => {
        const img = new Image();
        img.src = 'data:image/png;base64,' + b64;
        await img.decode();
        const c = document.createElement('canvas');
        c.width = img.width; c.height = img.height;
        const g = c.getContext('2d');
        g.drawImage(img, 0, 0);
        const px = g.getImageData(0, 0, c.width, c.height).data;
        const counts = new Map();
        for (let i = 0; i < px.length; i += 16) {
          const k = (px[i] >> 4) << 8 | (px[i + 1] >> 4) << 4 | (px[i + 2] >> 4);
          counts.set(k, (counts.get(k) || 0) + 1);
        }
        let most = 0;
        for (const v of counts.values()) most = Math.max(most, v);
        return { colours: counts.size, dominant: most / (px.length / 16) };
      }, data);
    };

    const t0 = Date.now();
    await page.goto(url, { waitUntil: 'load' });
    let s = await waitFor('the main menu', (s) => s.buildIndex === 0 && s.frames > 30, 60);
    console.log(`menu up after ${((Date.now() - t0) / 1000).toFixed(1)} s (scene ${s.scene})`);
    const f0 = s.frames, w0 = Date.now();
    await sleep(2000);
    s = await state();
    const menuFps = (s.frames - f0) / ((Date.now() - w0) / 1000);
    const menuShot = path.join(outDir, 'menu.png');
    await page.screenshot({ path: menuShot });
    const menuLook = await blankness(menuShot);
    if (menuLook.colours < 8 || menuLook.dominant > 0.97) failures.push('the menu looks blank: ' + JSON.stringify(menuLook));

    const start = await centreOf('Menu Canvas/Main/Start');
    if (!start) throw new Error('the Start button is not on the screen');
    await page.touchscreen.tap(start.x, start.y);
    s = await waitFor('the first level', (s) => s.buildIndex >= 1 && s.isFinishedLoading, 60);
    console.log(`level ${s.buildIndex} (${s.scene}) loaded`);
    await sleep(500);

    // Two fingers at once: one on the joystick steering from side to side, one holding FIRE (when the
    // settings have automatic fire on, FIRE is hidden and the ship fires by itself).
    const cdp = await page.target().createCDPSession();
    const joystick = await centreOf('Level Interface/Virtual Controls/Joystick');
    const fire = await centreOf('Level Interface/Virtual Controls/Fire');
    if (!joystick) failures.push('the joystick is not on the screen');
    const points = (dx) => {
      const p = [];
      if (joystick) p.push({ x: joystick.x + dx, y: joystick.y, id: 1, radiusX: 8, radiusY: 8, force: 1 });
      if (fire) p.push({ x: fire.x, y: fire.y, id: 2, radiusX: 8, radiusY: 8, force: 1 });
      return p;
    };
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: points(0) });
    const f1 = (await state()).frames, w1 = Date.now();
    const playSeconds = 14;
    for (let i = 0; i < playSeconds * 10; ++i) {
      const dx = 30 * Math.sin(i / 8);
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: points(dx) });
      await sleep(100);
    }
    s = await state();
    const levelFps = (s.frames - f1) / ((Date.now() - w1) / 1000);
    const levelShot = path.join(outDir, 'level.png');
    await page.screenshot({ path: levelShot });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    const levelLook = await blankness(levelShot);
    if (levelLook.colours < 8 || levelLook.dominant > 0.97) failures.push('the level looks blank: ' + JSON.stringify(levelLook));
    if (!(s.score > 0)) failures.push(`the score did not rise (score ${s.score}, enemies destroyed ${s.enemiesDestroyed})`);
    // Saves live in the browser's storage: what the game wrote is there again after a reload.
    const stored = () => page.evaluate(() => {
      const folder = '/persist/Save Folder';
      try {
        const files = FS.readdir(folder).filter((f) => f.endsWith('.json') && !f.startsWith('.'));
        const out = {};
        for (const f of files) out[f] = FS.readFile(folder + '/' + f, { encoding: 'utf8' });
        return out;
      } catch (e) { return {}; }
    });
    const pageErrorsBefore = await page.evaluate(() => window.orvaneErrors || []);
    for (const e of pageErrorsBefore) errors.push('window: ' + e);
    const before = await stored();
    if (!before['Save File.json']) failures.push('the game wrote no save file: ' + JSON.stringify(Object.keys(before)));
    await sleep(500); // the last sync to IndexedDB is asynchronous
    await page.reload({ waitUntil: 'load' });
    await waitFor('the main menu after a reload', (s) => s.buildIndex === 0 && s.frames > 10, 60);
    const after = await stored();
    for (const [name, text] of Object.entries(before))
      if (after[name] !== text) failures.push(`'${name}' did not survive a reload`);
    console.log(`stored files kept across a reload: ${Object.keys(before).join(', ')}`);
    const pageErrors = await page.evaluate(() => window.orvaneErrors || []);
    for (const e of pageErrors) errors.push('window: ' + e);

    const sizes = ['index.html', 'index.js', 'index.wasm', 'index.data'].map((f) => {
      try { return fs.statSync(path.join(process.env.ORVANE_WEB_DIR || 'build/web', f)).size; } catch (e) { return 0; }
    });
    console.log(`download: ${(sizes.reduce((a, b) => a + b, 0) / 1048576).toFixed(2)} MiB ` +
                `(html ${sizes[0]}, js ${sizes[1]}, wasm ${sizes[2]}, data ${sizes[3]} bytes)`);
    console.log(`frame rate: menu ${menuFps.toFixed(1)} fps, level ${levelFps.toFixed(1)} fps (headless Chromium)`);
    console.log(`after ${playSeconds} s of touch play: score ${s.score}, enemies destroyed ${s.enemiesDestroyed}, ` +
                `lives ${s.lives}`);
    console.log(`screenshots: ${menuShot} ${levelShot}`);
  } catch (e) {
    failures.push(String(e && e.stack || e));
  } finally {
    await browser.close();
  }
  for (const e of errors) failures.push('the page logged an error: ' + e);
  if (failures.length) {
    for (const f of failures) console.error('web test: ' + f);
    process.exit(1);
  }
  console.log('web test: passed');
}

main();
