"""Each folder of the program is one layer, and a file includes headers only
from its own layer or the layers below it."""

import os
import re
import tempfile
import unittest

# The layers, lowest first. This is the one place the order is written.
LAYERS = ["platform", "geometry", "solids", "viewer", "scene", "demo", "app", "web"]

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.MULTILINE)
SYSTEM_INCLUDE = re.compile(r'^\s*#\s*include\s*<([^>]+)>', re.MULTILINE)
# GL, GLU and GLUT headers come only through platform/gl.h, so that the web
# build's forms of them apply everywhere.
GL_HEADER = re.compile(r'^(GL|GLUT|OpenGL|GLES\d*|EGL)/')
SOURCES = (".h", ".cpp", ".in")


def upward_includes(root):
    """(file, included header) for every include that points to a higher
    layer, or to a folder of ours that is no layer (such as tests/), and
    every GL, GLU or GLUT header included outside platform/."""
    found = []
    for layer in LAYERS:
        for folder, _, files in os.walk(os.path.join(root, layer)):
            for name in files:
                if not name.endswith(SOURCES):
                    continue
                path = os.path.join(folder, name)
                with open(path, encoding="utf-8") as f:
                    text = f.read()
                if layer != "platform":
                    found += [(os.path.relpath(path, root), "<%s>" % h) for h in SYSTEM_INCLUDE.findall(text)
                              if GL_HEADER.match(h)]
                for header in INCLUDE.findall(text):
                    top = header.split("/")[0]
                    if "/" not in header:
                        continue  # a header beside the file, in its own layer
                    if top not in LAYERS or LAYERS.index(top) > LAYERS.index(layer):
                        found.append((os.path.relpath(path, root), header))
    return found


class LayersTest(unittest.TestCase):
    def test_includes_point_only_downward(self):
        self.assertEqual(upward_includes(ROOT), [])

    def test_an_upward_include_is_found(self):
        with tempfile.TemporaryDirectory() as root:
            for path, text in (("geometry/vec3.h", '#include "platform/gl.h"\n'),
                               ("solids/cube.cpp", '#include "solids/cube.h"\n  #include "scene/scene.h"\n'),
                               ("viewer/camera.cpp", '#include "tests/support/gl_recorder.h"\n'),
                               ("demo/draw.cpp", '#include <cmath>\n#include <GL/glut.h>\n'),
                               ("web/entry.cpp", '#include <emscripten.h>\n#include <GLES2/gl2.h>\n'),
                               ("platform/gl.h", '#include <GL/glut.h>\n')):
                os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
                with open(os.path.join(root, path), "w") as f:
                    f.write(text)
            self.assertEqual(sorted(upward_includes(root)), [
                ("demo/draw.cpp", "<GL/glut.h>"),
                ("solids/cube.cpp", "scene/scene.h"),
                ("viewer/camera.cpp", "tests/support/gl_recorder.h"),
                ("web/entry.cpp", "<GLES2/gl2.h>")])


if __name__ == "__main__":
    unittest.main()
