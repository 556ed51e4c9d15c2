"""The keys that switch the solid and the scene's parts."""

import unittest

from harness import idle_keys, AXIS_GREY, BLACK, BLUE, CUBE, GREEN, GRID_GREY, ICOSAHEDRON, RED, WHITE, Z_AXIS, project_onto_plane, ProgramTest


class KeysTest(ProgramTest):
    def test_digits_switch_the_solid(self):
        image = self.app.keys("1")
        for vertex in (CUBE[1], CUBE[5], CUBE[7]):
            self.assertDrawn(image, vertex, WHITE, message="cube corner")
            self.assertDrawn(image, project_onto_plane(vertex), BLUE, message="image of a cube corner")
        image = self.app.keys("3")
        for end in ((4, 2, 2), (2, 4, 2)):
            self.assertDrawn(image, end, WHITE, message="tripod leg end")
        self.assertNotDrawn(image, CUBE[7], WHITE, message="cube gone")
        image = self.app.keys("2")
        self.assertDrawn(image, ICOSAHEDRON[0], WHITE)

    def test_rays_are_green_lines_to_the_images(self):
        image = self.app.keys("i")
        for n in (1, 3, 7):
            vertex = ICOSAHEDRON[n - 1]
            image_point = project_onto_plane(vertex)
            middle = tuple((vertex[k] + image_point[k]) / 2 for k in range(3))
            self.assertDrawn(image, middle, GREEN, message="ray of vertex %d" % n)
        image = self.app.keys("I")
        self.assertEqual(image.count(GREEN), 0)

    def test_grid_marker_and_axes_switch(self):
        image = self.app.keys("x")
        for point in ((-7, -3, 0), (0, 6, -8), (-9, 0, 8)):
            self.assertDrawn(image, point, GRID_GREY, message="grid line", radius=2)
        image = self.app.keys("c")
        self.assertNotDrawn(image, (3.5, 0, 0), AXIS_GREY, message="x axis off")
        self.assertNotDrawn(image, (0, 0, 4), Z_AXIS, message="z axis off")
        image = self.app.keys("x", "z")  # marker on, drawn in the blue the projection left
        self.assertDrawn(image, (0, 0, 0), BLUE, radius=4, message="marker")
        image = self.app.keys("z")
        self.assertNotDrawn(image, (0, 0, 0), BLUE, radius=4, message="marker off")

    def test_v_hides_the_demonstration_and_all_off_is_black(self):
        image = self.app.keys("v")
        for colour in (WHITE, BLUE, RED):
            self.assertEqual(image.count(colour), 0, colour)
        self.assertDrawn(image, (3.5, 0, 0), AXIS_GREY)
        image = self.app.keys("c")
        self.assertEqual(set(image.pixels()), {BLACK})
        image = self.app.keys("V", "C")
        self.assertDrawn(image, ICOSAHEDRON[0], WHITE)

    def test_keys_without_an_action_change_nothing(self):
        before = self.app.settle()
        image = self.app.keys(idle_keys()[0], idle_keys()[-1], "space", "Escape", "Up", "F1")  # a letter and a digit
        self.assertEqual(image.rgb, before.rgb)
        self.assertIsNone(self.app.process.poll())


if __name__ == "__main__":
    unittest.main()
