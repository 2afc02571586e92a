#!/usr/bin/env python3
"""Fails, naming file and line, on a relative link in the Markdown files
that points at a missing file or at a heading its document does not have.

    scripts/check_links.py            every *.md file of the project (scripts/project_files.sh)
    scripts/check_links.py FILE...    only these

Addresses with a scheme (https:, mailto:) are not followed. Anchors are
GitHub's: a heading's text in lower case, punctuation dropped, blanks
turned into hyphens, and -1, -2, ... on repeats.
"""

import os
import re
import subprocess
import sys
from functools import lru_cache
from pathlib import Path
from urllib.parse import unquote

FENCE = re.compile(r"^\s{0,3}(```|~~~)")
HEADING = re.compile(r"^\s{0,3}(#{1,6})\s+(.*?)\s*#*\s*$")
HTML_ANCHOR = re.compile(r"<a\s[^>]*(?:id|name)=\"([^\"]+)\"", re.IGNORECASE)
INLINE_LINK = re.compile(r"\[[^\]]*\]\(\s*<?([^)\s>]+)>?(?:\s+\"[^\"]*\")?\s*\)")
REFERENCE = re.compile(r"^\s{0,3}\[[^\]]+\]:\s*<?([^\s>]+)>?")
CODE_SPAN = re.compile(r"(`+)(?:(?!\1).)+\1")
COMMENT = re.compile(r"<!--.*?-->", re.DOTALL)
SCHEME = re.compile(r"^[A-Za-z][A-Za-z0-9+.-]*:|^//")


def lines_outside_code(text):
    """Yields (line number, line) of the text outside fenced blocks and
    comments."""
    text = COMMENT.sub(lambda m: "\n" * m.group(0).count("\n"), text)
    fence = None
    for number, line in enumerate(text.splitlines(), 1):
        opened = FENCE.match(line)
        if fence:
            if opened and opened.group(1) == fence:
                fence = None
            continue
        if opened:
            fence = opened.group(1)
            continue
        yield number, line


def slug(heading):
    """GitHub's anchor for a heading's Markdown text."""
    text = re.sub(r"!?\[([^\]]*)\]\([^)]*\)", r"\1", heading)  # links: their text
    text = re.sub(r"<[^>]+>", "", text)  # inline HTML
    text = text.lower().replace("`", "").replace("*", "")
    text = re.sub(r"[^\w\- ]", "", text)
    return text.replace(" ", "-")


@lru_cache(maxsize=None)
def anchors(path):
    """Every anchor a Markdown file defines."""
    found, seen = set(), {}
    for _, line in lines_outside_code(path.read_text(encoding="utf-8")):
        found.update(HTML_ANCHOR.findall(line))
        heading = HEADING.match(line)
        if heading:
            base = slug(heading.group(2))
            count = seen.get(base, 0)
            seen[base] = count + 1
            found.add(base if count == 0 else f"{base}-{count}")
    return found


def problems(path, root):
    """Yields a line for each broken link in one Markdown file."""
    text = path.read_text(encoding="utf-8")
    for number, line in lines_outside_code(text):
        line = CODE_SPAN.sub("``", line)
        targets = INLINE_LINK.findall(line)
        reference = REFERENCE.match(line)
        if reference:
            targets.append(reference.group(1))
        for target in targets:
            if SCHEME.match(target):
                continue
            name, _, anchor = target.partition("#")
            name = unquote(name)
            if not name:
                file = path
            elif name.startswith("/"):
                file = root / name.lstrip("/")
            else:
                file = path.parent / name
            where = f"{os.path.relpath(path)}:{number}"
            if not file.exists():
                yield f"{where}: no file {name} (link {target})"
            elif anchor and file.suffix == ".md" and unquote(anchor) not in anchors(file.resolve()):
                yield f"{where}: no heading #{anchor} in {os.path.relpath(file)}"


def main(arguments):
    """Checks the files named, or every tracked Markdown file."""
    root = Path(__file__).resolve().parent.parent
    if arguments:
        files = [Path(a).resolve() for a in arguments]
    else:
        listed = subprocess.run(
            [root / "scripts" / "project_files.sh", "*.md"],
            check=True,
            capture_output=True,
            text=True,
        ).stdout.split("\n")
        files = [root / name for name in listed if name and (root / name).exists()]
    found = [line for file in files for line in problems(file, root)]
    if found:
        print("Links to a missing file or heading:", file=sys.stderr)
        for line in found:
            print(f"  {line}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
