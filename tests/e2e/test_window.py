"""The window, the first frame, resizing and closing, as a user sees them."""

import os
import re
import subprocess
import time
import unittest

from harness import AXIS_GREY, BLACK, BLUE, GREEN, GRID_GREY, ICOSAHEDRON, RED, START, START_DIRECTION, TITLE, WHITE, Z_AXIS, \
    View, on_beam, project_onto_plane, PROGRAM, ProgramTest, Veltrano


class FirstFrameTest(ProgramTest):
    """The first frame, before any input: what the start values say it shows."""

    worked_switches = False

    def test_first_frame(self):
        image = self.app.settle()
        switches = START["switches"]
        for corner in [(2, 2), (797, 2), (2, 597), (797, 597)]:
            self.assertEqual(image.at(*corner), BLACK)
        if switches["axes"] and not switches["grid"]:  # with the grid on, its lines hide the axes' own
            self.assertDrawn(image, (3.5, 0, 0), AXIS_GREY, message="x axis")
            self.assertDrawn(image, (0, 3, 0), AXIS_GREY, message="y axis")
            self.assertDrawn(image, (0, 0, 4), Z_AXIS, message="z axis")
        if switches["demo"]:
            for n in (1, 3, 7, 12):
                self.assertDrawn(image, ICOSAHEDRON[n - 1], WHITE, message="icosahedron vertex %d" % n)
            for n in (3, 4, 9):
                self.assertDrawn(image, project_onto_plane(ICOSAHEDRON[n - 1]), BLUE, message="image of vertex %d" % n)
            self.assertDrawn(image, on_beam(0.25), RED, message="beam")
        self.assertEqual(image.count(GREEN) > 0, bool(switches["rays"] and switches["demo"]), "rays as they start")
        self.assertEqual(image.count(GRID_GREY, tolerance=10) > 0, bool(switches["grid"]), "the grid as it starts")


class WindowTest(ProgramTest):
    def test_title_size_and_position(self):
        self.assertEqual(self.app.xdo("getwindowname", self.app.window), TITLE)
        self.assertEqual(self.app.geometry(), (100, 150, 800, 600))

    def test_resize_squeezes_the_picture_horizontally(self):
        before = self.app.settle()
        self.app.xdo("windowsize", self.app.window, "400", "600")
        image = self.app.settle()
        self.assertEqual((image.width, image.height), (400, 600))
        narrow = View(width=400)
        for n in (3, 4, 9):
            point = project_onto_plane(ICOSAHEDRON[n - 1])
            self.assertDrawn(image, point, BLUE, view=narrow, message="image of vertex %d" % n)
            x, y = self.view.pixel(point)
            self.assertAlmostEqual(narrow.pixel(point)[0], x / 2)
        self.assertDrawn(image, on_beam(0.5), RED, view=narrow)
        # The projection is half as wide and as tall as before, give or take its lines' width.
        left, top, right, bottom = before.extent(BLUE)
        narrow_left, narrow_top, narrow_right, narrow_bottom = image.extent(BLUE)
        self.assertAlmostEqual((narrow_right - narrow_left) / (right - left), 0.5, delta=0.05)
        self.assertAlmostEqual(narrow_left, left / 2, delta=3)
        self.assertAlmostEqual(narrow_top, top, delta=2)
        self.assertAlmostEqual(narrow_bottom, bottom, delta=2)

    def test_nothing_is_printed_and_closing_the_window_ends_the_program(self):
        self.app.keys("x", "i", "1", "p")
        self.app.drag(2, (400, 300), (450, 320), steps=3)
        self.app.close_window()
        deadline = time.time() + 10
        while self.app.process.poll() is None and time.time() < deadline:
            time.sleep(0.05)
        self.assertIsNotNone(self.app.process.poll(), "still running after its window was closed")
        self.assertEqual(self.app.output(), (b"", b""))


class GeometryOptionTest(unittest.TestCase):
    def start(self, geometry):
        app = Veltrano(args=["-geometry", geometry])
        self.addCleanup(app.stop)
        return app

    def test_geometry_sets_size_and_position_and_the_picture_fills_the_window(self):
        app = self.start("400x300+0+0")
        self.assertEqual(app.geometry(), (0, 0, 400, 300))
        image = app.settle()
        half = View(width=400, height=300)
        for n in (3, 4, 9):
            self.assertDrawn(image, project_onto_plane(ICOSAHEDRON[n - 1]), BLUE, half)
        self.assertTrue(image.near(half.pixel(on_beam(0.5)), RED), "beam")

    def test_every_form_of_geometry_opens_the_window_it_asks_for(self):
        # On the test server's 1280 x 1024 screen; the default is 800 x 600 at (100, 150).
        for geometry, expected in (("+10+10", (10, 10, 800, 600)), ("400x300", (100, 150, 400, 300)),
                                   ("0x0", (100, 150, 800, 600)), ("-0-0", (480, 424, 800, 600)),
                                   ("400x0", (100, 150, 800, 600)), ("abc", (100, 150, 800, 600))):
            with self.subTest(geometry=geometry):
                app = self.start(geometry)
                self.assertEqual(app.geometry(), expected)
                image = app.settle()
                self.assertTrue(image.near(View(width=expected[2], height=expected[3]).pixel(ICOSAHEDRON[0]), WHITE))
                self.assertEqual(app.output(), (b"", b""), "nothing printed, no X error")
                app.stop()

    def assertDrawn(self, image, point, colour, view):
        self.assertTrue(image.near(view.pixel(point), colour), "%s expected near %s" % (colour, point))


class NoDisplayTest(unittest.TestCase):
    def test_without_a_display_it_fails_at_once_with_glut_message(self):
        env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
        started = time.time()
        result = subprocess.run([PROGRAM], env=env, capture_output=True, timeout=10, stdin=subprocess.DEVNULL)
        self.assertLess(time.time() - started, 5)
        self.assertNotEqual(result.returncode, 0)
        self.assertEqual(result.stdout, b"")
        self.assertIn(b"failed to open display", result.stderr)

    def test_help_and_version_answer_without_a_display(self):
        env = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
        with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../CMakeLists.txt")) as f:
            version = re.search(r"project\(veltrano VERSION (\S+)", f.read()).group(1)
        for args, first_line in ((["--version"], b"veltrano " + version.encode()), (["-iconic", "--help"], b"Usage: veltrano")):
            result = subprocess.run([PROGRAM, *args], env=env, capture_output=True, timeout=10, stdin=subprocess.DEVNULL)
            self.assertEqual((result.returncode, result.stderr), (0, b""), args)
            self.assertEqual(result.stdout.splitlines()[0][:len(first_line)], first_line, args)


if __name__ == "__main__":
    unittest.main()
