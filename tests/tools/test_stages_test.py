#!/usr/bin/env python3
"""scripts/test.sh's stage names: a wrong one is refused at once, before
anything is installed or built, and --help lists every stage. No stage runs:
the programs the stages would start first are stand-ins that note each call."""

import os
import re
import shutil
import subprocess
import tempfile
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
SCRIPT = ROOT / "scripts" / "test.sh"
STAGES = ["checks", "native", "realtime", "wasm", "windows", "sanitize", "fuzz"]
# What installing, building or checking starts, whichever stage comes first.
STAND_INS = (
    "apt-get dpkg-query sudo cmake ctest ninja npm node clang-format emcmake wine xvfb-run".split()
)


class TestStagesTest(unittest.TestCase):
    def setUp(self):
        self.bin = Path(tempfile.mkdtemp())
        self.addCleanup(shutil.rmtree, self.bin)
        self.calls = self.bin / "calls.txt"
        for name in STAND_INS:
            stand_in = self.bin / name
            stand_in.write_text(f'#!/bin/sh\necho "{name} $*" >>"{self.calls}"\nexit 1\n')
            stand_in.chmod(0o755)

    def run_script(self, *args):
        env = dict(os.environ, PATH=f"{self.bin}:{os.environ['PATH']}")
        result = subprocess.run(
            [str(SCRIPT), *args], capture_output=True, text=True, env=env, timeout=60
        )
        self.assertFalse(
            self.calls.exists(),
            f"{args} started {self.calls.read_text() if self.calls.exists() else ''}",
        )
        return result

    def listed_stages(self, text):
        """The stages a refusal names, in its order."""
        match = re.search(r"the stages: ([a-z ]+)", text)
        self.assertIsNotNone(match, text)
        return match.group(1).split()

    def test_a_wrong_stage_is_refused_before_anything_runs(self):
        cases = [
            # (arguments, the name refused)
            (["bogus"], "bogus"),
            # A good stage before the wrong one does not run either.
            (["checks", "bogus"], "bogus"),
            (["native", "--bogus"], "--bogus"),
            (["Checks"], "Checks"),
            # Two stages in one word are no stage.
            (["checks native"], "checks native"),
            ([""], ""),
        ]
        for args, refused in cases:
            with self.subTest(args=args):
                result = self.run_script(*args)
                self.assertEqual(result.returncode, 2, result.stderr)
                self.assertEqual(result.stdout, "")
                self.assertIn(f"no stage '{refused}'", result.stderr)
                self.assertEqual(self.listed_stages(result.stderr), STAGES)

    def test_help_lists_each_stage_on_one_line_in_order(self):
        for args in (["--help"], ["-h"], ["checks", "--help"]):
            with self.subTest(args=args):
                result = self.run_script(*args)
                self.assertEqual(result.returncode, 0, result.stderr)
                lines = result.stdout.splitlines()
                self.assertTrue(
                    lines and lines[0].startswith("usage: scripts/test.sh"), result.stdout
                )
                rows = [
                    (i, line.split()[0])
                    for i, line in enumerate(lines)
                    if re.match(r"^  [a-z]+ {2,}\S", line)
                ]
                self.assertEqual([name for _, name in rows], STAGES, result.stdout)
                # One line each: no line of a stage's runs on below it.
                first = rows[0][0]
                self.assertEqual([i for i, _ in rows], list(range(first, first + len(STAGES))))


if __name__ == "__main__":
    unittest.main()
