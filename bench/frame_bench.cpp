// Real frames in a real window: the program's own display(), timed from
// its start (the clear) to the return of the buffer swap, for a frame with
// every element shown and for one with everything switched off, and for
// each element alone, interleaved in one run so that they share the
// machine's state. Prints one line per kind: name, median and 99th
// percentile in microseconds.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/display.h"
#include "app/window.h"
#include "scene/scene.h"
#include "platform/gl.h"

namespace {

struct Kind {
    const char* name;
    int marker, grid, axes, demo, rays;
    std::vector<double> micros;
};

Kind kinds[] = {
    {"full", 1, 1, 1, 1, 1, {}},
    {"off", 0, 0, 0, 0, 0, {}},
    {"grid", 0, 1, 0, 0, 0, {}},
    {"axes", 0, 0, 1, 0, 0, {}},
    {"marker", 1, 0, 0, 0, 0, {}},
    {"demo", 0, 0, 0, 1, 0, {}},
    {"demo+rays", 0, 0, 0, 1, 1, {}},
};

int frames = 400;

void show(const Kind& k) {
    camera.showMarker = k.marker;
    camera.showGrid = k.grid;
    camera.showAxes = k.axes;
    showDemo = k.demo;
    showRays = k.rays;
}

double percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(p * (v.size() - 1))];
}

void run() {
    for (int warm = 0; warm < 30; ++warm)
        for (Kind& k : kinds) { show(k); display(); }
    for (int i = 0; i < frames; ++i)
        for (Kind& k : kinds) {
            show(k);
            const auto start = std::chrono::steady_clock::now();
            display();
            const auto end = std::chrono::steady_clock::now();
            k.micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        }
    for (const Kind& k : kinds)
        std::printf("%s %.1f %.1f\n", k.name, percentile(k.micros, 0.5), percentile(k.micros, 0.99));
    std::fflush(stdout);
    std::exit(0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) frames = std::atoi(argv[1]);
    const WindowPlacement window = openWindow(&argc, argv);
    glutDisplayFunc(run);
    startScene();
    glViewport(0, 0, window.width, window.height);
    glutMainLoop();
}
