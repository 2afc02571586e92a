// The least a page can do to show the game's first frame, for the benchmark
// to hold the real page against: it fetches the bytes the game needs before
// it starts (the site's wasm, compiled and instantiated streaming, the file
// list, every picture and sound it names, the score's face), then draws
// ROOF.bmp into a canvas and marks `roofjump-first-frame`, as the page does
// when it puts its first frame. No layout, no modules, no game: what is left
// of the real page's time is the network's and the browser's.
//
// Written from the built site as it stands (whatever the wasm, the face and
// the files are called), into that site's folder as minimal.html, so that it
// asks the same server for the same URLs and gets them compressed the same.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

export const MINIMAL_PAGE = 'minimal.html';
const FIRST_PICTURE = 'ROOF.bmp';
const FACE = /\.(ttf|otf|woff2?)$/i;

// The page's script, run as soon as it is parsed. Everything is asked for at
// once; the picture is decoded by hand (uncompressed 24- and 32-bit BMP, as
// the game's are, else by the browser), which is less than the browser's
// decoder takes to start.
function script({wasm, imports, faces, files, picture}) {
  return `
const stub = () => 0;
const imports = Object.fromEntries(
  Object.entries(${JSON.stringify(imports)}).map(([m, names]) => [
    m,
    Object.fromEntries(names.map((n) => [n, stub])),
  ]),
);
const bytes = (url) =>
  fetch(url).then((r) => {
    if (!r.ok) throw new Error(url + ': ' + r.status);
    return r.arrayBuffer();
  });
const files = ${JSON.stringify(files)};
const faces = ${JSON.stringify(faces)};
async function draw(buffer) {
  const canvas = document.getElementById('game');
  const context = canvas.getContext('2d');
  const view = new DataView(buffer);
  const offset = view.getUint32(10, true);
  const width = view.getInt32(18, true);
  const height = view.getInt32(22, true);
  const bits = view.getUint16(28, true);
  const compression = view.getUint32(30, true);
  if ((bits !== 24 && bits !== 32) || compression !== 0 || width <= 0) {
    context.drawImage(await createImageBitmap(new Blob([buffer])), 0, 0);
    return;
  }
  const rows = Math.abs(height);
  const step = bits / 8;
  const stride = (width * step + 3) & ~3;
  const image = context.createImageData(Math.min(width, canvas.width), Math.min(rows, canvas.height));
  const src = new Uint8Array(buffer);
  const out = image.data;
  for (let y = 0; y < image.height; ++y) {
    let s = offset + (height > 0 ? rows - 1 - y : y) * stride;
    let o = y * image.width * 4;
    for (let x = 0; x < image.width; ++x, s += step, o += 4) {
      out[o] = src[s + 2];
      out[o + 1] = src[s + 1];
      out[o + 2] = src[s];
      out[o + 3] = 255;
    }
  }
  context.putImageData(image, 0, 0);
}
Promise.all([
  fetch(${JSON.stringify(wasm)}, {credentials: 'same-origin'}).then((r) =>
    WebAssembly.instantiateStreaming(r, imports),
  ),
  bytes('files/index.json'),
  Promise.all(faces.map(bytes)),
  Promise.all(files.map((n) => bytes('files/' + encodeURIComponent(n)))),
])
  .then(([, , , got]) => draw(got[files.indexOf(${JSON.stringify(picture)})]))
  .then(() => performance.mark('roofjump-first-frame'))
  .catch((e) => {
    window.minimalPageFailed = String(e);
  });
`;
}

// Writes minimal.html (and its precompressed copies, as scripts/web.sh makes
// them for every file) into the built site `site`; answers its file name.
export function writeMinimalPage(site) {
  // The wasm and the face wherever in the site they are; the page asks for
  // them by their URLs relative to it.
  const all = fs.readdirSync(site, {recursive: true});
  const url = (f) => f.split(path.sep).map(encodeURIComponent).join('/');
  const wasms = all.filter((f) => f.endsWith('.wasm'));
  if (wasms.length !== 1) {
    throw new Error(`${site}: not one wasm but ${wasms.length} (${wasms.join(', ')})`);
  }
  const faces = all.filter((f) => FACE.test(f)).map(url);
  const files = JSON.parse(fs.readFileSync(path.join(site, 'files/index.json'), 'utf8'));
  if (!files.includes(FIRST_PICTURE)) {
    throw new Error(`${site}/files/index.json names no ${FIRST_PICTURE}`);
  }
  // Every import a do-nothing function: the page instantiates the wasm but
  // never calls into it. A wasm that imports its memory or table would need
  // them made here.
  const module = new WebAssembly.Module(fs.readFileSync(path.join(site, wasms[0])));
  const imports = {};
  for (const {module: from, name, kind} of WebAssembly.Module.imports(module)) {
    if (kind !== 'function') {
      throw new Error(
        `${wasms[0]} imports a ${kind} (${from}.${name}); the minimal page makes functions only`,
      );
    }
    (imports[from] ??= []).push(name);
  }
  // No icon to ask for: the browser would ask for favicon.ico, which the
  // site has not got.
  const html = `<!doctype html>
<html lang="en">
<head>
<meta charset="utf-8">
<title>roofjump: the least a page can do</title>
<link rel="icon" href="data:,">
</head>
<body>
<canvas id="game" width="639" height="475"></canvas>
<script>${script({wasm: url(wasms[0]), imports, faces, files, picture: FIRST_PICTURE})}</script>
</body>
</html>
`;
  const file = path.join(site, MINIMAL_PAGE);
  fs.writeFileSync(file, html);
  fs.writeFileSync(`${file}.gz`, zlib.gzipSync(html, {level: 9}));
  fs.writeFileSync(
    `${file}.br`,
    zlib.brotliCompressSync(html, {params: {[zlib.constants.BROTLI_PARAM_QUALITY]: 11}}),
  );
  return MINIMAL_PAGE;
}
