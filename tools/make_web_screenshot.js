// make_web_screenshot.js URL OUT.png: the browser build's main menu as a phone shows it
// (844 x 390 CSS pixels at a device pixel ratio of 2, touch), for the README:
//   scripts/web.sh &   # then
//   NODE_PATH=~/.cache/squadstrike-web/node/node_modules node tools/make_web_screenshot.js \
//     http://127.0.0.1:8080/ docs/screenshots/phone_browser.png
'use strict';
const { chromium } = require('playwright-core');

const [url, out] = process.argv.slice(2);
if (!url || !out) {
  console.error('usage: make_web_screenshot.js URL OUT.png');
  process.exit(2);
}
(async () => {
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    args: ['--use-gl=angle', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--disable-background-networking', '--disable-component-update'],
  });
  const page = await browser.newPage({ viewport: { width: 844, height: 390 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true });
  await page.goto(url);
  await page.waitForFunction(() => {
    const s = window.Module && Module.squadPage && Module.squadPage.probe('scene');
    return s && s.scene === 'Gun Selection';
  }, null, { timeout: 60000 });
  await page.waitForTimeout(2500);  // the title's entrance and the banner's first fill
  await page.screenshot({ path: out });
  await browser.close();
})().catch((e) => { console.error('make_web_screenshot: ' + e.message); process.exit(1); });
