"""The Debian package: built from the build tree, unpacked, checked, started."""

import glob
import os
import subprocess
import tempfile
import unittest

from harness import ICOSAHEDRON, TITLE, WHITE, View, Veltrano

BUILD = os.environ.get("VELTRANO_BUILD_DIR", os.path.join(os.path.dirname(__file__), "../../build"))


def run(*command, **kwargs):
    return subprocess.run(command, capture_output=True, text=True, **kwargs)


class PackageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        result = run("cpack", "-G", "DEB", cwd=BUILD)
        assert result.returncode == 0, result.stdout + result.stderr
        cls.deb = sorted(glob.glob(os.path.join(BUILD, "veltrano_*.deb")), key=os.path.getmtime)[-1]
        cls.root = tempfile.mkdtemp()
        subprocess.run(["dpkg-deb", "-x", cls.deb, cls.root], check=True)

    def path(self, relative):
        return os.path.join(self.root, relative)

    def test_files_it_holds(self):
        files = sorted(os.path.relpath(os.path.join(d, f), self.root)
                       for d, _, names in os.walk(self.root) for f in names)
        self.assertEqual(files, [
            "usr/bin/veltrano",
            "usr/share/applications/veltrano.desktop",
            "usr/share/doc/veltrano/changelog.gz",
            "usr/share/doc/veltrano/copyright",
            "usr/share/icons/hicolor/scalable/apps/veltrano.svg",
            "usr/share/man/man1/veltrano.1.gz"])
        self.assertTrue(os.access(self.path("usr/bin/veltrano"), os.X_OK))

    def test_control_fields(self):
        fields = {name: run("dpkg-deb", "-f", self.deb, name).stdout.strip()
                  for name in ("Package", "Maintainer", "Description", "Depends", "Section")}
        self.assertEqual(fields["Package"], "veltrano")
        self.assertTrue(fields["Maintainer"])
        self.assertIn("projected onto a plane", fields["Description"])
        for library in ("libglut3.12", "libc6"):  # found from the binary, not written by hand
            self.assertIn(library, fields["Depends"])

    def test_licence_is_mit_in_debian_form(self):
        with open(self.path("usr/share/doc/veltrano/copyright")) as f:
            text = f.read()
        self.assertIn("License: Expat", text)
        self.assertIn("Permission is hereby granted, free of charge", text)

    def test_lintian_reports_no_error_or_warning(self):
        result = run("lintian", "--fail-on", "error,warning", self.deb)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertNotIn("E:", result.stdout)
        self.assertNotIn("W:", result.stdout)

    def test_desktop_entry_and_man_page_are_valid(self):
        result = run("desktop-file-validate", self.path("usr/share/applications/veltrano.desktop"))
        self.assertEqual((result.returncode, result.stdout + result.stderr), (0, ""))
        result = run("man", "--warnings", "-l", self.path("usr/share/man/man1/veltrano.1.gz"),
                     env=dict(os.environ, MANPAGER="cat", MANWIDTH="80"))
        self.assertEqual((result.returncode, result.stderr), (0, ""))
        for words in ("middle drag", "GLUT", "reads no files"):
            self.assertIn(words, " ".join(result.stdout.split()))

    def test_unpacked_program_opens_its_window(self):
        app = Veltrano(program=self.path("usr/bin/veltrano"))
        self.addCleanup(app.stop)
        self.assertEqual(app.xdo("getwindowname", app.window), TITLE)
        image = app.settle()
        self.assertTrue(image.near(View().pixel(ICOSAHEDRON[0]), WHITE))


if __name__ == "__main__":
    unittest.main()
