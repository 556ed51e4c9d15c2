// The page's fixed-function pipeline: GL's matrix rules in float, the
// batches as lines and triangles, and wide lines as one-pixel copies.
#include "platform/web/fixed_function.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

namespace {

using fixed::Matrix;

// Element (row, column), from 0.
float at(const Matrix& m, int row, int column) { return m.m[column * 4 + row]; }

Matrix rows(std::initializer_list<float> byRow) {
    Matrix m{};
    int k = 0;
    for (float v : byRow) m.m[(k % 4) * 4 + k / 4] = v, ++k;
    return m;
}

void expectSame(const Matrix& a, const Matrix& b) {
    for (int k = 0; k < 16; ++k) EXPECT_EQ(a.m[k], b.m[k]) << "element " << k % 4 << ", " << k / 4;
}

std::vector<float> clip(const Matrix& m, float x, float y, float z) {
    float out[4];
    fixed::transform(m, x, y, z, out);
    return {out[0], out[1], out[2], out[3]};
}

// A pipeline far too big for the stack, with a window of 800 x 600.
std::unique_ptr<fixed::Pipeline> pipeline() {
    auto p = std::make_unique<fixed::Pipeline>();
    p->start();
    p->setViewport(0, 0, 800, 600);
    return p;
}

int flushes;
void countFlush(fixed::Pipeline& p) {
    ++flushes;
    p.drawn();
}

}  // namespace

TEST(FixedFunctionMatrix, TranslateRotateAndScaleMultiplyOnTheRightAsGLDoes) {
    const Matrix m = rows({2, 0, 0, 1, 0, 3, 0, 2, 0, 0, 4, 3, 0, 0, 0, 1});
    // GL's translation matrix, multiplied on the right: column 4 becomes m * (x, y, z, 1).
    expectSame(fixed::translated(m, 1, 2, 3), fixed::multiply(m, rows({1, 0, 0, 1, 0, 1, 0, 2, 0, 0, 1, 3, 0, 0, 0, 1})));
    expectSame(fixed::scaled(m, 5, 6, 7), fixed::multiply(m, rows({5, 0, 0, 0, 0, 6, 0, 0, 0, 0, 7, 0, 0, 0, 0, 1})));
    // 90 degrees about y turns +z toward +x; the sine and cosine of the double angle, stored as float.
    const Matrix turn = fixed::rotated(fixed::identity(), 90, 0, 1, 0);
    EXPECT_EQ(at(turn, 0, 2), 1.0f);
    EXPECT_EQ(at(turn, 2, 0), -1.0f);
    EXPECT_EQ(at(turn, 0, 0), static_cast<float>(std::cos(M_PI / 2)));
    EXPECT_EQ(at(turn, 1, 1), 1.0f);
    // -90 about x turns +z toward +y; an axis not of unit length is normalized.
    const std::vector<float> up = clip(fixed::rotated(fixed::identity(), -90, 2, 0, 0), 0, 0, 1);
    EXPECT_NEAR(up[1], 1, 1e-7);
    EXPECT_NEAR(up[2], 0, 1e-7);
    expectSame(fixed::rotated(m, 30, 0, 0, 0), m);  // no axis: no turn
}

TEST(FixedFunctionMatrix, TheProductAddsItsTermsInFloatFromTheLeft) {
    // (1 + 2^-24) + 2^-24 in float is 1 each time; a wider sum would give 1.0000001.
    const float tiny = std::ldexp(1.0f, -24);
    const Matrix a = rows({1, tiny, tiny, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1});
    const Matrix ones = rows({1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    EXPECT_EQ(at(fixed::multiply(a, ones), 0, 0), 1.0f);
}

TEST(FixedFunctionMatrix, LookAtPutsTheEyeAtTheOriginAndTheCentreDownMinusZ) {
    const Matrix view = fixed::lookAt(fixed::identity(), 10, 14.142136f, 10, 0, 0, 0, 0, 1, 0);
    const std::vector<float> eye = clip(view, 10, 14.142136f, 10), centre = clip(view, 0, 0, 0);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(eye[k], 0, 1e-5);
    EXPECT_NEAR(centre[0], 0, 1e-5);
    EXPECT_NEAR(centre[1], 0, 1e-5);
    EXPECT_NEAR(centre[2], -20, 1e-5);
    EXPECT_GT(clip(view, 0, 1, 0)[1], 0);  // up stays up
}

TEST(FixedFunctionMatrix, PerspectiveMapsTheNearAndFarPlanesAndTheField) {
    const double aspect = 800.0 / 600.0;
    const Matrix p = fixed::perspective(fixed::identity(), 50, aspect, 0.3, 300);
    const std::vector<float> nearest = clip(p, 0, 0, -0.3f), farthest = clip(p, 0, 0, -300);
    EXPECT_NEAR(nearest[2] / nearest[3], -1, 1e-5);
    EXPECT_NEAR(farthest[2] / farthest[3], 1, 1e-5);
    const float top = static_cast<float>(10 * std::tan(25 * M_PI / 180));
    const std::vector<float> edge = clip(p, static_cast<float>(top * aspect), top, -10);
    EXPECT_NEAR(edge[0] / edge[3], 1, 1e-6);
    EXPECT_NEAR(edge[1] / edge[3], 1, 1e-6);
    expectSame(fixed::perspective(fixed::identity(), 50, 0, 0.3, 300), fixed::identity());  // no aspect: unchanged
}

TEST(FixedFunctionStack, PushAndPopKeepEachModesMatricesApart) {
    auto p = pipeline();
    p->translate(1, 0, 0);
    p->pushMatrix();
    p->translate(0, 2, 0);
    p->setMatrixMode(fixed::kProjection);
    p->scale(3, 3, 3);
    p->popMatrix();  // the projection's only matrix: refused
    EXPECT_EQ(at(p->projection[p->projectionDepth], 0, 0), 3);
    p->setMatrixMode(fixed::kModelview);
    EXPECT_EQ(at(p->modelview[p->modelviewDepth], 1, 3), 2);
    p->popMatrix();
    EXPECT_EQ(at(p->modelview[p->modelviewDepth], 1, 3), 0);
    EXPECT_EQ(at(p->modelview[p->modelviewDepth], 0, 3), 1);
    for (int k = 0; k < 40; ++k) p->pushMatrix();  // beyond GL's depth: refused
    EXPECT_EQ(p->modelviewDepth, static_cast<int>(fixed::kStackDepth) - 1);
    p->setMatrixMode(0x1702);  // GL_TEXTURE: not the program's; ignored
    EXPECT_EQ(p->matrixMode, fixed::kModelview);
}

TEST(FixedFunctionBatches, LoopsStripsAndLinesBecomeSegmentsAndFansAndStripsTriangles) {
    const struct {
        unsigned                      mode;
        int                           vertices;
        std::vector<std::uint16_t>    indices;  // of the batch's points, as the vertices they became
        fixed::Kind                   kind;
    } cases[] = {
        {fixed::kLines, 5, {0, 1, 2, 3}, fixed::Kind::Lines},                // a lone last vertex is dropped
        {fixed::kLineStrip, 4, {0, 1, 2, 3, 4, 5}, fixed::Kind::Lines},      // 0-1, 1-2, 2-3
        {fixed::kLineLoop, 3, {0, 1, 2, 3, 4, 5}, fixed::Kind::Lines},       // 0-1, 1-2, 2-0
        {fixed::kLineLoop, 1, {}, fixed::Kind::Lines},
        {fixed::kTriangleFan, 5, {0, 1, 2, 0, 2, 3, 0, 3, 4}, fixed::Kind::Triangles},
        {fixed::kTriangleStrip, 5, {0, 1, 2, 2, 1, 3, 2, 3, 4}, fixed::Kind::Triangles},
        {fixed::kTriangles, 7, {0, 1, 2, 3, 4, 5}, fixed::Kind::Triangles},
    };
    for (const auto& c : cases) {
        auto p = pipeline();
        p->begin(c.mode);
        for (int k = 0; k < c.vertices; ++k) p->vertex(k, 10 * k, 0);
        p->end();
        EXPECT_EQ(std::vector<std::uint16_t>(p->indices, p->indices + p->indexCount), c.indices) << c.mode;
        if (c.indices.empty()) continue;
        ASSERT_EQ(p->runCount, 1u);
        EXPECT_EQ(p->runs[0].kind, c.kind);
    }
    // A loop's last segment runs back to its first point.
    auto p = pipeline();
    p->begin(fixed::kLineLoop);
    for (int k = 0; k < 3; ++k) p->vertex(k, 0, 0);
    p->end();
    EXPECT_EQ(p->vertices[4].x, 2);
    EXPECT_EQ(p->vertices[5].x, 0);
}

TEST(FixedFunctionBatches, ColourAndTheMatrixInForceGoWithEachVertexAndRunsKeepTheOrder) {
    auto p = pipeline();
    p->setColour(0, 0, 1);
    p->begin(fixed::kLines);
    p->vertex(0, 0, 0), p->vertex(1, 0, 0);
    p->end();
    p->translate(5, 0, 0);
    p->begin(fixed::kTriangleFan);
    p->vertex(0, 0, 0), p->vertex(1, 0, 0), p->vertex(0, 1, 0);
    p->end();
    p->setColour(0.3f, 0.3f, 0.9f);
    p->begin(fixed::kLines);
    p->vertex(0, 0, 0), p->vertex(0, 0, 6);
    p->end();
    ASSERT_EQ(p->runCount, 3u);
    EXPECT_EQ(p->runs[0].kind, fixed::Kind::Lines);
    EXPECT_EQ(p->runs[1].kind, fixed::Kind::Triangles);
    EXPECT_EQ(p->runs[2].kind, fixed::Kind::Lines);
    EXPECT_EQ(p->matrixCount, 2u);  // one more only when the matrix changed
    EXPECT_EQ(p->vertices[0].matrix, 0);
    EXPECT_EQ(p->vertices[2].matrix, 1);
    EXPECT_EQ(p->vertices[5].matrix, 1);
    EXPECT_EQ(p->vertices[0].b, 1);
    EXPECT_EQ(p->vertices[5].r, 0.3f);
    EXPECT_EQ(at(p->matrices[1], 0, 3), 5);  // projection * modelview
}

// A line of width 3 is three one-pixel copies, shifted by -1, 0 and +1
// window pixels across its minor axis: y for a line wider than tall, x for
// one taller than wide, y again for a diagonal.
TEST(FixedFunctionWideLines, ThreeCopiesAcrossTheMinorAxisInEveryOctant) {
    const struct {
        float dx, dy;
        bool  acrossX;
    } octants[] = {
        {10, 3, false}, {3, 10, true}, {-3, 10, true}, {-10, 3, false},
        {-10, -3, false}, {-3, -10, true}, {3, -10, true}, {10, -3, false}, {5, 5, false}, {-5, 5, false},
    };
    for (const auto& o : octants) {
        auto p = pipeline();
        // A square window of 800 x 800 over clip coordinates -1 .. 1: window
        // steps (dx, dy) come from clip steps (dx, dy) / 400.
        p->setViewport(0, 0, 800, 800);
        p->setLineWidth(3);
        p->begin(fixed::kLines);
        p->vertex(0, 0, 0);
        p->vertex(o.dx / 400, o.dy / 400, 0);
        p->end();
        ASSERT_EQ(p->vertexCount, 6u) << o.dx << ", " << o.dy;
        for (int copy = 0; copy < 3; ++copy)
            for (int end = 0; end < 2; ++end) {
                const fixed::Vertex& v = p->vertices[2 * copy + end];
                EXPECT_EQ(o.acrossX ? v.shiftX : v.shiftY, copy - 1.0f) << o.dx << ", " << o.dy;
                EXPECT_EQ(o.acrossX ? v.shiftY : v.shiftX, 0) << o.dx << ", " << o.dy;
            }
    }
    auto p = pipeline();  // width 1: one copy, in place
    p->begin(fixed::kLineStrip);
    p->vertex(0, 0, 0), p->vertex(1, 0, 0), p->vertex(1, 1, 0);
    p->end();
    EXPECT_EQ(p->vertexCount, 4u);
    for (std::size_t k = 0; k < p->vertexCount; ++k) EXPECT_EQ(p->vertices[k].shiftX + p->vertices[k].shiftY, 0);
}

// On a screen of more device pixels to the picture's, a line keeps its width
// in picture pixels: the nearest whole number of device pixels, one at least.
TEST(FixedFunctionWideLines, ALineIsAsWideInPicturePixelsAtEveryPixelRatio) {
    const struct {
        float ratio, width;
        std::size_t copies;
    } cases[] = {{1, 1, 1}, {1, 3, 3}, {1.5f, 1, 2}, {1.5f, 3, 5}, {2, 1, 2}, {2, 3, 6},
                 {2.625f, 1, 3}, {2.625f, 3, 8}, {3, 3, 9}, {0.5f, 1, 1}};
    for (const auto& c : cases) {
        auto p = pipeline();
        p->pixelRatio = c.ratio;
        p->setLineWidth(c.width);
        p->begin(fixed::kLines);
        p->vertex(0, 0, 0), p->vertex(0.5, 0.1, 0);
        p->end();
        EXPECT_EQ(p->vertexCount, 2 * c.copies) << "ratio " << c.ratio << ", width " << c.width;
    }
}

TEST(FixedFunctionWideLines, ALineThatReachesTheEyesPlaneTakesItsAxisFromThePartInFront) {
    auto p = pipeline();
    p->perspective(90, 800.0 / 600.0, 0.1, 100);
    p->setLineWidth(3);
    p->begin(fixed::kLines);
    p->vertex(0, 0, -5);     // in front
    p->vertex(0, 50, 0);     // in the eye's plane, w = 0: going up the window
    p->end();
    EXPECT_EQ(p->vertices[0].shiftX, -1);
    EXPECT_EQ(p->vertices[0].shiftY, 0);
}

TEST(FixedFunctionBuffers, FullBuffersAndMatrixTablesAreFlushedAndGatheringGoesOn) {
    auto p = pipeline();
    p->flush = countFlush;
    flushes = 0;
    for (std::size_t k = 0; k < fixed::kMaxMatrices + 1; ++k) {  // a new matrix for every batch
        p->translate(1, 0, 0);
        p->begin(fixed::kLines);
        p->vertex(0, 0, 0), p->vertex(1, 0, 0);
        p->end();
    }
    EXPECT_EQ(flushes, 1);
    EXPECT_EQ(p->matrixCount, 1u);
    EXPECT_EQ(p->vertexCount, 2u);
    EXPECT_EQ(at(p->matrices[0], 0, 3), static_cast<float>(fixed::kMaxMatrices + 1));
    flushes = 0;
    p->begin(fixed::kLines);
    for (std::size_t k = 0; k < fixed::kMaxBatch; ++k) p->vertex(k, 0, 0);
    p->end();
    p->begin(fixed::kLines);
    for (std::size_t k = 0; k < fixed::kMaxBatch; ++k) p->vertex(k, 0, 0);
    p->end();
    for (int k = 0; k < 8; ++k) {
        p->begin(fixed::kLines);
        for (std::size_t v = 0; v < fixed::kMaxBatch; ++v) p->vertex(v, 0, 0);
        p->end();
    }
    EXPECT_EQ(flushes, 1) << "8192 vertices in all, then more";
    EXPECT_LE(p->vertexCount, fixed::kMaxVertices);
}

TEST(FixedFunctionBuffers, AKeptBufferSendsOnlyWhatChanged) {
    static fixed::KeptBuffer<64> kept;  // zero-filled: the GPU holds nothing yet
    unsigned char data[40];
    for (int k = 0; k < 40; ++k) data[k] = static_cast<unsigned char>(k);
    std::size_t first, end;
    kept.changed(data, 40, first, end);
    EXPECT_EQ(first, 0u);
    EXPECT_EQ(end, 40u);
    kept.changed(data, 40, first, end);
    EXPECT_EQ(end - first, 0u) << "the same picture again: nothing";
    data[13] = 99, data[21] = 98;
    kept.changed(data, 40, first, end);
    EXPECT_EQ(first, 13u);
    EXPECT_EQ(end, 22u);
    kept.changed(data, 30, first, end);  // shorter: what is left beyond is unused
    EXPECT_EQ(end - first, 0u);
    unsigned char more[48];
    std::memcpy(more, data, 40);
    for (int k = 40; k < 48; ++k) more[k] = 7;
    kept.changed(more, 48, first, end);  // longer: the new tail
    EXPECT_EQ(first, 40u);
    EXPECT_EQ(end, 48u);
    EXPECT_EQ(kept.size, 48u);
}
