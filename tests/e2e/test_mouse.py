"""Dragging with each mouse button."""

import time
import unittest

from harness import AXIS_GREY, BLUE, GRID_GREY, ICOSAHEDRON, RED, START, START_DIRECTION, WHITE, View, \
    on_beam, project_onto_plane, ProgramTest

LEFT, MIDDLE, RIGHT = 1, 2, 3


class MouseTest(ProgramTest):
    def test_middle_drag_moves_the_projection_and_the_beam(self):
        image = self.app.drag(MIDDLE, (300, 300), (400, 300), steps=4)  # 100 px right: L.x - 1
        x, y, z = START_DIRECTION
        direction = (x - 1, y, z)
        for n in (3, 4, 9):
            vertex = ICOSAHEDRON[n - 1]
            self.assertDrawn(image, project_onto_plane(vertex, direction), BLUE, message="moved image %d" % n)
            self.assertNotDrawn(image, project_onto_plane(vertex), BLUE, message="old image %d" % n)
        self.assertDrawn(image, on_beam(0.5, direction), RED, message="moved beam")
        self.assertNotDrawn(image, on_beam(0.75), RED, message="old beam")

        image = self.app.drag(MIDDLE, (300, 300), (300, 250))  # 50 px up: L.y - 0.5
        direction = (x - 1, y - 0.5, z)
        self.assertDrawn(image, project_onto_plane(ICOSAHEDRON[2], direction), BLUE)
        self.assertDrawn(image, on_beam(0.5, direction), RED)

    def test_left_drag_orbits(self):
        image = self.app.drag(LEFT, (500, 300), (400, 300), steps=5)  # yaw += 0.5
        view = View.orbited(START["camera"]["yaw"] + 0.5, START["camera"]["pitch"])
        for n in (1, 7, 12):
            self.assertDrawn(image, ICOSAHEDRON[n - 1], WHITE, view=view, message="vertex %d" % n)
        self.assertDrawn(image, (3.5, 0, 0), AXIS_GREY, view=view)
        self.assertNotDrawn(image, (3.5, 0, 0), AXIS_GREY, message="x axis at its old place")

    def test_right_drag_zooms(self):
        before = self.app.settle().extent(WHITE)
        image = self.app.drag(RIGHT, (400, 300), (400, 280))  # 20 px up: 20 % nearer
        eye, center = START["camera"]["eye"], START["camera"]["center"]
        view = View(eye=tuple(c + 0.8 * (e - c) for e, c in zip(eye, center)))
        for n in (1, 3, 12):
            self.assertDrawn(image, ICOSAHEDRON[n - 1], WHITE, view=view, message="vertex %d" % n)
        self.assertDrawn(image, (4.2, 0, 0), AXIS_GREY, view=view)
        after = image.extent(WHITE)
        self.assertGreater(after[2] - after[0], 1.2 * (before[2] - before[0]))

        image = self.app.drag(RIGHT, (400, 100), (400, 450))  # 350 % farther: past 50, refused
        self.assertEqual(image.extent(WHITE), after)


class StormTest(ProgramTest):
    def test_a_key_after_a_storm_of_motion_reaches_the_screen(self):
        # Thousands of middle-button motion events, then the grid key: the
        # picture must catch up with the key, not replay every motion first.
        points = [(300 + k % 40, 300 + k % 30) for k in range(6000)]
        self.app.storm(2, points)
        self.app.xdo("key", "x")
        deadline = time.time() + 60
        while time.time() < deadline:
            if self.app.capture().near(self.view.pixel((-7, -3, 0)), GRID_GREY, 2):
                break
            time.sleep(0.05)
        else:
            self.fail("the grid key did not reach the screen within 60 s")


if __name__ == "__main__":
    unittest.main()
