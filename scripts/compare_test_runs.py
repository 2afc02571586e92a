#!/usr/bin/env python3
"""The same unit tests must pass in a cross build as natively, name for name.

    scripts/compare_test_runs.py RESULTS OTHER SUITE...

RESULTS holds each suite's gtest XML reports, SUITE.native.xml and
SUITE.OTHER.xml (OTHER is "wasm" or "wine"), and beside them what each run
printed (SUITE.native.txt, SUITE.OTHER.txt), shown when a run wrote no
report or a test differs. A test passes in both, or fails nowhere and is
skipped in both; one the native run skips (a check root cannot make) may
pass in the other.
"""

import sys
import xml.etree.ElementTree as ET
from pathlib import Path


def outcomes(path):
    """Every test of a gtest XML report: name -> passed, failed or skipped."""
    if not path.exists():
        return None
    # gtest writes parameters' bytes as they are, not always UTF-8.
    text = path.read_bytes().decode("utf-8", "replace")
    text = text[text.index("?>") + 2 :] if text.startswith("<?xml") else text
    tests = {}
    for case in ET.fromstring(text).iter("testcase"):
        name = f"{case.get('classname')}.{case.get('name')}"
        if case.find("failure") is not None or case.find("error") is not None:
            tests[name] = "failed"
        elif case.get("result") == "skipped" or case.find("skipped") is not None:
            tests[name] = "skipped"
        else:
            tests[name] = "passed"
    return tests


def tail(path):
    return path.read_text(errors="replace")[-3000:] if path.exists() else "(nothing)"


def compare(results, other, suite):
    """Prints the suite's verdict; whether it holds."""
    native = outcomes(results / f"{suite}.native.xml")
    theirs = outcomes(results / f"{suite}.{other}.xml")
    if native is None or theirs is None:
        which = "native" if native is None else other
        print(f"{suite}: the {which} run wrote no report; it said:")
        print(tail(results / f"{suite}.{which}.txt"))
        return False
    problems = []
    for name in sorted(set(native) | set(theirs)):
        n, o = native.get(name, "absent"), theirs.get(name, "absent")
        if n == "failed" or o == "failed" or (n != o and (n, o) != ("skipped", "passed")):
            problems.append(f"  {name}: native {n}, {other} {o}")
    if problems:
        print(f"{suite}: {len(problems)} test(s) differ or fail")
        print("\n".join(problems))
        print(tail(results / f"{suite}.{other}.txt"))
        return False
    passed = sum(1 for o in theirs.values() if o == "passed")
    extra = sum(1 for n in native.values() if n == "skipped") - sum(
        1 for o in theirs.values() if o == "skipped"
    )
    more = f" ({extra} skipped natively)" if extra else ""
    print(f"{suite}: the same {passed} tests pass natively and in {other}{more}")
    return True


def main(argv):
    if len(argv) < 4:
        print(__doc__, file=sys.stderr)
        return 2
    results, other, suites = Path(argv[1]), argv[2], argv[3:]
    verdicts = [compare(results, other, suite) for suite in suites]
    return 0 if all(verdicts) else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
