"""The page in headless Chromium: the same pictures as the desktop program
after the same input, the state it shows, and input as people have it."""

import json
import os
import struct
import subprocess
import tempfile
import unittest

from harness import BLUE, START, Image, StaticServer, Veltrano

HERE = os.path.dirname(os.path.abspath(__file__))
PAGE = os.environ.get("VELTRANO_WEB_PAGE")
LEFT, MIDDLE, RIGHT = 1, 2, 3  # X's buttons, for the desktop program
BUTTON = {LEFT: "left", MIDDLE: "middle", RIGHT: "right"}


def f32(x):
    """x rounded to a 32-bit float, as the program stores it."""
    return struct.unpack("f", struct.pack("f", x))[0]


# The camera the zoom figures below are worked from, whatever the start: 20
# from the origin at yaw and pitch -pi/4.
WORKED_CAMERA = {"setState": {"eye": [10, 14.142136, 10], "center": [0, 0, 0], "yaw": -0.7853982, "pitch": -0.7853982}}


def people_text(x):
    """A number as the page shows it: four digits at most, a minus sign for a minus."""
    return ("%.4g" % x).replace("-", "\u2212")


# The direction and the switches the program starts with.
X0, Y0 = START["direction"][:2]
SWITCHES = START["switches"]


def load_png(path):
    data = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], capture_output=True, check=True).stdout
    return Image.from_ppm(data)


def matched_share(a, b, tolerance=40):
    """The share of a's non-black pixels that have a pixel of about the same
    colour within one pixel in b."""
    hits = total = 0
    for y in range(a.height):
        for x in range(a.width):
            colour = a.at(x, y)
            if max(colour) < 30:
                continue
            total += 1
            hits += b.near((x, y), colour, radius=1, tolerance=tolerance)
    return hits / total if total else 1.0


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not PAGE:
            raise unittest.SkipTest("VELTRANO_WEB_PAGE names no page: make test builds one and names it")
        if not os.path.exists(os.path.join(PAGE, "veltrano.js")):
            raise AssertionError("no page built at VELTRANO_WEB_PAGE=%s: run make test" % PAGE)
        # Below a path of its own, so that nothing in the page may assume it sits at the root.
        cls.server = StaticServer(PAGE, "course/veltrano")

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()

    def drive(self, steps, browser="chromium", query="?size=800x600"):
        """Runs the steps in the page, in Chromium or Firefox, with the picture
        at the desktop's size unless the query says otherwise; returns the
        output folder."""
        out = tempfile.mkdtemp()
        self.addCleanup(subprocess.run, ["rm", "-rf", out])
        with open(os.path.join(out, "steps.json"), "w") as f:
            json.dump(steps, f)
        result = subprocess.run(["node", os.path.join(HERE, "drive.js"), self.server.url + query,
                                 os.path.join(out, "steps.json"), out, browser],
                                capture_output=True, text=True, timeout=120, cwd=HERE)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        with open(os.path.join(out, "console.json")) as f:
            messages = json.load(f)
        problems = [m for m in messages if m["type"] in ("error", "pageerror", "requestfailed")
                    or (m["script"] and not m["text"].startswith("WARNING: using emscripten GL"))]
        self.assertEqual(problems, [], "the page reported problems")
        return out

    def state(self, out, name):
        with open(os.path.join(out, name + ".json")) as f:
            return json.load(f)

    def desktop_picture(self, session):
        """The desktop program's picture after the session's input, and the
        same input as the page's steps."""
        steps = []
        app = Veltrano()
        try:
            for action in session:
                if action[0] == "key":
                    app.keys(action[1])
                    steps.append({"key": action[1]})
                else:
                    _, button, start, end, count = action
                    app.drag(button, start, end, steps=count)
                    steps.append({"drag": BUTTON[button], "from": start, "to": end, "steps": count})
            return app.settle(), steps
        finally:
            app.stop()

    def assertSamePicture(self, page, desktop):
        self.assertEqual((page.width, page.height), (800, 600))
        found_on_desktop, found_in_page = matched_share(page, desktop), matched_share(desktop, page)
        print("coloured pixels within a pixel: %.4f of the page's, %.4f of the desktop's" % (found_on_desktop, found_in_page))
        self.assertGreaterEqual(found_on_desktop, 0.99, "page pixels found on the desktop")
        self.assertGreaterEqual(found_in_page, 0.99, "desktop pixels found in the page")
        # The projection's lines are three pixels wide in both.
        self.assertAlmostEqual(page.count(BLUE) / desktop.count(BLUE), 1, delta=0.2)

    def test_firefox_draws_the_desktops_first_frame_and_a_middle_drags_exact_numbers(self):
        desktop, _ = self.desktop_picture([])
        out = self.drive([{"shot": "first"}, {"drag": "middle", "from": [300, 300], "to": [307, 295], "steps": 1},
                          {"shot": "moved"}], browser="firefox")
        self.assertSamePicture(load_png(os.path.join(out, "first.png")), desktop)
        self.assertEqual(self.state(out, "moved")["direction"], [f32(X0 - 7 / 100), f32(Y0 - 5 / 100), 2])

    def test_pictures_match_the_desktop_after_the_same_input(self):
        sessions = {
            "first": [],
            "keys": [("key", "1"), ("key", "x"), ("key", "i"), ("key", "p"), ("key", "p")],
            "drags": [("key", "z"), ("drag", MIDDLE, (300, 300), (380, 340), 4),
                      ("drag", LEFT, (400, 300), (340, 270), 3), ("drag", RIGHT, (400, 300), (400, 290), 1)],
        }
        for name, session in sessions.items():
            with self.subTest(session=name):
                desktop, steps = self.desktop_picture(session)
                out = self.drive(steps + [{"shot": name}])
                self.assertSamePicture(load_png(os.path.join(out, name + ".png")), desktop)

    def test_state_after_known_input_has_the_exact_numbers(self):
        out = self.drive([
            {"shot": "start"},
            WORKED_CAMERA,
            {"drag": "middle", "from": [300, 300], "to": [307, 295], "steps": 1},  # 7 right, 5 up
            {"shot": "moved"},
            {"drag": "right", "from": [400, 300], "to": [400, 225], "steps": 1},   # 75 up: distance 5, refused
            {"shot": "refused"},
            {"drag": "right", "from": [400, 300], "to": [400, 290], "steps": 1},   # 10 up: accepted
            {"shot": "zoomed"},
            {"apiKey": "3"}, {"apiKey": "z"}, {"apiKey": "c"}, {"apiKey": "i"},
            {"shot": "keys"},
        ])
        start, moved, refused, zoomed, keys = (self.state(out, n) for n in ("start", "moved", "refused", "zoomed", "keys"))
        self.assertEqual(start["direction"], START["direction"])
        self.assertEqual(start["solid"], START["selected"])
        self.assertEqual(moved["direction"], [f32(X0 - 7 / 100), f32(Y0 - 5 / 100), 2])
        self.assertEqual(moved["matrix"][0][2], f32(moved["direction"][0] / 2))
        self.assertEqual(moved["matrix"][1][2], f32(moved["direction"][1] / 2))
        self.assertEqual(moved["matrix"][2], [0, 0, 0, 0])
        self.assertEqual(moved["panel"], people_text(moved["direction"][0]))  # four digits at most, with a minus sign
        self.assertEqual(refused["distance"], moved["distance"])
        self.assertAlmostEqual(zoomed["distance"], 18, delta=1e-5)
        toggled = {name: 1 - SWITCHES[name] for name in ("marker", "axes", "rays")}
        self.assertEqual((keys["solid"], keys["marker"], keys["axes"], keys["rays"], keys["grid"]),
                         (3, toggled["marker"], toggled["axes"], toggled["rays"], SWITCHES["grid"]))

    def test_the_drag_mode_choice_decides_what_a_primary_drag_does(self):
        out = self.drive([
            WORKED_CAMERA,
            {"mode": "direction"},
            {"drag": "left", "from": [300, 300], "to": [400, 300], "steps": 1},
            {"shot": "direction"},
            {"mode": "zoom"},
            {"drag": "left", "from": [400, 300], "to": [400, 290], "steps": 1},
            {"shot": "zoom"},
            {"mode": "orbit"},
            {"drag": "left", "from": [400, 300], "to": [300, 300], "steps": 1},
            {"drag": "middle", "from": [400, 300], "to": [390, 300], "steps": 1},  # the middle button as before: 10 left
            {"shot": "orbit"},
        ])
        direction, zoom, orbit = (self.state(out, n) for n in ("direction", "zoom", "orbit"))
        self.assertEqual(direction["direction"], [f32(X0 - 1), Y0, 2])
        self.assertAlmostEqual(zoom["distance"], 18, delta=1e-5)
        self.assertEqual(orbit["direction"], [f32(f32(X0 - 1) + 10 / 100), Y0, 2])
        self.assertAlmostEqual(orbit["distance"], 18, delta=1e-5)  # orbiting keeps the distance

    def test_a_narrow_page_scales_the_picture_and_drags_by_picture_pixels(self):
        out = self.drive([
            {"viewport": [420, 800]},
            {"drag": "middle", "from": [300, 300], "to": [400, 300], "steps": 1},
            {"shot": "narrow"},
        ], query="")
        narrow = self.state(out, "narrow")
        box = narrow["canvas"]
        self.assertLess(box["width"], 420)
        self.assertAlmostEqual(box["height"] / box["width"], 0.75, delta=0.01)
        self.assertAlmostEqual(narrow["direction"][0], X0 - 1, delta=0.021)  # 100 picture pixels, give or take two

    def test_each_key_the_page_lists_makes_the_change_its_row_names(self):
        out = self.drive([{"eachKey": "keys"}])
        results = self.state(out, "keys")
        labels = [r["row"]["label"] for r in results]
        self.assertIn("a", labels)
        self.assertIn("1", labels)
        for r in results:
            row, changes = r["row"], r["row"]["changes"]
            with self.subTest(key=row["label"]):
                if row["solid"]:
                    self.assertEqual(r["after"]["solid"], row["solid"])
                elif changes == "picture":
                    self.assertTrue(r["pictureChanged"])
                else:
                    self.assertNotEqual(r["after"][changes], r["before"][changes])

if __name__ == "__main__":
    unittest.main()
