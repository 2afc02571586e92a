#!/usr/bin/env python3
"""Bitmaps from the tools players make pictures with, read by the game.

Writes one source picture at each of the game's sprite widths (63, 145, 153)
and at 640 x 480, with a magenta margin and bottom-left pixel like a sprite
and colours that change with the row, the column and the channel. Then
ImageMagick, GraphicsMagick, netpbm, ffmpeg and Pillow write it in every
bitmap format a player would plausibly pick (palettes with and without RLE,
4- and 1-bit, 16-bit 5-5-5 and 5-6-5, 24- and 32-bit, V4/V5 and OS/2
headers), all in a temporary folder. Each file must load in bmpcheck, give
the same pixels as ImageMagick reading the same file (16-bit channels may
differ by one in rounding), and keep the magenta key where its format can.
The commands assets/README.md gives for each tool are run as written.

A missing tool fails the test, naming its Debian package, unless
ROOFJUMP_ALLOW_MISSING_ENCODERS=1 is set.

  encoder_corpus_test.py --bmpcheck build/bmpcheck [--keep DIR]
"""

import argparse
import concurrent.futures
import os
import shlex
import shutil
import subprocess
import sys
import tempfile

SIZES = [(63, 65), (145, 129), (153, 169), (640, 480)]
MAGENTA = (255, 0, 255)

# What each tool needs, and the Debian package it comes from.
TOOLS = {
    "ImageMagick": (["convert"], "imagemagick"),
    "GraphicsMagick": (["gm"], "graphicsmagick"),
    "netpbm": (["ppmtobmp", "pnmquant"], "netpbm"),
    "ffmpeg": (["ffmpeg"], "ffmpeg"),
    "Pillow": ([], "python3-pil"),
}

# Key checks: "magenta" where the format keeps the key exact, "white" for
# 1-bit pictures (the game keys them out white), None where colours change
# (grey pictures).
EXACT, WHITE, NONE = "magenta", "white", None

# (name, command with {src} and {out}, key check). Names with 555, 565 or
# 444 hold fewer bits a channel: only those bits must agree with ImageMagick,
# whose widening differs from ours in rounding (it reads 4-bit 15 as 240).
IMAGEMAGICK = [
    ("im-bmp3-pal8-rle8", "convert {src} -type palette BMP3:{out}", EXACT),
    ("im-v5-pal8-rle8", "convert {src} -type palette BMP:{out}", EXACT),
    ("im-bmp3-pal8", "convert {src} -type palette -compress none BMP3:{out}", EXACT),
    ("im-os2-pal8", "convert {src} -type palette BMP2:{out}", EXACT),
    ("im-bmp3-pal4", "convert {src} -colors 16 -type palette BMP3:{out}", EXACT),
    ("im-v5-pal4", "convert {src} -colors 16 -type palette BMP:{out}", EXACT),
    ("im-bmp3-pal1", "convert {src} -monochrome BMP3:{out}", WHITE),
    ("im-bmp3-grey-rle8", "convert {src} -colorspace gray -type palette BMP3:{out}", NONE),
    ("im-bmp3-rgb24", "convert {src} -type truecolor BMP3:{out}", EXACT),
    ("im-v5-rgb24", "convert {src} BMP:{out}", EXACT),
    ("im-os2-rgb24", "convert {src} -type truecolor BMP2:{out}", EXACT),
    ("im-v5-rgb565", "convert {src} -define bmp:subtype=RGB565 BMP:{out}", EXACT),
    ("im-v5-rgb555", "convert {src} -define bmp:subtype=RGB555 BMP:{out}", EXACT),
    ("im-v5-argb32", "convert {src} -alpha set BMP:{out}", EXACT),
    (
        "im-v5-argb32-half",
        "convert {src} -alpha set -channel A -evaluate set 50% +channel BMP:{out}",
        EXACT,
    ),
]
GRAPHICSMAGICK = [
    ("gm-pal8-rle8", "gm convert {src} -colors 256 -type palette {out}", EXACT),
    ("gm-bmp3-pal8-rle8", "gm convert {src} -colors 256 -type palette BMP3:{out}", EXACT),
    ("gm-pal8", "gm convert {src} -colors 256 -type palette -compress none {out}", EXACT),
    ("gm-os2-pal8", "gm convert {src} -colors 256 -type palette BMP2:{out}", EXACT),
    # GraphicsMagick's 16-colour quantiser moves magenta to #fe00fe.
    ("gm-pal4", "gm convert {src} -colors 16 -type palette {out}", NONE),
    ("gm-pal1", "gm convert {src} -monochrome {out}", WHITE),
    ("gm-rgb24", "gm convert {src} -type truecolor {out}", EXACT),
    ("gm-os2-rgb24", "gm convert {src} BMP2:{out}", EXACT),
    ("gm-v4-argb32", "gm convert {src} -matte {out}", EXACT),
]
NETPBM = [
    ("pbm-rgb24", "ppmtobmp -windows -bpp 24 {src} > {out}", EXACT),
    ("pbm-pal8", "pnmquant -quiet 256 {src} | ppmtobmp -windows -bpp 8 > {out}", EXACT),
    ("pbm-pal4", "pnmquant -quiet 16 {src} | ppmtobmp -windows -bpp 4 > {out}", EXACT),
    ("pbm-pal1", "pnmquant -quiet 2 {src} | ppmtobmp -windows -bpp 1 > {out}", WHITE),
    ("pbm-os2-rgb24", "ppmtobmp -os2 -bpp 24 {src} > {out}", EXACT),
    ("pbm-os2-pal8", "pnmquant -quiet 256 {src} | ppmtobmp -os2 -bpp 8 > {out}", EXACT),
]
# ffmpeg's pixel formats, all written by one run per size. Its 3-3-2
# palettes (pal8, rgb8, bgr8) hold #fc00ff, not magenta.
FFMPEG = [
    ("bgr24", EXACT),
    ("bgra", EXACT),
    ("pal8", NONE),
    ("gray", NONE),
    ("rgb8", NONE),
    ("bgr8", NONE),
    ("rgb4_byte", EXACT),
    ("bgr4_byte", EXACT),
    ("monob", WHITE),
    ("rgb555le", EXACT),
    ("rgb565le", EXACT),
    ("rgb444le", EXACT),
]
# Pillow's modes, all written by one Python run.
PILLOW = [
    ("pil-rgb24", "im", EXACT),
    ("pil-rgba32", "im.convert('RGBA')", EXACT),
    ("pil-pal8", "im.quantize(256)", EXACT),
    ("pil-pal16", "im.quantize(16)", EXACT),
    ("pil-web", "im.convert('P')", EXACT),
    ("pil-grey", "im.convert('L')", NONE),
    ("pil-mono", "im.convert('1')", WHITE),
]
# A 640 x 480 picture of one colour but for 20 pixels (fewer colours make a
# 1- or 4-bit file): as many pixels a byte as these encoders write, which the
# reader's cap for run-length data must let through.
FLAT = [
    ("im-flat-pal8-rle8", "convert {src} -type palette BMP3:{out}"),
    ("gm-flat-pal8-rle8", "gm convert {src} -type palette {out}"),
]

# The commands assets/README.md gives, on a sprite drawn on transparency.
README = [
    (
        "readme-im",
        "ImageMagick",
        "convert {png} -background magenta -flatten -type palette BMP3:{out}",
    ),
    (
        "readme-gm",
        "GraphicsMagick",
        "gm convert {png} -background magenta -flatten -colors 256 -type palette {out}",
    ),
    ("readme-pbm", "netpbm", "pngtopam -mix -background=rgb:ff/00/ff {png} | ppmtobmp > {out}"),
    (
        "readme-ffmpeg",
        "ffmpeg",
        'ffmpeg -v error -y -i {png} -filter_complex "color=c=0xff00ff:s={w}x{h},format=rgb24[k];'
        '[k][0]overlay=format=rgb:shortest=1,format=bgr24" {out}',
    ),
]
PILLOW_README = (
    "readme-pil",
    "Image.alpha_composite(Image.new('RGBA', im.size, " "(255, 0, 255, 255)), im).convert('RGB')",
)


def source_ppm(width, height):
    """A sprite-like picture of 243 colours, so that palette formats keep them
    all: a magenta margin at the left and the bottom (the bottom-left pixel
    is magenta) around a figure whose red steps with the column, green with
    the row and blue along diagonals three pixels wide, crossed by white rows
    and black columns."""
    rows = []
    margin_x, margin_y = width // 5, height // 6
    for y in range(height):
        row = bytearray()
        for x in range(width):
            if x < margin_x or y >= height - margin_y:
                row += bytes(MAGENTA)
            elif y % 16 == 3:
                row += b"\xff\xff\xff"
            elif x % 9 == 4:
                row += b"\x00\x00\x00"
            else:
                row += bytes(
                    (x * 8 // width * 36, y * 6 // height * 51, (x + 2 * y) // 3 % 5 * 60 + 10)
                )
        rows.append(bytes(row))
    return b"P6\n%d %d\n255\n" % (width, height) + b"".join(rows)


def flat_ppm(width, height):
    """Magenta with 20 grey pixels of their own at the top left."""
    pixels = bytearray(bytes(MAGENTA) * (width * height))
    for x in range(20):
        pixels[x * 3 : x * 3 + 3] = bytes((x * 12,) * 3)
    return b"P6\n%d %d\n255\n" % (width, height) + bytes(pixels)


def read_ppm(path):
    """(width, height, RGB bytes) of a binary PPM with a maxval of 255."""
    with open(path, "rb") as f:
        data = f.read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos : pos + 1].isspace():
            pos += 1
        if data[pos : pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end : end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P6" or fields[3] != b"255":
        raise ValueError(f"{path}: not an 8-bit P6 file")
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[pos + 1 : pos + 1 + width * height * 3]


def run(command):
    """Runs a shell command of paths we made; returns (ok, output)."""
    p = subprocess.run(command, shell=True, capture_output=True, text=True)
    return p.returncode == 0, (p.stdout + p.stderr).strip()


def pillow_python():
    """An interpreter with Pillow: this one, or the system's."""
    for python in [sys.executable, "/usr/bin/python3"]:
        if (
            os.path.exists(python)
            and subprocess.run([python, "-c", "import PIL"], capture_output=True).returncode == 0
        ):
            return python
    return None


def missing_tools():
    missing = []
    for tool, (programs, package) in TOOLS.items():
        absent = [p for p in programs if shutil.which(p) is None]
        if tool == "Pillow" and pillow_python() is None:
            absent = ["the Python module PIL"]
        if absent:
            missing.append((tool, absent, package))
    return missing


class Corpus:
    def __init__(self, work):
        self.work = work
        self.files = []  # (label, path, key check, bits a channel)
        self.failures = []

    def add(self, label, path, key):
        bits = 5 if "555" in label or "565" in label else 4 if "444" in label else 8
        self.files.append((label, path, key, bits))

    def fail(self, text):
        self.failures.append(text)


def encode(corpus, pool, available):
    jobs = []
    q = shlex.quote
    for width, height in SIZES:
        size = f"{width}x{height}"
        src = os.path.join(corpus.work, f"src-{size}.ppm")
        png = os.path.join(corpus.work, f"hero-{size}.png")
        with open(src, "wb") as f:
            f.write(source_ppm(width, height))
        tables = [
            ("ImageMagick", IMAGEMAGICK),
            ("GraphicsMagick", GRAPHICSMAGICK),
            ("netpbm", NETPBM),
        ]
        for tool, table in tables:
            if tool not in available:
                continue
            for name, command, key in table:
                out = os.path.join(corpus.work, f"{name}-{size}.bmp")
                corpus.add(f"{name} {size}", out, key)
                jobs.append((f"{name} {size}", command.format(src=q(src), out=q(out))))
        if "ffmpeg" in available:
            outputs = []
            for fmt, key in FFMPEG:
                out = os.path.join(corpus.work, f"ff-{fmt}-{size}.bmp")
                corpus.add(f"ff-{fmt} {size}", out, key)
                outputs.append(f"-pix_fmt {fmt} {q(out)}")
            jobs.append((f"ffmpeg {size}", f"ffmpeg -v error -y -i {q(src)} " + " ".join(outputs)))
    flat = os.path.join(corpus.work, "flat-640x480.ppm")
    with open(flat, "wb") as f:
        f.write(flat_ppm(640, 480))
    for name, command in FLAT:
        if ("ImageMagick" if name.startswith("im") else "GraphicsMagick") in available:
            out = os.path.join(corpus.work, f"{name}-640x480.bmp")
            corpus.add(f"{name} 640x480", out, EXACT)
            jobs.append((f"{name} 640x480", command.format(src=q(flat), out=q(out))))
    # The sprites on transparency come first: the README's commands need them.
    if "ImageMagick" in available:
        for width, height in SIZES:
            size = f"{width}x{height}"
            src = q(os.path.join(corpus.work, f"src-{size}.ppm"))
            png = q(os.path.join(corpus.work, f"hero-{size}.png"))
            ok, out = run(f"convert {src} -transparent magenta {png}")
            if not ok:
                corpus.fail(f"cannot make the transparent sprite {size}: {out}")
    for width, height in SIZES:
        size = f"{width}x{height}"
        png = os.path.join(corpus.work, f"hero-{size}.png")
        for name, tool, command in README:
            if tool in available and "ImageMagick" in available:
                out = os.path.join(corpus.work, f"{name}-{size}.bmp")
                corpus.add(f"{name} {size}", out, EXACT)
                jobs.append(
                    (f"{name} {size}", command.format(png=q(png), out=q(out), w=width, h=height))
                )
    results = list(pool.map(lambda job: (job[0], run(job[1])), jobs))
    for label, (ok, output) in results:
        if not ok:
            corpus.fail(f"{label}: the encoder failed: {output}")
    if "Pillow" in available:
        encode_pillow(corpus)


def encode_pillow(corpus):
    lines = ["from PIL import Image"]
    for width, height in SIZES:
        size = f"{width}x{height}"
        src = os.path.join(corpus.work, f"src-{size}.ppm")
        lines.append(f"im = Image.open({src!r}).convert('RGB')")
        for name, expression, key in PILLOW:
            out = os.path.join(corpus.work, f"{name}-{size}.bmp")
            corpus.add(f"{name} {size}", out, key)
            lines.append(f"({expression}).save({out!r})")
        png = os.path.join(corpus.work, f"hero-{size}.png")
        if os.path.exists(png):
            name, expression = PILLOW_README
            out = os.path.join(corpus.work, f"{name}-{size}.bmp")
            corpus.add(f"{name} {size}", out, EXACT)
            lines.append(f"im = Image.open({png!r}).convert('RGBA')")
            lines.append(f"({expression}).save({out!r})")
    p = subprocess.run([pillow_python(), "-c", "\n".join(lines)], capture_output=True, text=True)
    if p.returncode != 0:
        corpus.fail(f"Pillow failed: {p.stderr.strip()}")


def reference_pictures(corpus):
    """ImageMagick's reading of every file, as PPM, in a few runs."""
    present = [f for f in corpus.files if os.path.exists(f[1])]
    refs = {}
    for start in range(0, len(present), 40):
        chunk = present[start : start + 40]
        pattern = os.path.join(corpus.work, f"ref-{start:04d}-%03d.ppm")
        names = " ".join(shlex.quote(path) for _, path, _, _ in chunk)
        ok, out = run(f"convert {names} -depth 8 +adjoin {shlex.quote('ppm:' + pattern)}")
        if not ok:
            corpus.fail(f"ImageMagick could not read the files from {chunk[0][0]} on: {out}")
            continue
        for k, (_, path, _, _) in enumerate(chunk):
            refs[path] = pattern % k
    return refs


def check(label, path, key, bits, ref, bmpcheck):
    """Decodes one file with bmpcheck; returns (loaded, failure or None)."""
    if not os.path.exists(path):
        return False, f"{label}: not written"
    ours = path + ".ours.ppm"
    p = subprocess.run([bmpcheck, "--ppm", ours, path], capture_output=True, text=True)
    line = p.stdout.strip()
    if p.returncode != 0:
        return False, f"{label}: refused: {line}"
    if key == EXACT and not line.endswith("key #ff00ff"):
        return True, f"{label}: the key colour is not magenta: {line}"
    if key == WHITE and not line.endswith("key #ffffff"):
        return True, f"{label}: a 1-bit picture keys out white: {line}"
    if ref is None:
        return True, f"{label}: no picture from ImageMagick to compare with"
    width, height, pixels = read_ppm(ours)
    ref_width, ref_height, ref_pixels = read_ppm(ref)
    if (width, height) != (ref_width, ref_height):
        return True, f"{label}: {width}x{height}, ImageMagick reads {ref_width}x{ref_height}"
    if bits < 8:
        top = bytes(v >> (8 - bits) for v in range(256))
        pixels, ref_pixels = pixels.translate(top), ref_pixels.translate(top)
    if pixels == ref_pixels:
        return True, None
    for i, (a, b) in enumerate(zip(pixels, ref_pixels)):
        if a != b:
            pixel = i // 3
            return True, (
                f"{label}: pixel at row {pixel // width}, column {pixel % width}, "
                f"channel {'RGB'[i % 3]} is {a}, ImageMagick reads {b}"
                + (f" (their top {bits} bits)" if bits < 8 else "")
            )
    return True, None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bmpcheck", required=True)
    parser.add_argument("--keep", help="write the files here and keep them")
    args = parser.parse_args()

    missing = missing_tools()
    for tool, absent, package in missing:
        print(
            f"MISSING ENCODER: {tool} ({', '.join(absent)} not found): install the Debian "
            f"package {package}; its bitmaps go unchecked.",
            file=sys.stderr,
        )
    if "ImageMagick" in [m[0] for m in missing]:
        print("ImageMagick is also the reference decoder: nothing can be checked.", file=sys.stderr)
    allowed = os.environ.get("ROOFJUMP_ALLOW_MISSING_ENCODERS") == "1"
    available = set(TOOLS) - {m[0] for m in missing}

    work = args.keep or tempfile.mkdtemp(prefix="roofjump-encoders-")
    os.makedirs(work, exist_ok=True)
    try:
        corpus = Corpus(work)
        with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
            encode(corpus, pool, available)
            refs = reference_pictures(corpus) if "ImageMagick" in available else {}
            results = list(
                pool.map(lambda f: (f[0], check(*f, refs.get(f[1]), args.bmpcheck)), corpus.files)
            )
        loaded = sum(1 for _, (ok, _) in results if ok)
        for _, (_, failure) in results:
            if failure:
                corpus.fail(failure)
        print(f"{loaded} of {len(results)} files from " f"{', '.join(sorted(available))} loaded")
        for failure in corpus.failures:
            print("FAIL:", failure)
    finally:
        if not args.keep:
            shutil.rmtree(work, ignore_errors=True)
    if missing and not allowed:
        print(
            "FAIL: encoders missing (set ROOFJUMP_ALLOW_MISSING_ENCODERS=1 to run without " "them)",
            file=sys.stderr,
        )
        return 1
    return 1 if corpus.failures else 0


if __name__ == "__main__":
    sys.exit(main())
