#!/usr/bin/env python3
"""Gives a built site's page what it needs before its first paint: the page's
first-paint.js and the modules it imports, bundled by esbuild into one
classic script in the page itself at the end of its body (so that the page
is laid out before it is first shown and nothing moves after), and the
game's first frame (first-frame.png) in the canvas's place, or, when the
build could not render it, no picture at all. Run by scripts/web.sh build.

Usage: web_first_paint.py SITE PAGE_SOURCE_FOLDER
"""
import pathlib
import re
import subprocess
import sys

PLACE = "<!-- first paint -->"
PICTURE = re.compile(r'\s*<img id="first-frame"[^>]*>')
# The picture asked for first, ahead of the game's code and files, so that
# it arrives long before them on a slow link.
PRELOAD_PLACE = "<!-- first frame -->\n"
PRELOAD = '<link rel="preload" href="first-frame.png" as="image" fetchpriority="high">\n'


def main():
    site, source = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    script = subprocess.run(
        ["esbuild", str(source / "first-paint.js"), "--bundle", "--format=iife", "--minify"],
        check=True,
        capture_output=True,
        text=True,
    ).stdout.strip()
    if "</script" in script.lower():
        raise SystemExit("web_first_paint: the bundle would end its own script tag")
    page = site / "index.html"
    text = page.read_text()
    if PLACE not in text or PRELOAD_PLACE not in text or not PICTURE.search(text):
        raise SystemExit("web_first_paint: index.html has no place for the first paint")
    text = text.replace(PLACE, f"<script>{script}</script>")
    if (site / "first-frame.png").is_file():
        text = text.replace(PRELOAD_PLACE, PRELOAD)
    else:
        text = PICTURE.sub("", text).replace(PRELOAD_PLACE, "")
    page.write_text(text)
    (site / "first-paint.js").unlink(missing_ok=True)
    print(f"first paint: {len(script)} bytes of script inlined")


if __name__ == "__main__":
    sys.exit(main())
