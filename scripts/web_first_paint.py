#!/usr/bin/env python3
"""Gives a built site's page what it needs before its first paint: its style
sheet (roofjump.css, minified, in the page itself: no round trip before the
page can be laid out), the page's first-paint.js and the modules it imports, bundled by esbuild into one
classic script in the page itself at the end of its body (so that the page
is laid out before it is first shown and nothing moves after), and the
game's first frame (first-frame.webp) in the canvas's place, or, when the
build could not render it, no picture at all. Run by scripts/web.sh build.

Usage: web_first_paint.py SITE PAGE_SOURCE_FOLDER
"""
import pathlib
import re
import subprocess
import sys

PLACE = "<!-- first paint -->"
STYLE = '<link rel="stylesheet" href="roofjump.css">'
PICTURE = re.compile(r'\s*<img id="first-frame"[^>]*>')
# The picture asked for first, ahead of the game's code and files, so that
# it arrives long before them on a slow link.
PRELOAD_PLACE = "<!-- first frame -->\n"
PRELOAD = '<link rel="preload" href="first-frame.webp" as="image" type="image/webp" fetchpriority="high">\n'


def esbuild(*arguments):
    return subprocess.run(
        ["esbuild", *arguments, "--minify"], check=True, capture_output=True, text=True
    ).stdout.strip()


def main():
    site, source = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    script = esbuild(str(source / "first-paint.js"), "--bundle", "--format=iife")
    if "</script" in script.lower():
        raise SystemExit("web_first_paint: the bundle would end its own script tag")
    style = esbuild(str(source / "roofjump.css"))
    if "</style" in style.lower():
        raise SystemExit("web_first_paint: the style sheet would end its own style tag")
    page = site / "index.html"
    text = page.read_text()
    if any(p not in text for p in (PLACE, PRELOAD_PLACE, STYLE)) or not PICTURE.search(text):
        raise SystemExit("web_first_paint: index.html has no place for the first paint")
    text = text.replace(PLACE, f"<script>{script}</script>").replace(
        STYLE, f"<style>{style}</style>"
    )
    if (site / "first-frame.webp").is_file():
        text = text.replace(PRELOAD_PLACE, PRELOAD)
    else:
        text = PICTURE.sub("", text).replace(PRELOAD_PLACE, "")
    page.write_text(text)
    (site / "first-paint.js").unlink(missing_ok=True)
    (site / "roofjump.css").unlink(missing_ok=True)
    print(f"first paint: {len(script)} bytes of script and {len(style)} of style inlined")


if __name__ == "__main__":
    sys.exit(main())
