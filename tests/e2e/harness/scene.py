"""What the program draws, in its own colours and coordinates, and where a
world point lands in its window."""

import math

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
