"""The real program under valgrind's memcheck, through a scripted session."""

import os
import tempfile
import time
import unittest
import xml.etree.ElementTree as ElementTree

from harness import Veltrano

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE_ROOT = os.path.dirname(os.path.dirname(HERE))


@unittest.skipIf(os.environ.get("VELTRANO_SANITIZED"),
                 "valgrind cannot run a program built with AddressSanitizer; the sanitizer checks it instead")
class MemcheckTest(unittest.TestCase):
    def test_a_session_has_no_memory_error_in_our_code(self):
        report = os.path.join(tempfile.mkdtemp(), "memcheck.xml")
        app = Veltrano(wrapper=["valgrind", "--tool=memcheck", "--leak-check=full", "--keep-debuginfo=yes",
                                "--errors-for-leak-kinds=definite", "--xml=yes", "--xml-file=" + report,
                                "--suppressions=" + os.path.join(HERE, "valgrind.supp")],
                       window_timeout=180)
        self.addCleanup(app.stop)
        app.keys("x", "z", "i", "1", "p", "p", "o", "3", "i", "2", "v", "V", "a", "W", "e")
        app.drag(1, (400, 300), (300, 250), steps=4)
        app.drag(2, (400, 300), (460, 340), steps=4)
        app.drag(3, (400, 300), (400, 280), steps=2)
        app.close_window()
        deadline = time.time() + 120
        while app.process.poll() is None and time.time() < deadline:
            time.sleep(0.2)
        self.assertIsNotNone(app.process.poll(), "still running after its window was closed")

        errors = ElementTree.parse(report).getroot().findall("error")
        ours = [e for e in errors if any((f.findtext("dir") or "").startswith(SOURCE_ROOT)
                                          for f in e.iter("frame"))]
        print("memcheck: %d errors reported, %d of them in our code" % (len(errors), len(ours)))
        self.assertEqual([e.findtext("kind") for e in ours], [])
        self.assertEqual(len(errors), 0, "errors outside our code: %s"
                         % [(e.findtext("kind"), e.findtext("what") or e.findtext("xwhat/text")) for e in errors])


if __name__ == "__main__":
    unittest.main()
