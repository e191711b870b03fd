// page.js: the page around the game, run before the game's own code (emcc --pre-js).
//  - The save: one Web Lock per browser profile, so a second tab is refused as a second copy of
//    the game is on a desktop; the save folder (/save) filled from IndexedDB before the game
//    starts, and copied back in one transaction when the game asks (after frames that committed
//    changes, and when the page is hidden or closed). No IndexedDB: the game plays on in memory.
//  - ?script=NAME: the scenario NAME (a URL on this site, relative to the page) run by the game's
//    scenario runner; its lines go to the console, and the title ends as "squadstrike: exit N".
//  - The first tap: sound, fullscreen and a landscape lock where the browser allows them.
//  - Cards instead of the game: loading, a phone held upright, a window too small to play in,
//    a save in use, graphics lost, the game ended.
(function () {
  'use strict';
  var SAVE_FOLDER = '/save';
  var DB_NAME = 'squadstrike';
  var DB_STORE = 'files';
  var LOCK_NAME = 'squadstrike-save';

  var $ = function (id) { return document.getElementById(id); };
  var canvas = $('canvas');
  var page = {
    // 0: the save folder is backed by IndexedDB; 1: in memory only; 2: another tab holds it.
    storage: { kind: 1, reason: '' },
    db: null,
  };
  Module.squadPage = page;
  Module.canvas = canvas;
  Module.print = function (line) { console.log(line); };
  Module.printErr = function (line) { console.warn(line); };

  // ---- cards and the notice line ----
  function showCard(id, why) {
    ['loading', 'turn', 'small', 'blocked'].forEach(function (c) { $(c).classList.toggle('shown', c === id); });
    if (why !== undefined) $(id).querySelector('.why').textContent = why;
  }
  function hideCards() { showCard(null); }

  var noticeTimer = 0;
  page.notice = function (line, link) {
    var n = $('notice');
    n.textContent = line;
    if (link) {
      var a = document.createElement('a');
      a.href = link; a.target = '_blank'; a.rel = 'noopener noreferrer'; a.textContent = link;
      n.appendChild(document.createTextNode(' '));
      n.appendChild(a);
    }
    n.classList.add('shown');
    clearTimeout(noticeTimer);
    noticeTimer = setTimeout(function () { n.classList.remove('shown'); }, 9000);
  };
  $('notice').addEventListener('pointerdown', function (e) {
    if (e.target.tagName !== 'A') $('notice').classList.remove('shown');
  });

  // ---- loading ----
  Module.setStatus = function (text) {
    var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || '');
    if (m) $('loading').querySelector('.fill').style.width = (100 * m[1] / m[2]) + '%';
  };
  page.firstFrame = function () {
    performance.mark('squadstrike-first-frame');
    if (!coveredBy && !$('blocked').classList.contains('shown')) hideCards();
  };
  // A scenario draws no frame through the page's loop: its card goes when it starts.
  Module.onRuntimeInitialized = function () { if (scriptPath !== null) hideCards(); };

  // ---- the scenario a URL names ----
  var params = new URLSearchParams(location.search);
  var scriptName = params.get('script');
  var scriptPath = null;
  if (scriptName !== null) {
    var base = scriptName.split(/[\/?#]/).filter(Boolean).pop() || 'scenario';
    scriptPath = '/scenarios/' + base.replace(/[^A-Za-z0-9._-]/g, '_');
    Module.arguments = ['--script', scriptPath];
    // A scenario sizes the window itself (`screen W H`): the canvas takes SDL's size, not the page's.
    canvas.classList.add('scripted');
  }

  function endScript(message) {
    console.error('squadstrike: ' + message);
    document.title = 'squadstrike: exit 2';
    showCard('blocked', message);
  }

  function loadScript(done) {
    var url;
    try { url = new URL(scriptName, location.href); } catch (e) { return endScript('"' + scriptName + '" is not a URL'); }
    if (url.origin !== location.origin)
      return endScript('the scenario ' + scriptName + ' is not on this site; only this site\'s scenarios run');
    fetch(url.href, { cache: 'no-store' }).then(function (r) {
      if (!r.ok) throw new Error('HTTP ' + r.status + ' ' + r.statusText);
      return r.text();
    }).then(function (text) {
      done(function () {
        FS.mkdirTree('/scenarios');
        FS.writeFile(scriptPath, text);
      });
    }).catch(function (e) { endScript('cannot load the scenario ' + scriptName + ': ' + e.message); });
  }

  // ---- the save ----
  function inMemory(reason) {
    page.storage = { kind: 1, reason: reason };
  }

  function openDb(done) {
    var req;
    try {
      if (!window.indexedDB) throw new Error('no IndexedDB');
      req = indexedDB.open(DB_NAME, 1);
    } catch (e) {
      return done(null, e);
    }
    req.onupgradeneeded = function () { req.result.createObjectStore(DB_STORE); };
    req.onsuccess = function () { done(req.result, null); };
    req.onerror = function (e) { e.preventDefault(); done(null, req.error); };
    req.onblocked = function () { done(null, new Error('the storage is held by an older copy of the game')); };
  }

  // Every file of the save folder as IndexedDB holds it, for the game's memory file system.
  function loadSave(db, done) {
    var files = [];
    var tx = db.transaction(DB_STORE, 'readonly');
    var cursor = tx.objectStore(DB_STORE).openCursor();
    cursor.onsuccess = function () {
      var c = cursor.result;
      if (!c) return;
      files.push({ name: c.key, data: c.value });
      c.continue();
    };
    tx.oncomplete = function () {
      done(null, files.filter(function (f) {
        return typeof f.name === 'string' && /^[^\/]+$/.test(f.name) && f.data instanceof Uint8Array;
      }));
    };
    tx.onerror = tx.onabort = function (e) { if (e) e.preventDefault(); done(tx.error || new Error('reading the save failed')); };
  }

  // The whole folder in one transaction: a tab closed halfway leaves the previous copy whole.
  var copyFailedShown = false;
  page.copySave = function () {
    var done = false;
    var finished = function (ok, why) {
      if (done) return;
      done = true;
      if (!ok && !copyFailedShown) {
        copyFailedShown = true;
        page.notice('Progress cannot be saved: ' + why + '. It is kept until this page closes.');
      }
      if (ok) copyFailedShown = false;
      Module._squad_web_save_copied(ok ? 1 : 0);
    };
    var reason = function (e) {
      return e && e.name === 'QuotaExceededError' ? 'the browser\'s storage for this site is full'
                                                   : (e && e.message) || 'the browser refused to store it';
    };
    if (!page.db) return finished(true);
    var tx;
    try {
      tx = page.db.transaction(DB_STORE, 'readwrite');
      var store = tx.objectStore(DB_STORE);
      var keep = {};
      FS.readdir(SAVE_FOLDER).forEach(function (n) {
        var path = SAVE_FOLDER + '/' + n;
        if (n === '.' || n === '..' || !FS.isFile(FS.stat(path).mode)) return;
        keep[n] = true;
        store.put(FS.readFile(path), n);
      });
      var keys = store.getAllKeys();
      keys.onsuccess = function () {
        keys.result.forEach(function (k) { if (!keep[k]) store.delete(k); });
      };
    } catch (e) {
      // Nothing of this copy is kept: the previous one stays whole.
      try { if (tx) tx.abort(); } catch (ignored) { /* already ended */ }
      return finished(false, reason(e));
    }
    tx.oncomplete = function () { finished(true); };
    tx.onabort = function () { finished(false, reason(tx.error)); };
  };

  // `done` gets what puts the save into the memory file system once it exists.
  function openSave(done) {
    var install = function (files) {
      return function () {
        FS.mkdirTree(SAVE_FOLDER);
        files.forEach(function (f) { FS.writeFile(SAVE_FOLDER + '/' + f.name, f.data); });
      };
    };
    openDb(function (db, err) {
      if (!db) {
        inMemory('this browser keeps no storage for the page' + (err && err.message ? ' (' + err.message + ')' : '') +
                 ', as in a private window');
        return done(install([]));
      }
      loadSave(db, function (e, files) {
        if (e) {
          inMemory('the stored save cannot be read (' + e.message + ')');
          return done(install([]));
        }
        page.db = db;
        page.storage = { kind: 0, reason: '' };
        done(install(files));
      });
    });
  }

  // A reload's previous page may still be letting go of the lock: it is asked for again for two
  // seconds before this tab counts as a second one.
  function holdSaveThenOpen(done, attempt) {
    if (!navigator.locks) return openSave(done);  // no Web Locks: nothing to guard against
    attempt = attempt || 0;
    navigator.locks.request(LOCK_NAME, { ifAvailable: true }, function (lock) {
      if (!lock) {
        if (attempt < 8) {
          setTimeout(function () { holdSaveThenOpen(done, attempt + 1); }, 250);
          return;
        }
        page.storage = { kind: 2, reason: 'Squad Strike is already open in another tab or window.' };
        showCard('blocked', 'Squad Strike is already open in another tab or window, on the same save. ' +
                 'Close it there, then reload this page.');
        return;  // the game never starts here
      }
      openSave(done);
      return new Promise(function () {});  // held for as long as the page lives
    });
  }

  // Started at once, while the game's files download; the game starts once it is done.
  var pageReady = new Promise(function (resolve) {
    if (scriptPath !== null) loadScript(resolve);
    else holdSaveThenOpen(resolve);
  });
  Module.preRun = (Module.preRun || []).concat(function () {
    addRunDependency('squad-page');
    pageReady.then(function (install) {
      install();
      removeRunDependency('squad-page');
    });
  });

  // ---- leaving and coming back ----
  function audioContext() {
    return typeof SDL2 !== 'undefined' && SDL2 && SDL2.audioContext ? SDL2.audioContext : null;
  }
  function leaving() {
    var a = audioContext();
    if (a && a.state === 'running') a.suspend();
    if (Module._squad_web_leaving && runtimeInitialized) Module._squad_web_leaving();
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') {
      leaving();
    } else {
      var a = audioContext();
      if (a && a.state === 'suspended' && unlocked) a.resume();
      if (wakeWanted) requestWake();
    }
  });
  window.addEventListener('pagehide', leaving);

  // ---- the first tap ----
  var unlocked = false;
  function firstTap() {
    if (unlocked) return;
    unlocked = true;
    var a = audioContext();
    if (a && a.state === 'suspended') a.resume();
    var root = document.documentElement;
    var wantsFullscreen = scriptPath === null && matchMedia('(pointer: coarse)').matches;
    if (wantsFullscreen && root.requestFullscreen && !document.fullscreenElement) {
      root.requestFullscreen({ navigationUI: 'hide' }).then(function () {
        if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
      }).catch(function () {});  // a browser that refuses leaves the page as it is
    }
  }
  ['pointerdown', 'touchend', 'keydown'].forEach(function (t) {
    window.addEventListener(t, firstTap, { capture: true, passive: true });
  });
  // Safari's pinch and double-tap zoom ignore touch-action on the body.
  ['gesturestart', 'gesturechange', 'dblclick'].forEach(function (t) {
    document.addEventListener(t, function (e) { e.preventDefault(); }, { passive: false });
  });
  document.addEventListener('touchmove', function (e) { if (e.touches.length > 1) e.preventDefault(); }, { passive: false });
  document.addEventListener('contextmenu', function (e) { e.preventDefault(); });

  // ---- keeping the screen on ----
  var wakeWanted = false;
  function requestWake() {
    if (!navigator.wakeLock || document.visibilityState !== 'visible') return;
    navigator.wakeLock.request('screen').catch(function () {});  // the browser may say no
  }
  page.keepAwake = function () { wakeWanted = true; requestWake(); };

  // ---- links: only the game's own reach here; a blocked pop-up becomes a link to tap ----
  page.openLink = function (url) {
    var w = window.open(url, '_blank');
    if (w) w.opener = null;
    else page.notice('Open in a new tab:', url);
  };

  // For tests of the page: what the game shows (app/web_main.cpp, squad_web_probe).
  page.probe = function (what) {
    if (!runtimeInitialized || !Module._squad_web_probe) return null;
    var text = withStackUTF8(what, function (ptr) { return Module._squad_web_probe(ptr); });
    if (!text) return null;
    var json = UTF8ToString(text);
    Module._free(text);
    return JSON.parse(json);
  };
  function withStackUTF8(s, fn) {
    var sp = stackSave();
    try { return fn(allocateUTF8OnStack(s)); } finally { stackRestore(sp); }
  }

  page.ended = function (status) {
    showCard('blocked', status === 0 ? 'The game has ended.' : 'The game stopped (status ' + status + ').');
  };

  // ---- held upright or squeezed: a card, and the game is told it is out of sight ----
  var coveredBy = null;
  function followViewport() {
    var w = window.innerWidth, h = window.innerHeight;
    var card = h > w * 1.1 && matchMedia('(pointer: coarse)').matches ? 'turn' : (w < 320 || h < 200) ? 'small' : null;
    if (scriptPath !== null) card = null;  // a scenario sets its own sizes
    if (card === coveredBy) return;
    var wasCovered = coveredBy !== null;
    coveredBy = card;
    if (card) showCard(card);
    else if (!$('blocked').classList.contains('shown') && runtimeInitialized) hideCards();  // the game shows again
    if (runtimeInitialized && wasCovered !== (card !== null)) Module._squad_web_set_covered(card ? 1 : 0);
  }
  window.addEventListener('resize', followViewport);
  window.addEventListener('orientationchange', followViewport);
  Module.postRun = (Module.postRun || []).concat(function () {
    if (coveredBy) Module._squad_web_set_covered(1);
  });
  followViewport();

  // ---- graphics lost: say so and offer a reload, never a frozen page ----
  canvas.addEventListener('webglcontextlost', function (e) {
    e.preventDefault();
    leaving();
    showCard('blocked', 'The graphics stopped working (the browser took them back). Your progress is saved.');
  }, false);

  // A crash ends a scenario as it ends a native run, with the status of an abort.
  Module.onAbort = function (what) {
    if (scriptPath !== null) {
      console.error('squadstrike: the game stopped: ' + what);
      document.title = 'squadstrike: exit 134';
    }
  };
  window.addEventListener('error', function (e) {
    if (/abort|RuntimeError/.test(String(e.message)))
      showCard('blocked', 'Something went wrong and the game stopped. Your progress up to the last moment is saved.');
  });
})();
