// Draws frames of movies with the reference Flash player's web build in headless Chromium and
// writes them as PNGs. Used as a measuring instrument only.
//
//   node reference.mjs MODULES_DIR OUT_DIR FILE.swf:FRAME[:over|down:X:Y] ...
//
// MODULES_DIR holds node_modules with @ruffle-rs/ruffle and puppeteer-core. Each movie is drawn
// at its stage size into OUT_DIR/NAME@FRAME.ref.png (NAME@FRAME-over.ref.png with a pointer:
// once at the frame, the pointer moves to the stage point X, Y in pixels, and for "down" the
// left button is pressed there). The page's clock is ours: requestAnimationFrame, performance.now and
// Date.now are replaced before the player loads, and the player only ever sees time we give it.
// After the movie is loaded the clock stands still for a few animation frames, then moves one
// frame interval per animation frame, FRAME + 1 times: the player runs its first frame (frame 0)
// on the first interval, as measured on a shape tween that changes every frame. A last half
// interval keeps the player clear of a frame boundary without reaching the next frame.
import { createServer } from "node:http";
import { readFile, writeFile, mkdtemp } from "node:fs/promises";
import { tmpdir } from "node:os";
import { join, basename, resolve } from "node:path";
import { createRequire } from "node:module";

const [modules, outDir, ...jobs] = process.argv.slice(2);
const require = createRequire(join(resolve(modules), "package.json"));
const puppeteer = require("puppeteer-core");
const ruffleDir = join(resolve(modules), "node_modules/@ruffle-rs/ruffle");

const types = { ".js": "text/javascript", ".wasm": "application/wasm", ".swf": "application/x-shockwave-flash", ".html": "text/html" };
const movies = new Map();
const server = createServer(async (req, res) => {
  const path = decodeURIComponent(new URL(req.url, "http://x").pathname);
  try {
    let body, type;
    if (path === "/index.html") {
      body = '<!doctype html><html><body style="margin:0;background:#888"><div id="c"></div><script src="/ruffle/ruffle.js"></script></body></html>';
      type = types[".html"];
    } else if (path.startsWith("/ruffle/")) {
      body = await readFile(join(ruffleDir, basename(path)));
      type = types[path.slice(path.lastIndexOf("."))] || "application/octet-stream";
    } else if (movies.has(path)) {
      body = await readFile(movies.get(path));
      type = types[".swf"];
    } else throw new Error("not found");
    res.writeHead(200, { "Content-Type": type });
    res.end(body);
  } catch {
    res.writeHead(404);
    res.end();
  }
});
await new Promise((r) => server.listen(0, "127.0.0.1", r));
const origin = `http://127.0.0.1:${server.address().port}`;

const browser = await puppeteer.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  headless: true,
  userDataDir: await mkdtemp(join(tmpdir(), "movie-compare-chromium-")),
  args: ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
         "--disable-background-networking", "--disable-component-update", "--disable-sync"],
});

// The page's own clock, installed before any script of the page runs.
const fakeClock = () => {
  let now = 1000;
  let queue = [];
  let nextId = 1;
  window.requestAnimationFrame = (cb) => { const id = nextId++; queue.push([id, cb]); return id; };
  window.cancelAnimationFrame = (id) => { queue = queue.filter(([i]) => i !== id); };
  performance.now = () => now;
  const start = Date.now();
  Date.now = () => start + now;
  window.__tick = (ms) => {
    now += ms;
    const run = queue;
    queue = [];
    for (const [, cb] of run) cb(now);
    return run.length;
  };
};

for (const job of jobs) {
  const [file, frameText, pointer, px, py] = job.split(":");
  const frame = Number(frameText);
  const name = basename(file, ".swf");
  const shot = `${name}@${frame}${pointer ? `-${pointer}` : ""}.ref.png`;
  movies.set(`/${name}.swf`, file);
  const page = await browser.newPage();
  page.on("pageerror", (e) => console.error(`${name}: page error ${e.message}`));
  await page.evaluateOnNewDocument(fakeClock);
  await page.goto(`${origin}/index.html`);
  const meta = await page.evaluate(async (url) => {
    const player = window.RufflePlayer.newest().createPlayer();
    document.getElementById("c").appendChild(player);
    const loaded = new Promise((r) => player.addEventListener("loadedmetadata", r));
    player.ruffle().load({
      url, autoplay: "on", unmuteOverlay: "hidden", splashScreen: false, letterbox: "off",
      warnOnUnsupportedContent: false, contextMenu: "off", allowNetworking: "none",
      preferredRenderer: "canvas", quality: "high",
    });
    // Load and start while the clock stands still; timers still run.
    for (let i = 0; i < 1200 && !player.ruffle().metadata; ++i) {
      await new Promise((r) => setTimeout(r, 25));
      window.__tick(0);
    }
    await Promise.race([loaded, new Promise((r) => setTimeout(r, 5000))]);
    const m = player.ruffle().metadata;
    if (!m) return null;
    player.style.width = `${m.width}px`;
    player.style.height = `${m.height}px`;
    return { width: m.width, height: m.height, frameRate: m.frameRate };
  }, `/${name}.swf`);
  if (!meta) {
    console.error(`${name}: the reference player did not load it`);
    await page.close();
    continue;
  }
  await page.setViewport({ width: Math.ceil(meta.width), height: Math.ceil(meta.height) });
  const interval = 1000 / meta.frameRate;
  await page.evaluate(async (frame, interval) => {
    const settle = () => new Promise((r) => setTimeout(r, 20));
    for (let i = 0; i < 5; ++i) { window.__tick(0); await settle(); }
    for (let i = 0; i <= frame; ++i) { window.__tick(interval); await settle(); }
    window.__tick(interval / 2);
    await settle();
    window.__tick(0);
    await settle();
  }, frame, interval);
  if (pointer) {
    await page.mouse.move(Number(px), Number(py));
    if (pointer === "down") await page.mouse.down();
    await page.evaluate(async () => {
      for (let i = 0; i < 3; ++i) {
        window.__tick(0);
        await new Promise((r) => setTimeout(r, 20));
      }
    });
  }
  const png = await page.screenshot({ clip: { x: 0, y: 0, width: meta.width, height: meta.height } });
  await writeFile(join(outDir, shot), png);
  await page.close();
}
await browser.close();
server.close();
