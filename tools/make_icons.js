// make_icons.js: the game's PNG icons, drawn from assets/icons/squadstrike.svg by headless Chromium:
// the browser build's home-screen icons (web/icons/*.png) and the desktop's hicolor theme sizes
// (assets/icons/hicolor/NxN/apps/squadstrike.png, installed beside the SVG). Run again when the
// icon changes:
//   NODE_PATH=~/.cache/squadstrike-web/node/node_modules node tools/make_icons.js
// The maskable icon keeps the picture inside the middle 80 %, which every launcher's mask shows.
'use strict';
const fs = require('fs');
const path = require('path');
const { chromium } = require('playwright-core');

const root = path.resolve(__dirname, '..');
const svg = fs.readFileSync(path.join(root, 'assets/icons/squadstrike.svg'), 'utf8');
const web = (name, size, inset, fill) => ({ file: path.join(root, 'web/icons', name), size, inset, fill });
const icons = [
  web('icon-180.png', 180, 0, 'transparent'),
  web('icon-192.png', 192, 0, 'transparent'),
  web('icon-512.png', 512, 0, 'transparent'),
  web('maskable-512.png', 512, 0.1, '#1b2229'),
  ...[16, 22, 24, 32, 48, 64, 128, 256, 512].map((size) => ({
    file: path.join(root, `assets/icons/hicolor/${size}x${size}/apps/squadstrike.png`),
    size, inset: 0, fill: 'transparent',
  })),
];

(async () => {
  const browser = await chromium.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium' });
  const page = await browser.newPage();
  for (const icon of icons) {
    const pad = Math.round(icon.size * icon.inset);
    fs.mkdirSync(path.dirname(icon.file), { recursive: true });
    await page.setViewportSize({ width: icon.size, height: icon.size });
    await page.setContent(`<html><body style="margin:0;background:${icon.fill}">` +
      `<div style="padding:${pad}px;width:${icon.size - 2 * pad}px;height:${icon.size - 2 * pad}px">` +
      svg.replace(/width="256" height="256"/, 'width="100%" height="100%"') + '</div></body></html>');
    await page.screenshot({ path: icon.file, omitBackground: icon.fill === 'transparent' });
  }
  await browser.close();
})().catch((e) => { console.error('make_icons: ' + e.message); process.exit(1); });
