"""Runs one test module as a CTest test: exit 0 when its tests pass, 1 when
one fails, and 77 (the tests' SKIP_RETURN_CODE) when none could run, so that
CTest shows such a suite as skipped, never as passed.
    python3 -m harness.suite test_window"""

import sys
import unittest

SKIPPED = 77


def main(name):
    suite = unittest.defaultTestLoader.loadTestsFromName(name)
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    if not result.wasSuccessful():
        return 1
    if result.testsRun and len(result.skipped) == result.testsRun:
        for _, reason in result.skipped[:1]:
            print("skipped:", reason)
        return SKIPPED
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
