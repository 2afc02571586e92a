#!/usr/bin/env python3
"""Makes a built site's service worker keep that build: writes the build's
version (a digest of every file of the site) and the list of its files in
front of FOLDER/sw.js. Run by scripts/web.sh build, after the site's files
are all in place; run again, it stamps the site as it stands.

Usage: web_offline.py FOLDER
"""
import hashlib
import json
import pathlib
import sys

STAMP_END = "/* stamped */\n"
# Precompressed copies are the same files to the browser; the script's
# source map is only for a browser's developer tools, which fetch it when
# they are open, online.
SKIPPED_SUFFIXES = (".gz", ".br", ".map")


def main():
    site = pathlib.Path(sys.argv[1])
    worker = site / "sw.js"
    script = worker.read_text()
    if STAMP_END in script:  # stamped before: the script after the stamp
        script = script.split(STAMP_END, 1)[1]
    files = sorted(
        p.relative_to(site).as_posix()
        for p in site.rglob("*")
        if p.is_file() and p != worker and not p.name.endswith(SKIPPED_SUFFIXES)
    )
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode() + b"\0" + (site / name).read_bytes() + b"\0")
    digest.update(script.encode())
    version = digest.hexdigest()[:16]
    # The page itself is asked for as "./" too.
    listed = ["./"] + files
    stamp = f"const VERSION = {json.dumps(version)};\nconst FILES = {json.dumps(listed)};\n"
    worker.write_text(stamp + STAMP_END + script)
    print(f"sw.js keeps {len(files)} files, build {version}")


if __name__ == "__main__":
    main()
