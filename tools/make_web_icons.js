// make_web_icons.js: the browser build's home-screen icons (web/icons/*.png), drawn from
// assets/icons/squadstrike.svg by headless Chromium. Run again when the icon changes:
//   NODE_PATH=~/.cache/squadstrike-web/node/node_modules node tools/make_web_icons.js
// The maskable icon keeps the picture inside the middle 80 %, which every launcher's mask shows.
'use strict';
const fs = require('fs');
const path = require('path');
const { chromium } = require('playwright-core');

const root = path.resolve(__dirname, '..');
const svg = fs.readFileSync(path.join(root, 'assets/icons/squadstrike.svg'), 'utf8');
const out = path.join(root, 'web/icons');
const icons = [
  { name: 'icon-180.png', size: 180, inset: 0, fill: 'transparent' },
  { name: 'icon-192.png', size: 192, inset: 0, fill: 'transparent' },
  { name: 'icon-512.png', size: 512, inset: 0, fill: 'transparent' },
  { name: 'maskable-512.png', size: 512, inset: 0.1, fill: '#1b2229' },
];

(async () => {
  const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium' });
  const page = await browser.newPage();
  fs.mkdirSync(out, { recursive: true });
  for (const icon of icons) {
    const pad = Math.round(icon.size * icon.inset);
    await page.setViewportSize({ width: icon.size, height: icon.size });
    await page.setContent(`<html><body style="margin:0;background:${icon.fill}">` +
      `<div style="padding:${pad}px;width:${icon.size - 2 * pad}px;height:${icon.size - 2 * pad}px">` +
      svg.replace(/width="256" height="256"/, 'width="100%" height="100%"') + '</div></body></html>');
    await page.screenshot({ path: path.join(out, icon.name), omitBackground: icon.fill === 'transparent' });
  }
  await browser.close();
})().catch((e) => { console.error('make_web_icons: ' + e.message); process.exit(1); });
