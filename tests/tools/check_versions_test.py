#!/usr/bin/env python3
"""scripts/check_versions.py on a copy of the project's release notes: the
real ones agree, and each way of letting one fall behind is named."""

import re
import shutil
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
CHECKER = ROOT / "scripts" / "check_versions.py"
FILES = [
    "CMakeLists.txt",
    "CHANGELOG.md",
    "packaging/changelog.in",
    "packaging/roofjump.metainfo.xml.in",
]


class CheckVersionsTest(unittest.TestCase):
    def setUp(self):
        self.tree = Path(tempfile.mkdtemp())
        self.addCleanup(shutil.rmtree, self.tree)
        for name in FILES:
            (self.tree / name).parent.mkdir(parents=True, exist_ok=True)
            shutil.copy(ROOT / name, self.tree / name)

    def check(self):
        return subprocess.run([sys.executable, CHECKER, self.tree], capture_output=True, text=True)

    def version(self):
        return re.search(
            r"project\(roofjump VERSION ([0-9.]+)", (self.tree / "CMakeLists.txt").read_text()
        ).group(1)

    def test_the_projects_own_notes_agree(self):
        result = self.check()
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_each_note_falling_behind_is_named(self):
        version = self.version()
        cases = [
            # (file, text replaced, its replacement, what the complaint names)
            (
                "CMakeLists.txt",
                f"roofjump VERSION {version}",
                "roofjump VERSION 9.9.9",
                "CMake's project version is 9.9.9",
            ),
            (
                "CHANGELOG.md",
                f"## {version} (",
                "## 9.9.9 (",
                "CHANGELOG.md's newest entry is 9.9.9",
            ),
            (
                "packaging/changelog.in",
                f"roofjump ({version})",
                "roofjump (9.9.9)",
                "packaging/changelog.in",
            ),
            (
                "packaging/changelog.in",
                "Tue, 15 Dec 2026",
                "Wed, 16 Dec 2026",
                "packaging/changelog.in",
            ),
            (
                "packaging/roofjump.metainfo.xml.in",
                f'version="{version}"',
                'version="9.9.9"',
                "metainfo",
            ),
            (
                "packaging/roofjump.metainfo.xml.in",
                'date="2026-12-15"',
                'date="2026-12-16"',
                "metainfo",
            ),
        ]
        for name, old, new, named in cases:
            with self.subTest(file=name, change=new):
                path = self.tree / name
                original = path.read_text()
                self.assertIn(old, original)
                path.write_text(original.replace(old, new, 1))
                try:
                    result = self.check()
                finally:
                    path.write_text(original)
                self.assertEqual(result.returncode, 1)
                self.assertIn(named, result.stderr)


if __name__ == "__main__":
    unittest.main()
