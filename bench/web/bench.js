// bench.js: the browser half of bench/web/run.sh, in headless Chromium on SwiftShader (WebGL2
// through ANGLE). Needs playwright-core on NODE_PATH and the three sites served by run.sh.
//
//   node bench.js --game URL --bare URL --sim URL --buttons FILE --save FILE --out DIR
//                 [--runs N] [--seconds S] [--sim-frames N] [--sim-batches B]
// Prints one JSON object with every figure on its last line; run.sh makes the table.
'use strict';
const fs = require('fs');
const path = require('path');
const { chromium } = require('playwright-core');

const CSS = { width: 844, height: 390 };
const DPR = 3;
// The pixel size buttons.scenario was played at (the page's canvas at DPR 3).
const NATIVE = { width: CSS.width * DPR, height: CSS.height * DPR };
const FIRST_FRAME_TIMEOUT_MS = 60000;
// --paced: frames at the display's 60 a second, as a player gets them; else as fast as they come.
let paced = false;

function fail(message) {
  console.error('bench.js: ' + message);
  process.exit(1);
}

function parseArgs(argv) {
  const a = { runs: 5, seconds: 5, simFrames: 5000, simBatches: 5, paced: false };
  const names = { '--game': 'game', '--bare': 'bare', '--sim': 'sim', '--buttons': 'buttons', '--save': 'save',
                  '--out': 'out', '--runs': 'runs', '--seconds': 'seconds', '--sim-frames': 'simFrames',
                  '--sim-batches': 'simBatches' };
  for (let i = 2; i < argv.length; i += 2) {
    if (argv[i] === '--paced') {
      a.paced = true;
      i -= 1;
      continue;
    }
    const key = names[argv[i]];
    if (!key || argv[i + 1] === undefined) fail('bad argument "' + argv[i] + '" (see the head of bench.js)');
    a[key] = ['runs', 'seconds', 'simFrames', 'simBatches'].includes(key) ? Number(argv[i + 1]) : argv[i + 1];
  }
  for (const k of ['game', 'bare', 'sim', 'buttons', 'save', 'out'])
    if (!a[k]) fail('--' + k + ' is missing');
  return a;
}

const median = (xs) => {
  const s = [...xs].sort((x, y) => x - y);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// A phone-sized landscape viewport with touch, fresh each time: no HTTP cache, no service worker,
// no IndexedDB from an earlier run.
async function newPhone(browser) {
  return browser.newContext({ viewport: CSS, deviceScaleFactor: DPR, hasTouch: true, isMobile: true });
}

async function waitForMark(page, mark) {
  await page.waitForFunction((m) => performance.getEntriesByName(m).length > 0, mark,
                             { timeout: FIRST_FRAME_TIMEOUT_MS, polling: 50 })
    .catch(() => fail('no "' + mark + '" mark within ' + FIRST_FRAME_TIMEOUT_MS / 1000 + ' s on ' + page.url()));
  return page.evaluate((m) => performance.getEntriesByName(m)[0].startTime, mark);
}

// Bytes over the wire for a first visit: each response's encoded body and headers, split into
// what the page itself loaded and what its service worker fetched to keep an offline copy.
async function firstVisitBytes(browser, url, mark) {
  const context = await newPhone(browser);
  const sums = { page: 0, worker: 0, requests: 0, files: {} };
  const pending = [];
  context.on('requestfinished', (request) => {
    pending.push(request.sizes().then((s) => {
      const bytes = s.responseBodySize + s.responseHeadersSize;
      const fromWorker = request.serviceWorker() !== null;
      sums[fromWorker ? 'worker' : 'page'] += bytes;
      sums.requests += 1;
      const name = (fromWorker ? 'sw:' : '') + new URL(request.url()).pathname;
      sums.files[name] = (sums.files[name] || 0) + bytes;
    }).catch(() => {}));
  });
  const page = await context.newPage();
  await page.goto(url, { waitUntil: 'load' });
  await waitForMark(page, mark);
  // The service worker's copy, where the page registers one: complete once the worker is active.
  await sleep(1000);
  await page.evaluate(() => (navigator.serviceWorker ? navigator.serviceWorker.getRegistration() : Promise.resolve())
    .then((r) => r && Promise.race([navigator.serviceWorker.ready, new Promise((t) => setTimeout(t, 20000))])));
  await sleep(500);
  await Promise.all(pending);
  await context.close();
  return sums;
}

async function firstFrameMs(browser, url, mark) {
  const context = await newPhone(browser);
  const page = await context.newPage();
  await page.goto(url, { waitUntil: 'commit' });
  const ms = await waitForMark(page, mark);
  // Where the wait went: the last byte of each file, and the runtime's start (the main loop's
  // first callback is the first frame).
  const loaded = await page.evaluate(() => Object.fromEntries(performance.getEntriesByType('resource')
    .map((r) => [new URL(r.name).pathname, Math.round(r.responseEnd)])));
  await context.close();
  return { ms, loaded };
}

// Animation callbacks counted for `seconds`: the page's frame rate (the game steps once in each).
function countFrames(page, seconds) {
  const timer = setTimeout(() => fail('no frames for ' + (seconds + 60) + ' s on ' + page.url()), (seconds + 60) * 1000);
  return countFramesIn(page, seconds).finally(() => clearTimeout(timer));
}

function countFramesIn(page, seconds) {
  return page.evaluate((s) => new Promise((resolve) => {
    let frames = 0;
    let start = 0;
    function tick(t) {
      if (start === 0) start = t;
      else frames += 1;
      if (t - start < s * 1000) requestAnimationFrame(tick);
      else resolve(frames / ((t - start) / 1000));
    }
    requestAnimationFrame(tick);
  }), seconds).then((fps) => fps, (e) => fail('counting frames on ' + page.url() + ': ' + e.message.split('\n')[0]));
}

// The save written where the page reads it from, on the game's origin, before the game is opened.
async function putSave(page, origin, bytes) {
  await page.goto(origin + '/manifest.webmanifest');
  const ok = await page.evaluate((data) => new Promise((resolve) => {
    const open = indexedDB.open('squadstrike', 1);
    open.onupgradeneeded = () => open.result.createObjectStore('files');
    open.onerror = () => resolve('cannot open IndexedDB: ' + open.error);
    open.onsuccess = () => {
      const tx = open.result.transaction('files', 'readwrite');
      tx.objectStore('files').put(new Uint8Array(data), 'progress.db');
      tx.oncomplete = () => { open.result.close(); resolve(''); };
      tx.onabort = () => resolve('cannot write the save: ' + tx.error);
    };
  }), Array.from(bytes));
  if (ok) fail(ok);
}

// buttons.scenario's output: `rect "NAME": x X y Y w W h H`, in order.
function readButtons(file) {
  const rects = [];
  for (const line of fs.readFileSync(file, 'utf8').split('\n')) {
    const m = /^rect "([^"]+)": x ([\d.]+) y ([\d.]+) w ([\d.]+) h ([\d.]+)/.exec(line);
    if (m) rects.push({ name: m[1], x: +m[2], y: +m[3], w: +m[4], h: +m[5] });
  }
  const want = ['playMainMenuButton', 'selectButton', 'levelButton[29]', 'playButton', 'startbtn'];
  const names = rects.map((r) => r.name);
  if (want.some((n, i) => names[i] !== n))
    fail(file + ' has the buttons ' + JSON.stringify(names) + ', expected ' + JSON.stringify(want));
  return rects;
}

// Screenshots of each step, in the paced run only: with frames unpaced a screenshot waits long
// for a frame of its own, and may not get one in time.
async function shot(page, shots, label) {
  if (!paced || !shots) return;
  await page.screenshot({ path: path.join(shots, label + '.png'), timeout: 20000 })
    .catch((e) => console.error('bench.js: no screenshot ' + label + ': ' + e.message.split('\n')[0]));
}

async function tap(page, rect, shots, label) {
  // The layout scales with the canvas, so the rectangle goes over as a fraction of it.
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { x: r.left, y: r.top, w: r.width, h: r.height };
  });
  const x = box.x + (rect.x + rect.w / 2) / NATIVE.width * box.w;
  const y = box.y + (rect.y + rect.h / 2) / NATIVE.height * box.h;
  await page.touchscreen.tap(x, y);
  await sleep(1500);
  await shot(page, shots, label);
}

async function gameFrameRates(browser, args, buttons) {
  const origin = new URL(args.game).origin;
  const context = await newPhone(browser);
  const page = await context.newPage();
  const lines = [];
  page.on('console', (m) => lines.push(m.text()));
  await putSave(page, origin, fs.readFileSync(args.save));
  await page.goto(args.game);
  await waitForMark(page, 'squadstrike-first-frame');
  const canvas = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  // Past the splash and the menu's opening, into the main menu at rest.
  await sleep(8000);
  const shots = path.join(args.out, 'screens');
  fs.mkdirSync(shots, { recursive: true });
  const menu = await countFrames(page, args.seconds);
  await shot(page, shots, '1_main_menu');
  await tap(page, buttons[0], shots, '2_shop');
  await tap(page, buttons[1], null, '');
  await sleep(1500);
  const levels = await countFrames(page, args.seconds);
  await shot(page, shots, '3_level_selection');
  await tap(page, buttons[2], shots, '4_level_30_chosen');
  await tap(page, buttons[3], shots, '5_briefing');
  // The briefing's START takes taps once it has come in.
  await sleep(2500);
  await tap(page, buttons[4], null, '');
  await sleep(3000);
  const mission = await countFrames(page, args.seconds);
  await shot(page, shots, '6_mission');
  const log = lines.join('\n');
  const checks = { shopSelected: log.includes('play--'), levelPlayed: log.includes('on play btn--') };
  await context.close();
  return { canvas, menu, levels, mission, checks };
}

async function bareFrameRate(browser, url, seconds) {
  const context = await newPhone(browser);
  const page = await context.newPage();
  await page.goto(url);
  await waitForMark(page, 'bare-first-frame');
  const canvas = await page.evaluate(() => [document.getElementById('canvas').width, document.getElementById('canvas').height]);
  await sleep(1000);
  const fps = await countFrames(page, seconds);
  await context.close();
  return { canvas, fps };
}

async function simStep(browser, url, frames, batches) {
  const context = await browser.newContext();
  const page = await context.newPage();
  const result = new Promise((resolve) => {
    page.on('console', (m) => { if (m.text().startsWith('sim_bench ')) resolve(m.text()); });
  });
  await page.goto(url + '?frames=' + frames + '&batches=' + batches);
  let timer;
  const line = await Promise.race([result, new Promise((r) => { timer = setTimeout(() => r(null), 300000); })]);
  clearTimeout(timer);
  await context.close();
  if (!line) fail('the simulation page printed no result within 300 s');
  const m = /median_ms_per_frame=([\d.]+).*scene="([^"]*)"/.exec(line);
  if (!m) fail('cannot read the simulation page\'s line: ' + line);
  return { msPerFrame: +m[1], scene: m[2], line };
}

async function main() {
  const args = parseArgs(process.argv);
  paced = args.paced;
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
           '--disable-background-networking', '--disable-component-update',
           // Unpaced: frames as fast as they come, so the figures say how much room is left.
           ...(args.paced ? [] : ['--disable-gpu-vsync', '--disable-frame-rate-limit'])],
  }).catch((e) => fail('cannot start Chromium: ' + e.message.split('\n')[0]));
  let closing = false;
  browser.on('disconnected', () => { if (!closing) fail('Chromium went away in the middle of the run'); });
  // However a step hangs, the run ends with a line saying so.
  setTimeout(() => fail('the browser run took over 15 minutes'), 15 * 60 * 1000).unref();
  const step = (what) => console.error('bench.js: ' + what + (paced ? ' (paced)' : ''));
  const out = {};
  try {
    const buttons = readButtons(args.buttons);
    // The paced run adds only the frame rates a player gets.
    if (!paced) {
      step('bytes of a first visit');
      out.bytes = { game: await firstVisitBytes(browser, args.game, 'squadstrike-first-frame'),
                    bare: await firstVisitBytes(browser, args.bare, 'bare-first-frame') };
      step('time to the first frame');
      const game = [], bare = [], loads = [];
      for (let i = 0; i < args.runs; i++) {
        // Alternated, so a slow stretch of the machine falls on both.
        const g = await firstFrameMs(browser, args.game, 'squadstrike-first-frame');
        game.push(g.ms);
        loads.push(g.loaded);
        bare.push((await firstFrameMs(browser, args.bare, 'bare-first-frame')).ms);
      }
      out.firstFrame = { game: median(game), bare: median(bare), gameRuns: game, bareRuns: bare, gameLoads: loads };
    }
    step('frame rates');
    out.bareFps = await bareFrameRate(browser, args.bare, args.seconds);
    out.gameFps = await gameFrameRates(browser, args, buttons);
    if (!paced) {
      step('the simulation step');
      out.sim = await simStep(browser, args.sim, args.simFrames, args.simBatches);
    }
  } finally {
    closing = true;
    await browser.close();
  }
  console.log(JSON.stringify(out));
}

main().catch((e) => fail(e.message.split('\n')[0]));
