"""scripts/serve-page as an attacker on the same machine meets it: paths
that leave the folder or name nothing, links out of it, folders without a
page, idle connections held open, ports in other scripts' digits, Host
values of other names (a page elsewhere rebinding its own name to this
machine), bodies that hold another request, and HTTP/0.9."""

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
        cls.server, cls.port = cls.start(page, cls.log)
        cls.named, cls.named_port = cls.start(page, subprocess.DEVNULL, "--name", "Veltrano.local")

    @staticmethod
    def start(page, log, *options):
        server = subprocess.Popen([sys.executable, SERVE, *options, page, "0"], stdout=subprocess.PIPE, stderr=log,
                                  text=True)
        line = server.stdout.readline()
        return server, int(line.split("127.0.0.1:")[1].split("/")[0])

    @classmethod
    def tearDownClass(cls):
        for server in (cls.server, cls.named):
            server.kill()
            server.wait()
        cls.log.close()
        shutil.rmtree(cls.scratch)

    def log_lines(self):
        self.log.seek(0)
        return self.log.read().splitlines()

    def raw(self, data, port=None):
        """Everything the server sends back for these bytes, until it closes."""
        with socket.create_connection(("127.0.0.1", port or self.port), timeout=5) as s:
            s.sendall(data)
            received = b""
            while chunk := s.recv(65536):
                received += chunk
        return received

    @staticmethod
    def answers(data):
        """Each answer in the bytes received: (status, headers, body), bodies by their Content-Length."""
        found = []
        while data:
            head, _, data = data.partition(b"\r\n\r\n")
            lines = head.decode("latin-1").split("\r\n")
            headers = dict(line.split(": ", 1) for line in lines[1:])
            length = int(headers.get("Content-Length", len(data)))
            found.append((int(lines[0].split()[1]), headers, data[:length]))
            data = data[length:]
        return found

    def request(self, target, method="GET", host=None, port=None):
        """The status line, headers and body of one raw request."""
        host = "127.0.0.1:%d" % (port or self.port) if host is None else host
        header = "Host: %s\r\n" % host if host else ""
        sent = "%s %s HTTP/1.1\r\n%sConnection: close\r\n\r\n" % (method, target, header)
        (answer,) = self.answers(self.raw(sent.encode("latin-1"), port))
        return answer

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

    def test_every_answer_carries_nosniff_and_a_policy(self):
        for target, status, policy in (("/", 200, POLICY), ("/page.js", 200, "default-src 'none'"),
                                       ("/nothing.html", 404, "default-src 'none'"), ("/%00", 400, "default-src 'none'")):
            with self.subTest(target=target):
                answer, headers, _ = self.request(target)
                self.assertEqual(answer, status)
                self.assertEqual(headers["X-Content-Type-Options"], "nosniff")
                self.assertEqual(headers["Content-Security-Policy"], policy)

    def test_answers_only_hosts_that_name_it(self):
        port = self.port
        for host, status in (("127.0.0.1:%d" % port, 200), ("localhost:%d" % port, 200), ("LOCALHOST:%d" % port, 200),
                             ("attacker.example:%d" % port, 400), ("127.0.0.1", 400), ("127.0.0.1:1", 400),
                             ("veltrano.local:%d" % port, 400), ("", 400)):
            with self.subTest(host=host):
                answer, headers, body = self.request("/", host=host)
                self.assertEqual(answer, status)
                self.assertEqual(headers["X-Content-Type-Options"], "nosniff")
                if status != 200:
                    self.assertNotIn(b"<p>page", body)
        port = self.named_port
        for host, status in (("veltrano.local:%d" % port, 200), ("localhost:%d" % port, 200), ("other.local:%d" % port, 400)):
            with self.subTest(named=host):
                self.assertEqual(self.request("/", host=host, port=port)[0], status)

    def test_sets_a_body_aside_and_refuses_http_0_9(self):
        host = "Host: 127.0.0.1:%d\r\n" % self.port
        smuggled = "GET /page.js HTTP/1.1\r\n" + host + "\r\n"
        data = ("GET / HTTP/1.1\r\n%sContent-Length: %d\r\n\r\n%sGET /page.js HTTP/1.1\r\n%sConnection: close\r\n\r\n"
                % (host, len(smuggled), smuggled, host)).encode()
        self.assertEqual([(status, body) for status, _, body in self.answers(self.raw(data))],
                         [(200, self.request("/")[2]), (200, b"1;")], "the body is no request of its own")
        for data in (b"GET /\r\n", b"GET /\r\n\r\n"):
            with self.subTest(data=data):
                received = self.raw(data)
                self.assertTrue(received.startswith(b"HTTP/1.1 400"), received[:40])
                ((_, headers, body),) = self.answers(received)
                self.assertEqual(headers["X-Content-Type-Options"], "nosniff")
                self.assertNotIn(b"<p>page", body)
        chunked = ("GET / HTTP/1.1\r\n%sTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n" % host).encode()
        self.assertEqual([status for status, _, _ in self.answers(self.raw(chunked))], [400])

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
