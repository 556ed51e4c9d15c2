"""An X server of our own for each test."""

import os
import select
import subprocess


class XServer:
    """An Xvfb of our own, on a display number it picks itself."""

    def __init__(self, attempts=3, timeout=15):
        for _ in range(attempts):
            read, write = os.pipe()
            self.process = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"],
                pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            os.close(write)
            with os.fdopen(read) as r:
                number = r.readline().strip() if select.select([r], [], [], timeout)[0] else ""
            if number:
                self.display = ":" + number
                self.env = dict(os.environ, DISPLAY=self.display, LIBGL_ALWAYS_SOFTWARE="1")
                return
            self.process.kill()
            self.process.wait()
        raise RuntimeError("Xvfb did not start")

    def stop(self):
        self.process.terminate()
        self.process.wait()
