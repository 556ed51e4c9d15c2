// The program's own CPU cost, with the GL driver taken out: the kernel, the
// solids and a whole frame against the recording GL stand-in.
#include <benchmark/benchmark.h>

#include "app/display.h"
#include "scene/scene.h"
#include "demo/projection_display.h"
#include "solids/tripod.h"
#include "tests/support/gl_recorder.h"

namespace {

void startScene() {
    recorder::reset();
    resetScene();
    initScene();
}

void BM_product(benchmark::State& state) {
    Transform t;
    t.reset();
    t.rotateX(0.3f);
    t.rotateZ(0.2f);
    Matrix4 m = t.current;
    for (auto _ : state) {
        m = product(t.current, m);
        benchmark::DoNotOptimize(m);
    }
}
BENCHMARK(BM_product);

// The projected copy of each solid of the table, as a frame makes it.
void BM_transformSolid(benchmark::State& state) {
    startScene();
    const Wireframe solid = solids.of[state.range(0)];
    for (auto _ : state) {
        Wireframe image = solid;
        image.transform(projection.current);
        benchmark::DoNotOptimize(image);
    }
    state.SetLabel(kSolids[state.range(0)].name);
}
BENCHMARK(BM_transformSolid)->DenseRange(0, kSolidCount - 1);

void BM_rotateSolid(benchmark::State& state) {
    startScene();
    float step = 1;
    for (auto _ : state) {
        rotateSolid(step);
        step = -step;
    }
    benchmark::DoNotOptimize(solids);
}
BENCHMARK(BM_rotateSolid);

// Every element on: marker, grid, axes, the icosahedron, its projection and the rays.
void BM_displayFull(benchmark::State& state) {
    startScene();
    camera.showMarker = camera.showGrid = 1;
    showRays = 1;
    for (auto _ : state) {
        recorder::clear();
        display();
    }
    state.counters["gl_calls"] = static_cast<double>(recorder::size());
}
BENCHMARK(BM_displayFull);

}  // namespace

BENCHMARK_MAIN();
