"""Runs the real veltrano in its own Xvfb, drives it with real X input
(xdotool, through XTEST) and reads back the pixels of its window."""

import ctypes
import ctypes.util
import math
import os
import select
import subprocess
import tempfile
import time
import unittest

PROGRAM = os.environ.get("VELTRANO_BIN", os.path.join(os.path.dirname(__file__), "../../build/veltrano"))
TITLE = "Veltrano. Projection 3D to 2D"

# Colours of the scene, as 8-bit RGB.
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
BLUE = (0, 0, 255)
RED = (255, 26, 26)
GREEN = (0, 255, 0)
AXIS_GREY = (128, 128, 128)
Z_AXIS = (77, 77, 230)
GRID_GREY = (51, 51, 51)

G = (math.sqrt(5) - 1) / 2
# Icosahedron vertices around (2, 2, 2), vertex n at position n - 1.
ICOSAHEDRON = [(2 + x, 2 + y, 2 + z) for x, y, z in [
    (0, 1, G), (0, 1, -G), (1, G, 0), (1, -G, 0), (0, -1, -G), (0, -1, G),
    (G, 0, 1), (-G, 0, 1), (G, 0, -1), (-G, 0, -1), (-1, G, 0), (-1, -G, 0)]]
CUBE = [(1, 1, 1), (3, 1, 1), (1, 3, 1), (1, 1, 3), (3, 3, 1), (1, 3, 3), (3, 1, 3), (3, 3, 3)]


def project_onto_plane(point, direction=(0, 0, 2)):
    """Where the projection along direction puts a point on z = 0."""
    x, y, z = point
    return (x + direction[0] / direction[2] * z, y + direction[1] / direction[2] * z, 0)


class View:
    """The program's camera and perspective, to find where a world point lands."""

    def __init__(self, eye=(10, 14.142136, 10), center=(0, 0, 0), width=800, height=600):
        self.eye, self.center, self.width, self.height = eye, center, width, height

    @classmethod
    def orbited(cls, yaw, pitch, distance=20, center=(0, 0, 0)):
        eye = (center[0] + distance * math.cos(pitch) * math.cos(-yaw),
               center[1] + distance * math.sin(-pitch),
               center[2] + distance * math.cos(pitch) * math.sin(-yaw))
        return cls(eye, center)

    def pixel(self, point):
        """Window pixel (x right, y down) of a world point."""
        sub = lambda a, b: [a[i] - b[i] for i in range(3)]
        dot = lambda a, b: sum(a[i] * b[i] for i in range(3))
        cross = lambda a, b: [a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]]
        unit = lambda a: [c / math.sqrt(dot(a, a)) for c in a]
        f = unit(sub(self.center, self.eye))
        s = unit(cross(f, [0, 1, 0]))
        u = cross(s, f)
        p = sub(point, self.eye)
        xe, ye, ze = dot(s, p), dot(u, p), -dot(f, p)
        focal = 1 / math.tan(math.radians(50) / 2)
        ndc_x = focal / (800 / 600) * xe / -ze
        ndc_y = focal * ye / -ze
        return ((ndc_x + 1) / 2 * self.width, (1 - ndc_y) / 2 * self.height)


class Image:
    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    @classmethod
    def from_ppm(cls, data):
        fields, pos = [], 0
        while len(fields) < 4:  # magic, width, height, maxval
            while data[pos:pos + 1].isspace():
                pos += 1
            start = pos
            while not data[pos:pos + 1].isspace():
                pos += 1
            fields.append(data[start:pos])
        assert fields[0] == b"P6" and fields[3] == b"255", fields
        width, height = int(fields[1]), int(fields[2])
        return cls(width, height, data[pos + 1:pos + 1 + 3 * width * height])

    def at(self, x, y):
        i = 3 * (int(y) * self.width + int(x))
        return tuple(self.rgb[i:i + 3])

    def pixels(self):
        for i in range(0, len(self.rgb), 3):
            yield tuple(self.rgb[i:i + 3])

    def near(self, point, colour, radius=3, tolerance=40):
        """Whether a pixel of about this colour lies within radius of point."""
        cx, cy = point
        for y in range(int(cy) - radius, int(cy) + radius + 1):
            for x in range(int(cx) - radius, int(cx) + radius + 1):
                if 0 <= x < self.width and 0 <= y < self.height and close(self.at(x, y), colour, tolerance):
                    return True
        return False

    def extent(self, colour, tolerance=40):
        """(left, top, right, bottom) of the pixels of about this colour."""
        xs, ys = [], []
        for i, p in enumerate(self.pixels()):
            if close(p, colour, tolerance):
                xs.append(i % self.width)
                ys.append(i // self.width)
        return (min(xs), min(ys), max(xs), max(ys)) if xs else None

    def count(self, colour, tolerance=40):
        return sum(1 for p in self.pixels() if close(p, colour, tolerance))

    def save_png(self, path):
        with tempfile.NamedTemporaryFile(suffix=".ppm") as f:
            f.write(b"P6 %d %d 255\n" % (self.width, self.height) + self.rgb)
            f.flush()
            subprocess.run(["convert", f.name, path], check=True)


def close(a, b, tolerance=40):
    return all(abs(a[i] - b[i]) <= tolerance for i in range(3))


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


class Veltrano:
    """One X server with one running program in it."""

    def __init__(self, args=(), program=PROGRAM, wrapper=(), window_timeout=20):
        self.xvfb = self.process = None
        self.out = tempfile.TemporaryFile()
        self.err = tempfile.TemporaryFile()
        try:
            self.xvfb = XServer()
            self.env = self.xvfb.env
            self.process = subprocess.Popen(list(wrapper) + [program, *args], env=self.env,
                                            stdout=self.out, stderr=self.err, stdin=subprocess.DEVNULL)
            self.window = self._find_window(window_timeout)
            self.move_pointer(400, 300)  # keys go to the window under the pointer
            self.settle()
        except BaseException:
            self.stop()
            raise

    def _find_window(self, timeout):
        deadline = time.time() + timeout
        while time.time() < deadline:
            found = self.xdo("search", "--onlyvisible", "--name", "^" + TITLE.replace(".", r"\.") + "$", check=False)
            if found:
                return found.split()[0]
            if self.process.poll() is not None:
                raise RuntimeError("veltrano exited with %s" % self.process.returncode)
            time.sleep(0.05)
        raise RuntimeError("no window appeared")

    def xdo(self, *args, check=True):
        result = subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True)
        if check and result.returncode != 0:
            raise RuntimeError("xdotool %s: %s" % (args, result.stderr))
        return result.stdout.strip()

    def geometry(self):
        """(x, y, width, height) of the window on the screen."""
        lines = dict(l.strip().split(": ", 1) for l in self.xdo("getwindowgeometry", self.window).splitlines()[1:])
        x, y = lines["Position"].split(" ")[0].split(",")
        w, h = lines["Geometry"].split("x")
        return int(x), int(y), int(w), int(h)

    def capture(self):
        data = subprocess.run(["import", "-window", self.window, "-depth", "8", "ppm:-"], env=self.env,
                              capture_output=True, check=True).stdout
        return Image.from_ppm(data)

    def settle(self, timeout=10):
        """The window's picture once it has stopped changing."""
        deadline = time.time() + timeout
        last = self.capture()
        while time.time() < deadline:
            time.sleep(0.05)
            now = self.capture()
            if now.rgb == last.rgb:
                return now
            last = now
        return last

    # Input, in window coordinates.
    def move_pointer(self, x, y):
        self.xdo("mousemove", "--window", self.window, str(x), str(y))

    def drag(self, button, start, end, steps=1):
        """Press at start, move to end in steps, release. Buttons are X's: 1 left, 2 middle, 3 right."""
        self.move_pointer(*start)
        self.xdo("mousedown", str(button))
        for k in range(1, steps + 1):
            self.move_pointer(start[0] + (end[0] - start[0]) * k // steps, start[1] + (end[1] - start[1]) * k // steps)
        self.xdo("mouseup", str(button))
        return self.settle()

    def keys(self, *names):
        for name in names:
            self.xdo("key", name)
        return self.settle()

    def close_window(self):
        """Asks the window to close, as a window manager does when its close button is pressed."""
        x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11"))
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XInternAtom.restype = ctypes.c_ulong
        x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
        x11.XFlush.argtypes = x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

        class ClientMessage(ctypes.Structure):
            _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                        ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                        ("message_type", ctypes.c_ulong), ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

        class Event(ctypes.Union):
            _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]

        display = x11.XOpenDisplay(self.env["DISPLAY"].encode())
        event = Event()
        event.xclient.type = 33  # ClientMessage
        event.xclient.window = int(self.window)
        event.xclient.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
        event.xclient.format = 32
        event.xclient.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
        x11.XSendEvent(display, int(self.window), 0, 0, ctypes.byref(event))
        x11.XFlush(display)
        x11.XCloseDisplay(display)

    def output(self):
        """What the program wrote to standard output and standard error."""
        self.out.seek(0)
        self.err.seek(0)
        return self.out.read(), self.err.read()

    def stop(self):
        if self.process:
            if self.process.poll() is None:
                self.process.kill()
            self.process.wait()
        if self.xvfb:
            self.xvfb.stop()
        self.out.close()
        self.err.close()


class ProgramTest(unittest.TestCase):
    """Each test gets its own X server and program."""

    def setUp(self):
        self.app = Veltrano()
        self.addCleanup(self.app.stop)
        self.view = View()

    def assertDrawn(self, image, point, colour, view=None, radius=3, message=""):
        pixel = (view or self.view).pixel(point)
        self.assertTrue(image.near(pixel, colour, radius), "%s expected near %s (pixel %.0f, %.0f) %s"
                        % (colour, point, pixel[0], pixel[1], message))

    def assertNotDrawn(self, image, point, colour, view=None, radius=2, message=""):
        pixel = (view or self.view).pixel(point)
        self.assertFalse(image.near(pixel, colour, radius), "%s not expected near %s (pixel %.0f, %.0f) %s"
                         % (colour, point, pixel[0], pixel[1], message))
