"""A folder served over HTTP on 127.0.0.1, for the page's tests and benchmarks."""

import functools
import http.server
import os
import tempfile
import threading


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class StaticServer:
    """Serves folder on a free port until stop(), at the root or below the
    URL path given (through a link in a folder of its own)."""

    def __init__(self, folder, path=""):
        self.root = None
        served = os.path.abspath(folder)
        if path:
            self.root = tempfile.TemporaryDirectory()
            link = os.path.join(self.root.name, path)
            os.makedirs(os.path.dirname(link), exist_ok=True)
            os.symlink(served, link)
            served = self.root.name
        handler = functools.partial(QuietHandler, directory=served)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()
        self.url = "http://127.0.0.1:%d/%s" % (self.httpd.server_address[1], path + "/" if path else "")

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()
        if self.root:
            self.root.cleanup()
