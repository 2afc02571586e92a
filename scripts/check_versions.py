#!/usr/bin/env python3
"""Fails, saying what disagrees, unless the release's version and dates agree
everywhere a player or a distribution reads them: CMake's project(VERSION),
CHANGELOG.md's entries, the Debian changelog and the software centre's
releases (same versions, same days, same order, newest first).

    scripts/check_versions.py [ROOT]     the checkout at ROOT (default: this one)
"""

import re
import sys
from datetime import datetime
from pathlib import Path


def project_version(root):
    match = re.search(
        r"project\(\s*roofjump\s+VERSION\s+([0-9.]+)", (root / "CMakeLists.txt").read_text()
    )
    return match.group(1) if match else None


def changelog_md(root):
    return re.findall(
        r"^## ([0-9.]+) \((\d{4}-\d{2}-\d{2})\)\s*$",
        (root / "CHANGELOG.md").read_text(),
        re.MULTILINE,
    )


def debian_changelog(root):
    text = (root / "packaging" / "changelog.in").read_text()
    versions = re.findall(r"^roofjump \(([^)]+)\)", text, re.MULTILINE)
    days = [
        datetime.strptime(stamp, "%a, %d %b %Y %H:%M:%S %z").strftime("%Y-%m-%d")
        for stamp in re.findall(r"^ -- .*?  (.+?)\s*$", text, re.MULTILINE)
    ]
    return list(zip(versions, days)) if len(versions) == len(days) else [("(unmatched lines)", "")]


def appstream_releases(root):
    text = (root / "packaging" / "roofjump.metainfo.xml.in").read_text()
    return re.findall(r'<release\s+version="([^"]+)"\s+date="([^"]+)"', text)


def main():
    root = Path(sys.argv[1] if len(sys.argv) > 1 else Path(__file__).resolve().parent.parent)
    version = project_version(root)
    notes = changelog_md(root)
    problems = []
    if not notes:
        problems.append("CHANGELOG.md: no entry headed '## VERSION (YYYY-MM-DD)'")
    elif notes[0][0] != version:
        problems.append(
            f"CHANGELOG.md's newest entry is {notes[0][0]}, CMake's project version is {version}"
        )
    for name, entries in (
        ("packaging/changelog.in", debian_changelog(root)),
        ("packaging/roofjump.metainfo.xml.in", appstream_releases(root)),
    ):
        if entries != notes:
            problems.append(f"{name} lists {entries}, CHANGELOG.md lists {notes}")
    for problem in problems:
        print(f"check_versions: {problem}", file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
