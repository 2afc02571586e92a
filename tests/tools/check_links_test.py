#!/usr/bin/env python3
"""scripts/check_links.py on a small folder of documents: it names every link
to a missing file or heading, and only those."""

import subprocess
import sys
import tempfile
import textwrap
import unittest
from pathlib import Path

CHECKER = Path(__file__).resolve().parents[2] / "scripts" / "check_links.py"

GUIDE = textwrap.dedent(
    """\
    # Playing
    ## The `--scale` option
    ## Keys (in detail)
    ## Keys (in detail)
    <a id="kept"></a>

    [a heading](#the---scale-option) [the repeat](#keys-in-detail-1) [an id](#kept)
    [another file](other.md#other-things) [a folder](pictures/) [a picture](pictures/a.png)
    [a page](https://example.org/nowhere.md) [mail](mailto:someone@example.org)
    [with blanks](my%20notes.md)

    [gone](gone.md) [no such heading](other.md#nothing) [no third](#keys-in-detail-2)
    ![no picture](pictures/b.png)

    `[in code](code.md)`

    ```sh
    [in a block](block.md)
    ```
    <!-- [in a comment](comment.md) -->

    [reference]: lost.md
    """
)


class CheckLinksTest(unittest.TestCase):
    """The checker's verdicts on documents written for it."""

    def run_checker(self, folder, *names):
        return subprocess.run(
            [sys.executable, str(CHECKER), *names],
            cwd=folder,
            capture_output=True,
            text=True,
            check=False,
        )

    def test_names_each_broken_link_and_nothing_else(self):
        with tempfile.TemporaryDirectory() as folder:
            root = Path(folder)
            (root / "pictures").mkdir()
            (root / "pictures" / "a.png").write_bytes(b"")
            (root / "other.md").write_text("# Other things\n", encoding="utf-8")
            (root / "my notes.md").write_text("notes\n", encoding="utf-8")
            (root / "guide.md").write_text(GUIDE, encoding="utf-8")
            result = self.run_checker(root, "guide.md", "other.md")
        self.assertEqual(result.returncode, 1)
        problems = [line.strip() for line in result.stderr.splitlines()[1:]]
        self.assertEqual(
            problems,
            [
                "guide.md:12: no file gone.md (link gone.md)",
                "guide.md:12: no heading #nothing in other.md",
                "guide.md:12: no heading #keys-in-detail-2 in guide.md",
                "guide.md:13: no file pictures/b.png (link pictures/b.png)",
                "guide.md:22: no file lost.md (link lost.md)",
            ],
        )

    def test_good_links_pass(self):
        with tempfile.TemporaryDirectory() as folder:
            root = Path(folder)
            (root / "a.md").write_text("# A\n[b](b.md#b-and-c) [self](#a)\n", encoding="utf-8")
            (root / "b.md").write_text("## B and C\n[a](./a.md)\n", encoding="utf-8")
            result = self.run_checker(root, "a.md", "b.md")
        self.assertEqual((result.returncode, result.stderr), (0, ""))


if __name__ == "__main__":
    unittest.main()
