"""Real-window tests of the built program: an X server of its own, real
input, real pixels. Import it with tests/e2e on PYTHONPATH."""

from .image import Image, close
from .program import PROGRAM, ProgramTest, Veltrano, idle_keys
from .scene import (AXIS_GREY, BLACK, BLUE, CUBE, GREEN, GRID_GREY, ICOSAHEDRON, RED, START, START_DIRECTION, TITLE,
                    WHITE, Z_AXIS, View, on_beam, project_onto_plane)
from .static_server import StaticServer
from .xserver import XServer
