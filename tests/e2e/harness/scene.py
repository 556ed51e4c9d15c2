"""What the program draws, in its own colours and coordinates, and where a
world point lands in its window."""

import json
import math
import os
import subprocess

# What the program starts with, as its own tool prints it: CTest names the
# built one, beside the program.
FACTS_TOOL = os.environ.get("VELTRANO_FACTS",
                            os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../../build/veltrano_facts"))
START = json.loads(subprocess.run([FACTS_TOOL], capture_output=True, text=True, check=True).stdout)

TITLE = START["title"]

# Colours of the scene, as 8-bit RGB.
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
BLUE = (0, 0, 255)
RED = (255, 26, 26)
GREEN = (0, 255, 0)
AXIS_GREY = (128, 128, 128)
Z_AXIS = (77, 77, 230)
GRID_GREY = (51, 51, 51)


def solid(name):
    """The vertices of the solid of this name at start, vertex n at position n - 1."""
    return [tuple(v) for v in next(s for s in START["solids"] if s["name"] == name)["vertices"]]


ICOSAHEDRON = solid("icosahedron")
CUBE = solid("cube")
START_DIRECTION = tuple(START["direction"])


def project_onto_plane(point, direction=START_DIRECTION):
    """Where the projection along direction puts a point on z = 0."""
    x, y, z = point
    return (x + direction[0] / direction[2] * z, y + direction[1] / direction[2] * z, 0)


def on_beam(t, direction=START_DIRECTION):
    """The point a share t of the way along the direction's beam, from its
    apex (1, 1, 5) to its tail (1 - L.x, 1 - L.y, 7)."""
    tail = (1 - direction[0], 1 - direction[1], 7)
    return tuple(a + t * (b - a) for a, b in zip((1, 1, 5), tail))


class View:
    """The program's camera and perspective, to find where a world point lands."""

    def __init__(self, eye=tuple(START["camera"]["eye"]), center=tuple(START["camera"]["center"]),
                 width=START["window"][0], height=START["window"][1]):
        self.eye, self.center, self.width, self.height = eye, center, width, height

    @classmethod
    def orbited(cls, yaw, pitch, distance=START["camera"]["distance"], center=tuple(START["camera"]["center"])):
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
