// The one path that draws and moves every solid, for every row of the
// solids' table: a new row is checked here without a line of its own.
#include "solids/wireframe.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "solids/solids.h"
#include "tests/support/gl_recorder.h"

namespace {

// Takes n from 1, as strokes number their vertices, and widens the floats to double, which is
// exact, so the result can be compared with the recorded coordinates by ==.
std::vector<double> at(const Wireframe& w, int n) {
    const Vec3 v = w.vertex[n - 1];
    return {v.x, v.y, v.z};
}

}  // namespace

TEST(WireframeTest, EveryRowDrawsEachStrokeAsOneBatchThroughItsVertices) {
    for (const SolidShape& shape : kSolids) {
        SCOPED_TRACE(shape.name);
        // Clears the calls of the row before, which would otherwise count towards this row's
        // batches.
        recorder::reset();
        const Wireframe w = wireframeOf(shape);
        w.draw(shape);
        const auto batches = recorder::batches();
        ASSERT_EQ(batches.size(), static_cast<std::size_t>(shape.strokeCount));
        for (int k = 0; k < shape.strokeCount; ++k) {
            const Stroke& s = shape.strokes[k];
            // A face of four corners is a loop, which GL closes itself, so no fifth vertex is
            // expected; an edge is a plain pair.
            EXPECT_EQ(batches[k].mode, s.corners == 4 ? 2u : 1u) << "stroke " << k + 1;  // GL_LINE_LOOP or GL_LINES
            std::vector<std::vector<double>> expected;
            for (int c = 0; c < s.corners; ++c) expected.push_back(at(w, s.vertex[c]));
            EXPECT_EQ(batches[k].vertices, expected) << "stroke " << k + 1;
        }
    }
}

TEST(WireframeTest, EveryRowIsNamedOnceAndUsesEachOfItsVertices) {
    std::set<std::string> names;
    for (const SolidShape& shape : kSolids) {
        SCOPED_TRACE(shape.name);
        // The set's insert reports false in second when the name is already there.
        EXPECT_TRUE(names.insert(shape.name).second) << "named twice";
        std::set<int> used;
        for (int k = 0; k < shape.strokeCount; ++k)
            for (int c = 0; c < shape.strokes[k].corners; ++c) used.insert(shape.strokes[k].vertex[c]);
        // The set holds each vertex number once however many strokes share it, so its size is the
        // number of distinct vertices drawn.
        EXPECT_EQ(used.size(), static_cast<std::size_t>(shape.vertexCount)) << "a vertex no stroke draws";
    }
}

TEST(WireframeTest, TransformMovesEveryVertexOfACopyAndLeavesItsSource) {
    Matrix4 shift;
    shift.setIdentity();
    // Together the two changes send (x, y, z) to (x + 1, y, 0), so a vertex that was skipped shows
    // in x.
    shift.set(1, 4, 1);
    shift.set(3, 3, 0);
    for (const SolidShape& shape : kSolids) {
        SCOPED_TRACE(shape.name);
        const Wireframe source = wireframeOf(shape);
        EXPECT_EQ(source.count, shape.vertexCount);
        Wireframe copy = source;
        copy.transform(shift);
        for (int n = 0; n < shape.vertexCount; ++n) {
            EXPECT_EQ(copy.vertex[n].x, source.vertex[n].x + 1);
            EXPECT_EQ(copy.vertex[n].z, 0);
            EXPECT_EQ(source.vertex[n].x, shape.start[n].x);
        }
        // Unused slots start at 0 and must stay there: a transform that ran over the whole array
        // would move their x to 1.
        for (int n = shape.vertexCount; n < kMaxSolidVertices; ++n) EXPECT_EQ(copy.vertex[n].x, 0) << "past the count";
    }
}
