// browser_test.js URL SEED_SAVE: the browser build played in headless Chromium as a phone plays
// it: 844 x 390 CSS pixels at a device pixel ratio of 3, with touch. Each case prints one line;
// the exit status is the number of failed cases (scripts/web_test.sh runs it).
//   URL        the served site's root, with the bundled scenarios under scenarios/
//   SEED_SAVE  a save made by the native game (coins and an unlocked level), for the reload case
'use strict';
const fs = require('fs');
const { chromium } = require('playwright-core');

const [base, seedPath] = process.argv.slice(2);
if (!base || !seedPath) {
  console.error('usage: browser_test.js URL SEED_SAVE');
  process.exit(2);
}
const seed = fs.readFileSync(seedPath);
const chromiumPath = process.env.CHROMIUM || '/usr/bin/chromium';
const phone = { viewport: { width: 844, height: 390 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
// SwiftShader gives headless Chromium its WebGL2; the rest keeps it off this machine's closed network.
const chromiumArgs = ['--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
  '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run'];

let browser;
let failures = 0;
let current = null;  // the page of the running case, for a screenshot when it fails

async function newPhone() {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  page.errors = [];
  page.lines = [];
  page.on('console', (m) => {
    page.lines.push(m.text());
    if (m.type() === 'error') page.errors.push(m.text());
  });
  page.on('pageerror', (e) => page.errors.push(String(e.message)));
  current = page;
  return { context, page };
}

const probe = (page, what) => page.evaluate((w) => Module.squadPage.probe(w), what);

async function until(page, what, test, seconds, description) {
  const deadline = Date.now() + seconds * 1000;
  let last;
  for (;;) {
    last = await probe(page, what);
    if (test(last)) return last;
    if (Date.now() > deadline) throw new Error(`${description}: still ${JSON.stringify(last)} after ${seconds} s`);
    await page.waitForTimeout(100);
  }
}

const untilScene = (page, scene, seconds = 30) =>
  until(page, 'scene', (r) => r && r.scene === scene, seconds, `waiting for "${scene}"`);

async function rectOf(page, name, seconds = 10) {
  const r = await until(page, 'rect ' + name, (v) => v && v.rect, seconds, `waiting for ${name} to show`);
  return r.rect;
}

// A finger on an object's centre (the canvas is at the page's top-left: the test phone has no notch).
async function tap(page, name) {
  const [x, y, w, h] = await rectOf(page, name);
  await page.touchscreen.tap(x + w / 2, y + h / 2);
}

// One finger's touches, through one DevTools session (a touch lives in the session that began it).
async function touches(cdp, type, points) {
  await cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map(([x, y], id) => ({ x, y, id, radiusX: 4, radiusY: 4, force: 1 })),
  });
}

async function openGame(page, path = '') {
  await page.goto(base + path);
  await page.waitForFunction(() => performance.getEntriesByName('squadstrike-first-frame').length > 0, null,
    { timeout: 60000 });
}

// A save put into the site's storage as the page keeps it (database "squadstrike", store
// "files", one record per file), from a page of the site that is not the game.
async function storeSave(page, bytes) {
  await page.goto(base + 'manifest.webmanifest');
  await page.evaluate((data) => new Promise((resolve, reject) => {
    const req = indexedDB.open('squadstrike', 1);
    req.onupgradeneeded = () => req.result.createObjectStore('files');
    req.onerror = () => reject(req.error);
    req.onsuccess = () => {
      const tx = req.result.transaction('files', 'readwrite');
      tx.objectStore('files').put(new Uint8Array(data), 'progress.db');
      tx.oncomplete = () => { req.result.close(); resolve(); };
      tx.onerror = () => reject(tx.error);
    };
  }), [...bytes]);
  page.errors.length = 0;  // the manifest's visit asks for a favicon the site does not have
}

function noErrors(page) {
  if (page.errors.length) throw new Error('console errors: ' + page.errors.join(' | '));
}

async function check(name, fn) {
  // SQUAD_WEB_ONLY: a pattern; only the cases whose names match run.
  if (process.env.SQUAD_WEB_ONLY && !new RegExp(process.env.SQUAD_WEB_ONLY).test(name)) return;
  const started = Date.now();
  try {
    await fn();
    if (current) await current.context().close().catch(() => {});
    current = null;
    console.log(`ok      ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (e) {
    failures += 1;
    console.log(`FAILED  ${name}: ${e.message.split('\n')[0]}`);
    if (current) console.log(current.lines.slice(-8).map((l) => '        console: ' + l).join('\n'));
    // SQUAD_WEB_SHOTS names a folder for a picture of what the failed case saw.
    if (process.env.SQUAD_WEB_SHOTS && current) {
      const file = `${process.env.SQUAD_WEB_SHOTS}/failed-${failures}.png`;
      await current.screenshot({ path: file }).then(() => console.log('        screenshot: ' + file), () => {});
    }
    if (current) await current.context().close().catch(() => {});
    current = null;
  }
}

// Into a mission of level 1, past its story lines to the briefing's START.
async function intoTheTutorial(page) {
  await untilScene(page, 'Gun Selection', 40);
  await tap(page, 'playMainMenuButton');
  await rectOf(page, 'selectButton');
  await tap(page, 'selectButton');
  await untilScene(page, 'Level Selection');
  await tap(page, 'levelButton[0]');
  await tap(page, 'playButton');
  await untilScene(page, 'Game Play');
  // The briefing slides in and takes taps once it is still, as a player sees it: tap until it goes.
  await rectOf(page, 'startbtn', 20);
  for (let i = 0; i < 10; i += 1) {
    const r = await probe(page, 'rect startbtn');
    if (!r || !r.rect) return;
    const [x, y, w, h] = r.rect;
    await page.touchscreen.tap(x + w / 2, y + h / 2);
    await page.waitForTimeout(800);
  }
  throw new Error('START never closed the briefing');
}

async function main() {
  browser = await chromium.launch({ executablePath: chromiumPath, args: chromiumArgs });

  await check('a tap walks PLAY, the shop, SELECT and the level selection into the tutorial; the stick moves the player; leaving pauses', async () => {
    const { context, page } = await newPhone();
    await openGame(page);
    noErrors(page);
    await intoTheTutorial(page);
    // The floating stick: a thumb put down on the left half and pushed up walks forward.
    await until(page, 'camera', (r) => r && r.camera, 10, 'a 3D view');
    const before = (await probe(page, 'camera')).camera;
    const cdp = await context.newCDPSession(page);
    await touches(cdp, 'touchStart', [[180, 280]]);
    for (let i = 1; i <= 10; i += 1) {
      await touches(cdp, 'touchMove', [[180, 280 - 8 * i]]);
      await page.waitForTimeout(50);
    }
    await page.waitForTimeout(1500);
    const after = (await probe(page, 'camera')).camera;
    await touches(cdp, 'touchEnd', []);
    await cdp.detach();
    const moved = Math.hypot(after[0] - before[0], after[2] - before[2]);
    if (!(moved > 0.5)) throw new Error(`the player moved ${moved.toFixed(2)} m under the stick`);
    // The page hidden, as when the phone shows another app: the pause menu opens.
    await page.evaluate(() => {
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await page.waitForTimeout(300);
    await page.evaluate(() => {
      delete document.visibilityState;
      delete document.hidden;
      document.dispatchEvent(new Event('visibilitychange'));
    });
    await rectOf(page, 'pauseMenu', 10);
    noErrors(page);
    await context.close();
  });

  await check('a reload keeps the coins and the unlocked levels; offline, a reload still plays', async () => {
    const { context, page } = await newPhone();
    await storeSave(page, seed);  // before the game first runs
    await openGame(page);
    await untilScene(page, 'Gun Selection', 40);
    const coins = async () => (await probe(page, 'text youhave')).text;
    // The counter is filled in by the menu's first frame, a moment after the scene is up.
    const coinsBecome = (test, what) => until(page, 'text youhave', (r) => r && test(r.text), 5, what);
    const seeded = (await coinsBecome((t) => /5000|5,000/.test(t), 'the seeded save\'s coins')).text;
    // Buying a gun spends coins in the page; the save is copied out within half a second.
    await tap(page, 'playMainMenuButton');
    await tap(page, 'SelectGunButton[1]');
    await tap(page, 'BuyButton');
    await until(page, 'rect BuyButton', (r) => r && r.rect === null, 5, 'the gun bought');
    await page.waitForTimeout(1200);
    const spent = await coins();
    if (spent === seeded) throw new Error('buying a gun left the coins at ' + spent);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await context.setOffline(true);
    await page.reload();
    await page.waitForFunction(() => performance.getEntriesByName('squadstrike-first-frame').length > 0, null,
      { timeout: 60000 });
    await untilScene(page, 'Gun Selection', 40);
    await coinsBecome((t) => t === spent, `the coins after the reload ("${spent}" before it)`).catch(async (e) => {
      throw new Error(`${e.message} (the page said: "${await page.textContent('#notice')}")`);
    });
    await tap(page, 'playMainMenuButton');
    await tap(page, 'selectButton');
    await untilScene(page, 'Level Selection');
    const lock = await until(page, 'rect lock[2]', (r) => r !== null, 5, 'the level buttons');
    if (lock.rect !== null) throw new Error('level 3 is locked again after the reload');
    noErrors(page);
    await context.close();
  });

  await check('a second tab on the same save is refused with the reason on the page', async () => {
    const { context, page } = await newPhone();
    await openGame(page);
    const second = await context.newPage();
    await second.goto(base);
    await second.waitForSelector('#blocked.shown', { timeout: 30000 });
    const why = await second.textContent('#blocked .why');
    if (!/another tab/.test(why)) throw new Error('the second tab says: ' + why);
    await context.close();
  });

  await check('the phone held upright shows the "turn your phone" card, a sliver of a window its own', async () => {
    const { context, page } = await newPhone();
    await openGame(page);
    await page.setViewportSize({ width: 390, height: 844 });
    await page.waitForSelector('#turn.shown', { timeout: 5000 });
    await page.setViewportSize({ width: 844, height: 390 });
    await page.waitForSelector('#turn.shown', { state: 'hidden', timeout: 5000 });
    await page.setViewportSize({ width: 844, height: 120 });  // squeezed to a sliver
    await page.waitForSelector('#small.shown', { timeout: 5000 });
    await page.setViewportSize({ width: 844, height: 390 });
    await page.waitForSelector('#small.shown', { state: 'hidden', timeout: 5000 });
    noErrors(page);
    await context.close();
  });

  await check('no IndexedDB (a private window): one line on screen, and the game plays on in memory', async () => {
    const { context, page } = await newPhone();
    await context.addInitScript(() => { delete window.indexedDB; Object.defineProperty(window, 'indexedDB', { value: undefined }); });
    await openGame(page);
    await page.waitForSelector('#notice.shown', { timeout: 10000 });
    const line = await page.textContent('#notice');
    if (!/only until this page closes/.test(line)) throw new Error('the notice says: ' + line);
    await untilScene(page, 'Gun Selection', 40);
    await tap(page, 'playMainMenuButton');
    await rectOf(page, 'selectButton');
    await context.close();
  });

  await check('a full storage quota: the copy fails, one line says so, the game plays on', async () => {
    const { context, page } = await newPhone();
    await context.addInitScript(() => {
      const put = IDBObjectStore.prototype.put;
      IDBObjectStore.prototype.put = function (...args) {
        if (window.squadFull) throw new DOMException('full', 'QuotaExceededError');
        return put.apply(this, args);
      };
    });
    await openGame(page);
    await untilScene(page, 'Gun Selection', 40);
    await page.evaluate(() => { window.squadFull = true; });
    await tap(page, 'SettingOnn');  // sound off: a setting written, a copy asked for
    await page.waitForSelector('#notice.shown', { timeout: 10000 });
    const line = await page.textContent('#notice');
    if (!/cannot be saved.*full/.test(line)) throw new Error('the notice says: ' + line);
    await tap(page, 'playMainMenuButton');
    await rectOf(page, 'selectButton');
    await context.close();
  });

  await check('a save damaged in IndexedDB is kept aside and said on screen; the game starts afresh', async () => {
    const { context, page } = await newPhone();
    await storeSave(page, Buffer.from('this is not a save file, '.repeat(200)));
    await openGame(page);
    await page.waitForSelector('#notice.shown', { timeout: 10000 });
    const line = await page.textContent('#notice');
    if (!/corrupt|damaged|moved|aside/i.test(line)) throw new Error('the notice says: ' + line);
    await untilScene(page, 'Gun Selection', 40);
    await page.waitForTimeout(1500);
    const kept = await page.evaluate(() => FS.readdir('/save').filter((n) => /corrupt/.test(n)));
    if (kept.length !== 1) throw new Error('the damaged save was not kept aside: ' + JSON.stringify(kept));
    await context.close();
  });

  await check('a lost WebGL context says so and offers a reload', async () => {
    const { context, page } = await newPhone();
    await openGame(page);
    await page.evaluate(() => {
      const gl = document.getElementById('canvas').getContext('webgl2');
      gl.getExtension('WEBGL_lose_context').loseContext();
    });
    await page.waitForSelector('#blocked.shown', { timeout: 5000 });
    const why = await page.textContent('#blocked .why');
    if (!/graphics/.test(why)) throw new Error('the card says: ' + why);
    await context.close();
  });

  // The bundled scenarios, through ?script= against the real game in the page.
  const scenarios = ['flow_splash_to_menu', 'flow_menu_play_to_levels', 'flow_levels_play_and_back',
    'flow_mission_won', 'tap_level_button', 'results_next_only_after_a_win'];
  for (const name of scenarios) {
    await check(`?script=scenarios/${name}.scenario passes`, async () => {
      const { context, page } = await newPhone();
      await page.goto(`${base}index.html?script=scenarios/${name}.scenario`);
      await page.waitForFunction(() => document.title.startsWith('squadstrike: exit'), null, { timeout: 120000 });
      const title = await page.title();
      if (title !== 'squadstrike: exit 0')
        throw new Error(title + ': ' + page.lines.filter((l) => /fail|error|:\d+:/i.test(l)).slice(0, 3).join(' | '));
      await context.close();
    });
  }

  await check('a scenario URL that does not load ends with exit 2, said in the console', async () => {
    const { context, page } = await newPhone();
    await page.goto(`${base}index.html?script=scenarios/no_such.scenario`);
    await page.waitForFunction(() => document.title.startsWith('squadstrike: exit'), null, { timeout: 30000 });
    if ((await page.title()) !== 'squadstrike: exit 2') throw new Error('title ' + (await page.title()));
    if (!page.errors.some((l) => /no_such\.scenario.*404/.test(l))) throw new Error('console: ' + page.errors.join(' | '));
    await context.close();
  });

  await browser.close();
}

main().then(() => process.exit(failures)).catch((e) => {
  console.error('browser_test: ' + e.message);
  process.exit(100);
});
