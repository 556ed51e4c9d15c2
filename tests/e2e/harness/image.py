"""A captured picture and the questions the tests ask of its pixels."""

import subprocess
import tempfile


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
