"""scripts/serve-page as an attacker on the same machine meets it: paths
that leave the folder or name nothing, links out of it, folders without a
page, idle connections held open, and ports in other scripts' digits."""

import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import unittest

SERVE = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "scripts", "serve-page")
POLICY = "default-src 'none'; script-src 'self'"


class ServePageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp()
        page = os.path.join(cls.scratch, "page")
        os.makedirs(os.path.join(page, "folder"))
        with open(os.path.join(page, "index.html"), "w") as f:
            f.write('<!doctype html><meta http-equiv="Content-Security-Policy" content="%s"><p>page' % POLICY)
        with open(os.path.join(page, "page.js"), "w") as f:
            f.write("1;")
        with open(os.path.join(cls.scratch, "secret.txt"), "w") as f:
            f.write("secret")
        os.symlink(os.path.join(cls.scratch, "secret.txt"), os.path.join(page, "out.txt"))
        os.symlink(cls.scratch, os.path.join(page, "up"))
        cls.log = open(os.path.join(cls.scratch, "log"), "w+")
        cls.server = subprocess.Popen([sys.executable, SERVE, page, "0"], stdout=subprocess.PIPE, stderr=cls.log,
                                      text=True)
        line = cls.server.stdout.readline()
        cls.port = int(line.split("127.0.0.1:")[1].split("/")[0])

    @classmethod
    def tearDownClass(cls):
        cls.server.kill()
        cls.server.wait()
        cls.log.close()
        shutil.rmtree(cls.scratch)

    def log_lines(self):
        self.log.seek(0)
        return self.log.read().splitlines()

    def request(self, target, method="GET"):
        """The status line, headers and body of one raw request."""
        with socket.create_connection(("127.0.0.1", self.port), timeout=5) as s:
            s.sendall(("%s %s HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n" % (method, target)).encode("latin-1"))
            data = b""
            while chunk := s.recv(65536):
                data += chunk
        head, _, body = data.partition(b"\r\n\r\n")
        lines = head.decode("latin-1").split("\r\n")
        headers = dict(line.split(": ", 1) for line in lines[1:])
        return int(lines[0].split()[1]), headers, body

    def test_serves_regular_files_with_their_types_nosniff_and_the_pages_policy(self):
        for target in ("/", "/index.html", "//index.html", "/?panel=0"):
            with self.subTest(target=target):
                status, headers, body = self.request(target)
                self.assertEqual(status, 200)
                self.assertIn(b"<p>page", body)
                self.assertEqual(headers["Content-Security-Policy"], POLICY)
                self.assertEqual(headers["X-Content-Type-Options"], "nosniff")
                self.assertTrue(headers["Content-Type"].startswith("text/html"))
        status, headers, _ = self.request("/page.js")
        self.assertEqual((status, headers["Content-Type"].split(";")[0]), (200, "text/javascript"))
        self.assertNotIn("Content-Security-Policy", headers)

    def test_refuses_what_is_not_a_file_inside_the_folder(self):
        cases = [("/%00", 400), ("/..%2f..%2fetc/passwd", 400), ("/../secret.txt", 400), ("/%ff", 400),
                 ("/a\\b", 400), ("/out.txt", 404), ("/up/secret.txt", 404), ("/folder/", 404), ("/folder", 404),
                 ("/nothing.html", 404)]
        for target, expected in cases:
            with self.subTest(target=target):
                before = len(self.log_lines())
                status, _, body = self.request(target)
                self.assertEqual(status, expected)
                time.sleep(0.05)
                added = self.log_lines()[before:]
                self.assertEqual(len(added), 1, added)
                self.assertIn(str(expected), added[0])
                self.assertNotIn(b"secret", body)
                self.assertNotIn(b"Directory listing", body)
        self.assertEqual(self.server.poll(), None, "still serving")

    def test_closes_idle_connections(self):
        idle = [socket.create_connection(("127.0.0.1", self.port)) for _ in range(40)]
        try:
            time.sleep(7)
            for s in idle:
                s.settimeout(5)
                self.assertEqual(s.recv(1), b"", "closed by the server")
        finally:
            for s in idle:
                s.close()
        self.assertEqual(self.request("/")[0], 200)

    def test_takes_the_port_in_ascii_digits_only(self):
        for port in ("²", "٣", "-1", "65536", "80a", "", " 80"):
            with self.subTest(port=port):
                result = subprocess.run([sys.executable, SERVE, self.scratch, port], capture_output=True, text=True,
                                        timeout=10)
                self.assertEqual(result.returncode, 1)
                self.assertEqual(len(result.stderr.strip().splitlines()), 1, result.stderr)
                self.assertIn("WEB_PORT", result.stderr)


if __name__ == "__main__":
    unittest.main()
