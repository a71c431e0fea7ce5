// The browser build played in Debian's chromium, headless, from a local server on 127.0.0.1:
// the main menu, a level played with keys to its end, a reload and a browser restart that must
// find the started run and the profile again (IndexedDB), and the page on a touch screen.
//   node tests/web/play.cjs SITE_DIR SHOTS_DIR     (scripts/web-test sets it up)
// Prints the page's figures (download size, time to the first frame, frame times) and exits 1 at
// the first check that fails.
'use strict';
const { chromium } = require('playwright-core');
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');

const [site, shots] = process.argv.slice(2);
const BROWSER = process.env.VELA_CHROMIUM || '/usr/bin/chromium';
const SEED = 'K7Q2-M9XD';
const USER = '/vela-user';

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${what}`);
  if (!ok) failures++;
  return ok;
}

function serve(dir) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1', '--directory', dir]);
    server.stdout.on('data', (chunk) => {
      const m = /port (\d+)/.exec(chunk.toString());
      if (m) resolve({ server, url: `http://127.0.0.1:${m[1]}/` });
    });
    server.on('exit', (code) => reject(new Error(`the web server stopped (${code})`)));
  });
}

// Counts animation frames and times the game's work in each (the page's only use of them).
function frameProbe() {
  const probe = { frames: 0, first_ms: null, record: false, durations: [] };
  window.__vela = probe;
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) =>
    raf((t) => {
      const start = performance.now();
      callback(t);
      const end = performance.now();
      probe.frames++;
      if (probe.first_ms === null) probe.first_ms = end;
      if (probe.record) probe.durations.push(end - start);
    });
}

async function launch(userDir, options) {
  const context = await chromium.launchPersistentContext(userDir, {
    executablePath: BROWSER,
    headless: true,
    // As a player's browser: audio may start only after a press.
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required',
      '--disable-background-networking',
      '--disable-component-update', '--no-first-run'],
    viewport: { width: 1280, height: 800 },
    ...options,
  });
  await context.addInitScript(frameProbe);
  const page = context.pages()[0] || (await context.newPage());
  page.messages = [];
  page.on('console', (m) => {
    page.messages.push(m.text());
    if ((m.type() === 'warning' || m.type() === 'error') && !/GL Driver Message/.test(m.text()))
      console.log(`  page: ${m.text()}`);
  });
  page.on('pageerror', (e) => check(false, `no script error (${e.message})`));
  return { context, page };
}

async function open(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.__vela && window.__vela.frames > 5, null, { timeout: 30000 });
  return page.evaluate(() => window.__vela.first_ms);
}

async function shot(page, name) {
  await page.screenshot({ path: path.join(shots, name) });
}

// A file of the player's folder as the game sees it, or null.
function gameFile(page, name) {
  return page.evaluate((file) => {
    try {
      return new TextDecoder().decode(Module.FS.readFile(file));
    } catch (e) {
      return null;
    }
  }, `${USER}/${name}`);
}

// The same file as IndexedDB holds it, or null.
function storedFile(page, name) {
  return page.evaluate(
    (file) =>
      new Promise((resolve) => {
        const req = indexedDB.open('/vela-user');
        req.onerror = () => resolve(null);
        req.onsuccess = () => {
          const db = req.result;
          if (!db.objectStoreNames.contains('FILE_DATA')) return resolve(null);
          const get = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').get(file);
          get.onsuccess = () => resolve(get.result ? new TextDecoder().decode(get.result.contents) : null);
          get.onerror = () => resolve(null);
        };
      }),
    `${USER}/${name}`);
}

async function waitFor(what, seconds, test, step) {
  const until = Date.now() + seconds * 1000;
  while (Date.now() < until) {
    if (await test()) return true;
    if (step) await step();
    else await new Promise((r) => setTimeout(r, 250));
  }
  return false;
}

const wait = (ms) => new Promise((r) => setTimeout(r, ms));

// The screen the game shows: the page's body carries its name, as a script's `expect` sees it.
function screenOf(page) {
  return page.evaluate(() => document.body.dataset.screen || '');
}

function waitScreen(page, name, seconds = 10) {
  return waitFor(name, seconds, async () => (await screenOf(page)) === name);
}

// The boot screens play first (the title while the profile is read, the producer's splash).
async function mainMenu(page) {
  return check(await waitScreen(page, 'main_menu', 20), 'the boot screens end in the main menu');
}

// Presses a key and waits for the screen it should lead to.
async function pressTo(page, key, name, what) {
  await page.keyboard.press(key);
  return check(await waitScreen(page, name), `${what} leads to the ${name} screen`);
}

// Taps down a column of a menu screen (at `x`, a share of the width) until a tap brings the screen
// `name`: the buttons' places are the menu's business, the test only needs one to answer.
async function tapTo(page, x, name) {
  const [w, h] = await page.evaluate(() => [innerWidth, innerHeight]);
  const from = await screenOf(page);
  for (let y = 0.3; y < 0.96; y += 0.025) {
    await page.touchscreen.tap(w * x, h * y);
    await wait(400);
    const now = await screenOf(page);
    if (now !== from) return now === name;
  }
  return false;
}

function sizes() {
  let raw = 0;
  let gz = 0;
  const parts = [];
  for (const name of fs.readdirSync(site)) {
    const bytes = fs.readFileSync(path.join(site, name));
    const packed = zlib.gzipSync(bytes, { level: 9 }).length;
    raw += bytes.length;
    gz += packed;
    parts.push(`${name} ${bytes.length} (${packed} gzipped)`);
  }
  return { raw, gz, parts };
}

function stats(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
  return { n: sorted.length, p50: at(0.5), p95: at(0.95), max: sorted[sorted.length - 1] };
}

async function main() {
  fs.mkdirSync(shots, { recursive: true });
  const { server, url } = await serve(site);
  const userDir = fs.mkdtempSync(path.join(os.tmpdir(), 'vela-web-'));
  const page_url = `${url}index.html?seed=${SEED}`;
  try {
    const size = sizes();
    console.log(`page: ${size.raw} bytes, ${size.gz} gzipped: ${size.parts.join(', ')}`);
    check(size.raw < 8 * 1024 * 1024, 'the page is under 8 MB');

    // Keys: the main menu into the first level, its run saved to IndexedDB.
    let { context, page } = await launch(userDir);
    const first_ms = await open(page, page_url);
    console.log(`first frame after ${first_ms.toFixed(0)} ms`);
    await mainMenu(page);
    await wait(500);
    await shot(page, 'main_menu_1280x800.png');
    await page.setViewportSize({ width: 1920, height: 1080 });
    await wait(700);
    await shot(page, 'main_menu_1920x1080.png');
    await page.setViewportSize({ width: 1280, height: 800 });
    await wait(500);
    check((await gameFile(page, 'run.json')) === null, 'a fresh browser has no saved run');
    const audio_before = await page.evaluate(() =>
      Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : null);
    console.log(`audio before the first press: ${audio_before === null ? 'no device' : audio_before}`);
    // A second tab of the game plays without writing the player's folder.
    const second = await context.newPage();
    const second_messages = [];
    second.on('console', (m) => second_messages.push(m.text()));
    await open(second, page_url);
    const told = await waitFor('second tab', 5, async () => second_messages.some((m) => /open in another tab/.test(m)));
    if (!check(told, 'a second tab is told it saves nothing')) console.log(second_messages);
    await second.close();

    // Full screen on request: the corner button, and the canvas follows.
    await page.click('#full');
    check(await waitFor('full screen', 5, () => page.evaluate(() => document.fullscreenElement !== null)),
      'the corner button makes the page full screen');
    await page.evaluate(() => document.exitFullscreen());
    await wait(500);

    await pressTo(page, 'Enter', 'new_run', 'Play');
    await wait(500);
    await shot(page, 'new_run.png');
    await pressTo(page, 'Enter', 'route', 'Go');
    await wait(800);
    await shot(page, 'route.png');
    await pressTo(page, 'Enter', 'pre_level', 'the first place on the route');
    await wait(500);
    await shot(page, 'pre_level.png');
    // IndexedDB refuses every copy for a while: the player is told, the page keeps trying.
    await page.evaluate(() => {
      window.__vela.syncfs = Module.FS.syncfs;
      Module.FS.syncfs = (populate, done) => setTimeout(() => done(new Error('QuotaExceededError')), 10);
    });
    await pressTo(page, 'Enter', 'game', 'Open the bar');
    await wait(2500);
    await shot(page, 'level.png');
    const started = await gameFile(page, 'run.json');
    check(started !== null && started.includes(SEED), 'starting the level saved the run');
    check(await waitFor('warning', 10, async () => page.messages.some((m) => /keeps failing/.test(m))),
      'a store that keeps failing is reported');
    await shot(page, 'storage_failed.png');
    check((await storedFile(page, 'run.json')) !== started, "the level's run did not reach IndexedDB while it refused");
    await page.evaluate(() => (Module.FS.syncfs = window.__vela.syncfs));
    check(await waitFor('stored', 40, async () => (await storedFile(page, 'run.json')) === started),
      'the saved run reached IndexedDB once it took copies again');
    await shot(page, 'storage_stored_again.png');

    // A reload in the middle of the level: the main menu offers the run again, and goes on with it.
    const fresh_menu = fs.readFileSync(path.join(shots, 'main_menu_1280x800.png'));
    await page.reload();
    await page.waitForFunction(() => window.__vela && window.__vela.frames > 5, null, { timeout: 30000 });
    await mainMenu(page);
    await wait(500);
    await shot(page, 'main_menu_continue.png');
    check((await gameFile(page, 'run.json')) === started, 'the started run is there after a reload');
    check(!fresh_menu.equals(fs.readFileSync(path.join(shots, 'main_menu_continue.png'))),
      'the main menu after the reload is not the fresh one (it offers the run)');
    await pressTo(page, 'Enter', 'pre_level', 'Continue');
    await wait(500);
    await shot(page, 'continue_pre_level.png');
    await pressTo(page, 'Enter', 'game', 'Open the bar');
    await wait(1500);

    // The level to its end with keys: moving, serving all three drinks, catching.
    await page.evaluate(() => (window.__vela.record = true));
    const KEYS = ['ArrowUp', 'Digit1', 'Space', 'ArrowUp', 'Digit2', 'ArrowDown', 'Digit3', 'Space', 'ArrowDown', 'Digit1'];
    let k = 0;
    let shotTaken = false;
    const ended = await waitFor('level end', 300, async () => (await gameFile(page, 'profile.json')) !== null,
      async () => {
        await page.keyboard.press(KEYS[k++ % KEYS.length]);
        await wait(120);
        if (!shotTaken && k === 60) {
          await shot(page, 'level_keys.png');
          shotTaken = true;
        }
      });
    check(ended, 'the level played with keys came to its end (the profile was credited)');
    // Browsers start audio suspended; SDL resumes it at the first key.
    const audio = await page.evaluate(() =>
      Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : null);
    if (audio === null) console.log('(the game opened no audio device)');
    else check(audio === 'running', `audio runs after the first keys (${audio})`);
    await wait(1500);
    await shot(page, 'level_end.png');
    const profile = await gameFile(page, 'profile.json');
    check(await waitFor('stored', 5, async () => (await storedFile(page, 'profile.json')) === profile),
      'the credited profile reached IndexedDB');
    const run_after = await gameFile(page, 'run.json');

    // Another reload finds the ended run and the profile where the game left them.
    await page.reload();
    await page.waitForFunction(() => window.__vela && window.__vela.frames > 5, null, { timeout: 30000 });
    await wait(800);
    await shot(page, 'main_menu_after_reload.png');
    check((await gameFile(page, 'run.json')) === run_after, 'the run is there after a reload');
    check((await gameFile(page, 'profile.json')) === profile, 'the profile is there after a reload');
    // What the game holds when the browser closes is what it must find after the restart: the
    // reloaded game may still credit the ended run, so take its files as they stand and let them land.
    await wait(1500);
    const run_at_close = await gameFile(page, 'run.json');
    const profile_at_close = await gameFile(page, 'profile.json');
    check(await waitFor('stored', 10, async () => (await storedFile(page, 'profile.json')) === profile_at_close &&
      (await storedFile(page, 'run.json')) === run_at_close), 'the files reached IndexedDB before the browser closes');
    if (profile_at_close !== profile) console.log('(the reloaded game saved the profile again)');
    await context.close();

    // So does a new start of the browser on the same profile folder.
    ({ context, page } = await launch(userDir));
    await open(page, page_url);
    check((await gameFile(page, 'run.json')) === run_at_close, 'the run is there after the browser restarts');
    const restarted = await gameFile(page, 'profile.json');
    if (!check(restarted === profile_at_close, 'the profile is there after the browser restarts')) {
      fs.writeFileSync(path.join(shots, 'profile_at_close.json'), String(profile_at_close));
      fs.writeFileSync(path.join(shots, 'profile_after_restart.json'), String(restarted));
    }
    await context.close();

    // The figure: the game's work per frame in a busy level, the bot serving, nothing else going on
    // (in Danish, for a look at the texts).
    ({ context, page } = await launch(fs.mkdtempSync(path.join(os.tmpdir(), 'vela-web-busy-'))));
    await open(page, `${url}index.html?level=dome_3b&bot=reference&seed=${SEED}&lang=da`);
    await wait(5000);
    await page.evaluate(() => {
      window.__vela.durations = [];
      window.__vela.record = true;
      window.__vela.started = performance.now();
      window.__vela.frames_at_start = window.__vela.frames;
    });
    await wait(20000);
    const busy = await page.evaluate(() => ({
      durations: window.__vela.durations,
      rate: ((window.__vela.frames - window.__vela.frames_at_start) * 1000) / (performance.now() - window.__vela.started),
    }));
    const frames = stats(busy.durations);
    console.log(`busy level (dome_3b, the bot serving): ${frames.n} frames at ${busy.rate.toFixed(1)} per second, ` +
      `work per frame median ${frames.p50.toFixed(2)} ms, 95th percentile ${frames.p95.toFixed(2)} ms, ` +
      `longest ${frames.max.toFixed(2)} ms`);
    await shot(page, 'busy_level_da.png');
    await context.close();

    // A changed setting survives a reload. The places clicked are those of the main menu's Settings
    // tile, the music slider and Back at 1280 x 800 (build/web/shots/settings.png shows them).
    ({ context, page } = await launch(fs.mkdtempSync(path.join(os.tmpdir(), 'vela-web-settings-'))));
    await open(page, page_url);
    await mainMenu(page);
    await page.mouse.click(797, 512);
    check(await waitScreen(page, 'settings'), 'the Settings tile leads to the settings screen');
    await wait(500);
    await shot(page, 'settings.png');
    await page.mouse.click(700, 188);
    await wait(500);
    await page.mouse.click(1207, 43);
    await wait(800);
    const settings = await gameFile(page, 'settings.cfg');
    check(settings !== null && /music/.test(settings), 'the changed music volume was saved');
    check(await waitFor('stored', 10, async () => (await storedFile(page, 'settings.cfg')) === settings),
      'the settings reached IndexedDB');
    await page.reload();
    await page.waitForFunction(() => window.__vela && window.__vela.frames > 5, null, { timeout: 30000 });
    await mainMenu(page);
    check((await gameFile(page, 'settings.cfg')) === settings, 'the settings are there after a reload');
    await page.mouse.click(797, 512);
    await waitScreen(page, 'settings');
    await wait(500);
    await shot(page, 'settings_after_reload.png');
    await context.close();

    // A touch screen: taps go from the main menu into the first level.
    ({ context, page } = await launch(fs.mkdtempSync(path.join(os.tmpdir(), 'vela-web-touch-')), {
      hasTouch: true,
      isMobile: false,
    }));
    await open(page, page_url);
    check(await page.evaluate(() => navigator.maxTouchPoints > 0), 'the page sees a touch screen');
    await mainMenu(page);
    await wait(500);
    await shot(page, 'touch_main_menu.png');
    // Play and Go stand in the middle, Start the shift in the route's side panel, Open the bar in the
    // middle again.
    for (const [place, x, screen] of [['Play', 0.5, 'new_run'], ['Go', 0.5, 'route'],
      ['Start the shift', 0.832, 'pre_level'], ['Open the bar', 0.5, 'game']]) {
      check(await tapTo(page, x, screen), `a tap on ${place} leads to the ${screen} screen`);
      await wait(800);
      await shot(page, `touch_${screen}.png`);
    }
    check((await gameFile(page, 'run.json')) !== null, 'the level reached by taps saved its run');
    // The level to its end with taps: the drink buttons on the right, catch on the left, and the
    // lanes (places of the touch controls at 1280 x 800, as build/web/shots/touch_game.png shows).
    const TAPS = [[0.94, 0.33], [0.4, 0.35], [0.94, 0.49], [0.056, 0.41], [0.45, 0.45], [0.94, 0.65],
      [0.5, 0.55], [0.94, 0.33], [0.056, 0.41], [0.35, 0.3]];
    const [tw, th] = await page.evaluate(() => [innerWidth, innerHeight]);
    let t = 0;
    const tapped_to_end = await waitFor('level end', 300, async () => (await gameFile(page, 'profile.json')) !== null,
      async () => {
        const [x, y] = TAPS[t++ % TAPS.length];
        await page.touchscreen.tap(tw * x, th * y);
        await wait(120);
        if (t === 40) await shot(page, 'touch_level_taps.png');
      });
    check(tapped_to_end, 'the level played with taps came to its end (the profile was credited)');
    await wait(1500);
    await shot(page, 'touch_level_end.png');
    await context.close();
  } finally {
    server.kill();
  }
  console.log(failures ? `${failures} checks failed` : 'all checks held');
  process.exit(failures ? 1 : 0);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
