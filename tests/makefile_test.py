"""The Makefile as a newcomer meets it: in a folder whose path has spaces,
with odd variables in the environment, and serving the page on a busy port."""

import os
import shutil
import socket
import subprocess
import tempfile
import time
import unittest
import urllib.request

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def clean_environment(**extra):
    """The environment without what an enclosing make passes down."""
    env = {k: v for k, v in os.environ.items() if k not in ("MAKEFLAGS", "MFLAGS", "MAKELEVEL", "CMAKE_ARGS")}
    env.update(extra)
    return env


def source_files():
    """The checkout's files, relative to it, without anything built or ignored."""
    try:
        listed = subprocess.run(["git", "-C", SOURCE, "ls-files", "-z", "--cached", "--others", "--exclude-standard"],
                                capture_output=True)
        if listed.returncode == 0:
            return [n for n in listed.stdout.decode().split("\0") if os.path.isfile(os.path.join(SOURCE, n))]
    except OSError:
        pass  # no git on this machine
    found = []  # not a git checkout: everything but build folders and installed modules
    for folder, dirs, files in os.walk(SOURCE):
        dirs[:] = [d for d in dirs if not (d.startswith("build") or d in ("node_modules", "__pycache__", ".git"))]
        found += [os.path.relpath(os.path.join(folder, f), SOURCE) for f in files]
    return found


def copy_sources(target):
    for name in source_files():
        os.makedirs(os.path.join(target, os.path.dirname(name)), exist_ok=True)
        shutil.copy2(os.path.join(SOURCE, name), os.path.join(target, name))


class SpacesTest(unittest.TestCase):
    def test_builds_in_a_path_with_spaces_and_writes_nothing_outside(self):
        scratch = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, scratch)
        outer = os.path.join(scratch, "outer dir")
        root = os.path.join(outer, "a b", "p q")
        copy_sources(root)
        result = subprocess.run(["make", "-C", root], env=clean_environment(), capture_output=True, text=True,
                                timeout=900)
        self.assertEqual(result.returncode, 0, result.stdout[-3000:] + result.stderr[-3000:])
        version = subprocess.run([os.path.join(root, "build", "veltrano"), "--version"], capture_output=True, text=True)
        self.assertEqual(version.returncode, 0)
        self.assertTrue(version.stdout.startswith("veltrano "))
        self.assertEqual(os.listdir(scratch), ["outer dir"])
        self.assertEqual(os.listdir(outer), ["a b"])
        self.assertEqual(os.listdir(os.path.join(outer, "a b")), ["p q"])

        # make clean removes its own folders, whatever the environment names.
        keep = os.path.join(outer, "a b", "keep me")
        os.makedirs(keep)
        result = subprocess.run(["make", "-C", root, "clean"], env=clean_environment(BUILD="build ../keep me"),
                                capture_output=True, text=True, timeout=60)
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertTrue(os.path.isdir(keep))
        self.assertFalse(os.path.exists(os.path.join(root, "build")))


class RunTestsTest(unittest.TestCase):
    """make test's runner: every tree runs, and a failure or a skip in any fails the whole."""

    def tree(self, scratch, name, tests):
        source, build = os.path.join(scratch, name), os.path.join(scratch, name + "-build")
        os.makedirs(source)
        with open(os.path.join(source, "CMakeLists.txt"), "w") as f:
            f.write("cmake_minimum_required(VERSION 3.20)\nproject(%s NONE)\nenable_testing()\n" % name)
            for test, status in tests:
                f.write("add_test(NAME %s COMMAND sh -c \"exit %d\")\n" % (test, status))
                f.write("set_tests_properties(%s PROPERTIES SKIP_RETURN_CODE 77)\n" % test)
        subprocess.run(["cmake", "-S", source, "-B", build], capture_output=True, check=True, timeout=120)
        return build

    def run_tests(self, *folders):
        return subprocess.run([os.path.join(SOURCE, "scripts", "run-tests"), "2", *folders], capture_output=True,
                              text=True, timeout=120)

    def test_runs_every_tree_and_fails_on_a_failure_or_a_skip(self):
        scratch = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, scratch)
        failing = self.tree(scratch, "failing", [("passes", 0), ("fails", 1)])
        skipping = self.tree(scratch, "skipping", [("passes_too", 0), ("skips", 77)])
        passing = self.tree(scratch, "passing", [("passes_again", 0)])
        result = self.run_tests(failing, skipping, passing)
        self.assertEqual(result.returncode, 1, result.stdout)
        summary = result.stdout.split("\nFailed:\n")[1]
        self.assertIn("fails", summary)
        self.assertIn("skips", summary.split("Did not run")[1])
        self.assertNotIn("passes", summary)
        self.assertIn("passes_again", result.stdout, "the tree after a failing one ran too")
        result = self.run_tests(passing, passing)
        self.assertEqual(result.returncode, 0, result.stdout)


class ServePageTest(unittest.TestCase):
    def test_a_busy_port_is_one_line_and_a_failure(self):
        with socket.socket() as busy:
            busy.bind(("127.0.0.1", 0))
            busy.listen()
            port = busy.getsockname()[1]
            started = time.monotonic()
            result = subprocess.run(["make", "-C", SOURCE, "--no-print-directory", "web", "WEB_PORT=%d" % port],
                                    env=clean_environment(), capture_output=True, text=True, timeout=900)
        output = result.stdout + result.stderr
        self.assertNotEqual(result.returncode, 0, output)
        self.assertNotIn("Traceback", output)
        self.assertNotIn("Serving the page", output)
        said = [line for line in result.stderr.splitlines() if str(port) in line and "make:" not in line]
        self.assertEqual(len(said), 1, output)
        self.assertIn("WEB_PORT=", said[0])
        print("make web on a busy port ended after %.1f s" % (time.monotonic() - started))

    def test_port_zero_serves_on_a_free_port_and_says_which(self):
        page = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, page)
        with open(os.path.join(page, "index.html"), "w") as f:
            f.write("<!doctype html><title>t</title>")
        server = subprocess.Popen([os.path.join(SOURCE, "scripts", "serve-page"), page, "0"],
                                  stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.addCleanup(server.wait)
        self.addCleanup(server.kill)
        line = server.stdout.readline()
        url = line.split(" at ")[1].split()[0]
        self.assertNotIn(":0/", url)
        with urllib.request.urlopen(url + "index.html", timeout=10) as response:
            self.assertIn(b"<title>t</title>", response.read())

    def test_a_port_that_is_no_number_is_refused(self):
        for port in ("abc", "70000", "-1", ""):
            result = subprocess.run([os.path.join(SOURCE, "scripts", "serve-page"), SOURCE, port],
                                    capture_output=True, text=True, timeout=30)
            self.assertEqual((result.returncode, result.stdout), (1, ""), port)
            self.assertEqual(len(result.stderr.splitlines()), 1, port)


if __name__ == "__main__":
    unittest.main()
