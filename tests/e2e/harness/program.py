"""The built program running in its own X server, driven with real input
(xdotool, through XTEST), and the base class of the real-window tests."""

import contextlib
import ctypes
import ctypes.util
import functools
import glob
import os
import subprocess
import tempfile
import time
import unittest

from .image import Image
from .scene import START, TITLE, View
from .xserver import XServer

# The program under test: CTest names the built one.
PROGRAM = os.environ.get("VELTRANO_BIN",
                         os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../../build/veltrano"))


@functools.lru_cache(maxsize=None)
def xlib():
    """libX11 and libXtst, with the calls the tests make typed."""
    x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11"))
    xtst = ctypes.cdll.LoadLibrary(ctypes.util.find_library("Xtst"))
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XCloseDisplay.argtypes = x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
    xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
    xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
    return x11, xtst


@functools.lru_cache(maxsize=None)
def idle_keys():
    """The letters and digits that no control answers to, as the program's
    --help lists its controls."""
    help_text = subprocess.run([PROGRAM, "--help"], capture_output=True, text=True, check=True).stdout
    controls = help_text.split("Controls\n")[1].splitlines()
    taken = {line[2:14].strip() for line in controls if line.startswith("  ")}
    return [k for k in "abcdefghijklmnopqrstuvwxyz0123456789" if k not in taken]


class ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]


def sanitizer_wrapper():
    """For a program built with AddressSanitizer: Mesa's driver and GLX
    library loaded from the start, so that they are still loaded when
    LeakSanitizer looks at the end, and its suppressions can name them."""
    if not os.environ.get("VELTRANO_SANITIZED"):
        return []
    libraries = glob.glob("/usr/lib/*/libGLX_mesa.so.0") + glob.glob("/usr/lib/*/dri/swrast_dri.so")
    options = ":".join(filter(None, [os.environ.get("ASAN_OPTIONS"), "verify_asan_link_order=0"]))
    return ["env", "ASAN_OPTIONS=" + options, "LD_PRELOAD=" + " ".join(libraries)]


class Veltrano:
    """One X server with one running program in it."""

    def __init__(self, args=(), program=PROGRAM, wrapper=(), window_timeout=20):
        self.xvfb = self.process = None
        self.out = tempfile.TemporaryFile()
        self.err = tempfile.TemporaryFile()
        try:
            self.xvfb = XServer()
            self.env = self.xvfb.env
            self.process = subprocess.Popen(sanitizer_wrapper() + list(wrapper) + [program, *args], env=self.env,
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

    def storm(self, button, points, rate=None):
        """Press, move through every point (window coordinates), release: one
        XTEST event each, as fast as X takes them or paced at rate events per
        second. Returns CLOCK_MONOTONIC in nanoseconds once the X server has
        the last motion."""
        x11, xtst = xlib()
        left, top, _, _ = self.geometry()
        with self.x_display() as display:
            x, y = points[0]
            xtst.XTestFakeMotionEvent(display, -1, left + x, top + y, 0)
            xtst.XTestFakeButtonEvent(display, button, 1, 0)
            start = time.monotonic()
            for k, (x, y) in enumerate(points[1:], 1):
                if rate:
                    while time.monotonic() < start + k / rate:
                        time.sleep(0.0002)
                xtst.XTestFakeMotionEvent(display, -1, left + x, top + y, 0)
                if rate:
                    x11.XFlush(display)
            x11.XSync(display, 0)
            last_motion = time.monotonic_ns()
            xtst.XTestFakeButtonEvent(display, button, 0, 0)
            x11.XSync(display, 0)
            return last_motion

    def keys(self, *names):
        for name in names:
            self.xdo("key", name)
        return self.settle()

    def close_window(self):
        """Asks the window to close, as a window manager does when its close button is pressed."""
        x11, _ = xlib()
        with self.x_display() as display:
            event = XEvent()
            event.xclient.type = 33  # ClientMessage
            event.xclient.window = int(self.window)
            event.xclient.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
            event.xclient.format = 32
            event.xclient.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
            x11.XSendEvent(display, int(self.window), 0, 0, ctypes.byref(event))
            x11.XFlush(display)

    @contextlib.contextmanager
    def x_display(self):
        """A connection of our own to the program's X server."""
        x11, _ = xlib()
        display = x11.XOpenDisplay(self.env["DISPLAY"].encode())
        try:
            yield display
        finally:
            x11.XCloseDisplay(display)

    def output(self):
        """What the program wrote to standard output and standard error."""
        self.out.seek(0)
        self.err.seek(0)
        return self.out.read(), self.err.read()

    def stop(self):
        """Ends the program and its X server; once, however often it is called."""
        if self.process:
            if self.process.poll() is None:
                self.process.kill()
            self.process.wait()
            self.process = None
        if self.xvfb:
            self.xvfb.stop()
            self.xvfb = None
        self.out.close()
        self.err.close()


class ProgramTest(unittest.TestCase):
    """Each test gets its own X server and program, with the switches it
    was worked out with (the axes and the demonstration on, the rest off),
    whatever the program starts with; a test of the start itself says so
    with worked_switches = False."""

    worked_switches = True

    def setUp(self):
        self.app = Veltrano()
        self.addCleanup(self.app.stop)
        self.view = View()
        if self.worked_switches:
            worked = {name: int(name in ("axes", "demo")) for name in START["switches"]}
            keys = [START["switchKeys"][name] for name, on in START["switches"].items() if on != worked[name]]
            if keys:
                self.app.keys(*keys)

    def assertDrawn(self, image, point, colour, view=None, radius=3, message=""):
        pixel = (view or self.view).pixel(point)
        self.assertTrue(image.near(pixel, colour, radius), "%s expected near %s (pixel %.0f, %.0f) %s"
                        % (colour, point, pixel[0], pixel[1], message))

    def assertNotDrawn(self, image, point, colour, view=None, radius=2, message=""):
        pixel = (view or self.view).pixel(point)
        self.assertFalse(image.near(pixel, colour, radius), "%s not expected near %s (pixel %.0f, %.0f) %s"
                         % (colour, point, pixel[0], pixel[1], message))
