/*
 * Sets the direction, selection, rays or goal in the scene's shared state, draws a frame and
 * examines the GL calls a recorder kept. Colour tells the parts of a frame apart: blue for the
 * solid's shadow, green for the rays, amber for the goal's shadow and a red for the direction
 * symbol. Other tests turn solids and compare their stored vertices, some to the exact float.
 * Recorded calls and turns both add up, so loops that compare frames or turns clear the recorder
 * or set up again in each round.
 */
#include "demo/projection_display.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "tests/support/checks.h"
#include "tests/support/scene_fixture.h"
#include "tests/support/solids.h"

namespace {

using V = std::vector<double>;

// A symbol point as it lands in the world through the symbol's mirror.
V symbolToWorld(const V& p) { return {2 - p[0], 2 - p[1], p[2]}; }

// The batches drawn in a colour.
std::vector<recorder::Batch> batchesIn(float r, float g, float b) {
    // Holds copies in the order drawn, so an index is the place of an edge, face or ray, and the
    // result outlives a later recorder::clear().
    std::vector<recorder::Batch> found;
    for (const auto& batch : recorder::batches())
        if (batch.colour[0] == r && batch.colour[1] == g && batch.colour[2] == b) found.push_back(batch);
    return found;
}

}  // namespace

using ProjectionDisplayTest = SceneTest;

// The matrix the set-up makes: the identity with (3, 3) 0 and the entries
// (1, 3) and (2, 3) the start direction's x / z and y / z.
TEST_F(ProjectionDisplayTest, SetupBuildsDirectionMatrixAndSolids) {
    expectVec(projectionDirection, kStartDirection.x, kStartDirection.y, kStartDirection.z);
    const float column3[2] = {kStartDirection.x / kStartDirection.z, kStartDirection.y / kStartDirection.z};
    // Column 3 makes the shadow: x grows by z times the first entry and y by z times the second,
    // while the 0 at (3, 3) puts the image on the plane z = 0. The direction (1, 0, 2) would give
    // the entries 0.5 and 0.
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c)
            EXPECT_EQ(projection.current.get(r, c), c == 3 && r <= 2 ? column3[r - 1] : r == c && r != 3 ? 1 : 0) << r << "," << c;
    for (int s = 0; s < kSolidCount; ++s)
        for (int n = 0; n < kMaxSolidVertices; ++n) {
            const Vec3 expected = n < kSolids[s].vertexCount ? kSolids[s].start[n] : Vec3{};
            expectVec(solids.of[s].vertex[n], expected.x, expected.y, expected.z);
        }
}

TEST_F(ProjectionDisplayTest, StraightDownZTheProjectionIsTheViewFromAbove) {
    projectionDirection.set(0, 0, 2);
    drawDemo();
    const auto blue = batchesIn(0, 0, 1);
    ASSERT_EQ(blue.size(), 30u);
    // Edge 3 runs from vertex 11 to vertex 1; vertex 1 (2, 3, 2.618034) lands on (2, 3, 0).
    EXPECT_EQ(blue[2].vertices[1], (V{2, 3, 0}));
    for (const auto& b : blue) {
        EXPECT_EQ(b.lineWidth, 3);
        for (const auto& v : b.vertices) EXPECT_EQ(v[2], 0);
    }
    const auto symbol = batchesIn(1, 0.1f, 0.1f);
    ASSERT_EQ(symbol.size(), 1u);
    ASSERT_EQ(symbol[0].vertices.size(), 18u);
    EXPECT_EQ(symbolToWorld(symbol[0].vertices[0]), (V{1, 1, 5}));
    EXPECT_EQ(symbolToWorld(symbol[0].vertices[1]), (V{1, 1, 7}));
}

TEST_F(ProjectionDisplayTest, SymbolIsMirroredThroughTwoTwoAndSquaredAroundItsTail) {
    projectionDirection.set(1, 0, 2);
    drawDirectionSymbol();
    const auto lines = recorder::outline();
    // GL applies the transform given last first: a point moves by -2 in x and y and is then
    // negated, so x becomes 2 - x. The tail at x = 2 therefore lands at 0.
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 4), (std::vector<std::string>{
        "glColor3f(1, 0.1, 0.1)", "glPushMatrix()", "glScaled(-1, -1, 1)", "glTranslated(-2, -2, 0)"}));
    EXPECT_EQ(lines.back(), "glPopMatrix()");
    const auto v = recorder::batches().at(0).vertices;
    const float h = 0.05f;
    const V tail = {2, 1, 7};
    auto at = [&](float dx, float dy) {
        // Added in float and only then widened, since 2 + 0.05 rounded to float differs from the
        // sum in double and the comparison is exact.
        const float x = 2.0f + dx, y = 1.0f + dy;
        return V{x, y, 7};
    };
    const V apex = {1, 1, 5};
    // Taken in pairs these are nine lines: the axis from apex to tail, four edges from the
    // square's corners to the apex, and the square's four sides.
    const std::vector<V> expected = {apex, tail, at(h, h), apex, at(-h, h), apex, at(-h, -h), apex,
                                     at(h, -h), apex, at(h, h), at(h, -h), at(h, -h), at(-h, -h),
                                     at(-h, h), at(-h, -h), at(h, h), at(-h, h)};
    ASSERT_EQ(v.size(), expected.size());
    for (std::size_t k = 0; k < v.size(); ++k)
        for (int c = 0; c < 3; ++c) EXPECT_EQ(v[k][c], expected[k][c]) << "vertex " << k << " coordinate " << c;
    // The square's centre lands at (1 - L.x, 1 - L.y, 7).
    EXPECT_EQ(symbolToWorld(tail), (V{0, 1, 7}));
}

// What a reader of the state sees at once is what the next frame stores.
TEST_F(ProjectionDisplayTest, TheProjectionOfTheDirectionIsTheNextFramesMatrix) {
    const float stored = projection.current.get(1, 3);
    projectionDirection.set(-0.3f, 0.7f, 2);
    const Matrix4 seen = projectionOfDirection();
    EXPECT_EQ(projection.current.get(1, 3), stored);  // not stored by looking
    drawDemo();
    for (int r = 1; r <= 4; ++r)
        for (int c = 1; c <= 4; ++c) EXPECT_EQ(seen.get(r, c), projection.current.get(r, c)) << r << "," << c;
    EXPECT_EQ(seen.get(1, 3), -0.3f / 2);
}

// The goal's shadow: only while a goal is set, for every solid, a thin
// amber outline after the solid and before the student's shadow, with depth
// writes off around it; the rest of the frame as without it.
TEST_F(ProjectionDisplayTest, AGoalsShadowComesBeforeTheStudentsWithDepthWritesOff) {
    EXPECT_EQ(goalDirection.z, 0) << "no goal at start";
    for (int s = 1; s <= kSolidCount; ++s) {
        selectedSolid = s;
        recorder::clear();
        drawDemo();
        const auto without = recorder::described();
        goalDirection.set(0.5f, -1, 2);
        recorder::clear();
        drawDemo();
        const auto with = recorder::described();
        // Cleared inside the loop, so that the next solid's first frame is again one without a
        // goal.
        goalDirection.set(0, 0, 0);
        const auto mask = std::find(with.begin(), with.end(), "glDepthMask(0)");
        ASSERT_NE(mask, with.end()) << kSolids[s - 1].name;
        EXPECT_EQ(*(mask - 1), "glColor3f(1, 0.64999998, 0)");
        const auto unmask = std::find(mask, with.end(), "glDepthMask(1)");
        ASSERT_NE(unmask, with.end());
        // Taken out, the goal's calls leave the frame without it.
        std::vector<std::string> rest(with.begin(), mask - 1);
        rest.insert(rest.end(), unmask + 1, with.end());
        EXPECT_EQ(rest, without) << kSolids[s - 1].name;
        // Its vertices are the solid's shadow along the goal, on the plane.
        const auto blue = std::find(unmask, with.end(), "glColor3f(0, 0, 1)");
        EXPECT_NE(blue, with.end()) << "the student's shadow after it";
        EXPECT_EQ(recorder::lineWidth(), 1);
    }
    selectedSolid = solidNumber("cube");
    goalDirection.set(1, 0, 2);
    recorder::clear();
    drawDemo();
    const auto amber = batchesIn(1, 0.65f, 0);
    ASSERT_EQ(amber.size(), 6u);
    EXPECT_EQ(amber[0].vertices[0], (V{1.5, 1, 0}));  // vertex 1 (1, 1, 1) along (1, 0, 2)
    EXPECT_EQ(amber[0].lineWidth, 1);
    goalDirection.set(0, 0, 0);
}

TEST_F(ProjectionDisplayTest, CubeSlidesAlongTheDirection) {
    selectedSolid = 1;
    projectionDirection.set(1, 0, 2);
    drawDemo();
    EXPECT_EQ(projection.current.get(1, 3), 0.5f);
    EXPECT_EQ(projection.current.get(2, 3), 0);
    const auto blue = batchesIn(0, 0, 1);
    // Each vertex slides along x by half its height: vertex 1 at height 1 goes from 1 to 1.5,
    // vertex 8 at height 3 from 3 to 4.5.
    ASSERT_EQ(blue.size(), 6u);
    // Face 1 starts at vertex 1 (1, 1, 1); face 5 runs 4, 6, 8, 7 with vertex 8 (3, 3, 3) third.
    EXPECT_EQ(blue[0].vertices[0], (V{1.5, 1, 0}));
    EXPECT_EQ(blue[4].vertices[2], (V{4.5, 3, 0}));
}

TEST_F(ProjectionDisplayTest, ProjectingLeavesTheStoredSolidsAlone) {
    const std::string before = sceneState();
    const int solid = selectedSolid, rays = showRays;
    for (int s = 1; s <= kSolidCount; ++s) {
        selectedSolid = s;
        showRays = 1;
        drawDemo();
    }
    // The loop itself changed the selection and the rays, so both go back first; a difference that
    // remains would come from drawing.
    selectedSolid = solid;
    showRays = rays;
    EXPECT_EQ(sceneState(), before);
    EXPECT_EQ(recorder::matrixDepth(), 0);
}

// What one solid's rays should look like: how many batches they come in and how many lines each
// batch holds. Solids 1 and 2 draw their rays in a single batch of 8 and 12 lines, solid 3 in four
// batches of one line.
struct RaysCase {
    int solid;
    std::size_t batches, linesPerBatch;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the case in its messages
// instead of printing raw bytes.
void PrintTo(const RaysCase& r, std::ostream* os) { *os << "solid " << r.solid; }

class ProjectionDisplayRays : public SceneTest, public ::testing::WithParamInterface<RaysCase> {};

TEST_P(ProjectionDisplayRays, RunFromEachVertexToItsImageInGreen) {
    selectedSolid = GetParam().solid;
    projectionDirection.set(0.5f, -0.25f, 2);
    showRays = 1;
    drawDemo();
    const auto green = batchesIn(0, 1, 0);
    ASSERT_EQ(green.size(), GetParam().batches);
    for (const auto& b : green) {
        EXPECT_EQ(b.lineWidth, 1);
        ASSERT_EQ(b.vertices.size(), 2 * GetParam().linesPerBatch);
        // Vertices come in pairs, start and image. The direction (0.5, -0.25, 2) moves a point by
        // 0.25 and -0.125 for each unit of height, so a vertex at height 2 lands 0.5 and -0.25
        // away; the tolerance allows for float rounding.
        for (std::size_t k = 0; k < b.vertices.size(); k += 2) {
            const V& from = b.vertices[k];
            const V& to = b.vertices[k + 1];
            EXPECT_EQ(to[2], 0);
            EXPECT_NEAR(to[0], from[0] + 0.25 * from[2], 1e-6);
            EXPECT_NEAR(to[1], from[1] - 0.125 * from[2], 1e-6);
        }
    }
    // The rays are the last thing drawn.
    EXPECT_EQ(recorder::batches().back().colour[1], 1);
}

INSTANTIATE_TEST_SUITE_P(Solids, ProjectionDisplayRays, ::testing::Values(
    RaysCase{1, 1, 8}, RaysCase{2, 1, 12}, RaysCase{3, 4, 1}));

TEST_F(ProjectionDisplayTest, TripodRaysStartAtTheCorner) {
    selectedSolid = 3;
    projectionDirection.set(1.5f, 0.5f, 2);
    showRays = 1;
    drawDemo();
    const auto green = batchesIn(0, 1, 0);
    // The slopes are 0.75 and 0.25. Height 2 adds 1.5 and 0.5, height 4 adds 3 and 1, and such
    // short binary fractions are exact in float, so whole lists can be compared.
    ASSERT_EQ(green.size(), 4u);
    EXPECT_EQ(green[0].vertices, (std::vector<V>{{2, 2, 2}, {3.5, 2.5, 0}}));  // corner
    EXPECT_EQ(green[1].vertices, (std::vector<V>{{4, 2, 2}, {5.5, 2.5, 0}}));  // x leg's end
    EXPECT_EQ(green[2].vertices, (std::vector<V>{{2, 4, 2}, {3.5, 4.5, 0}}));  // y leg's end
    EXPECT_EQ(green[3].vertices, (std::vector<V>{{2, 2, 4}, {5, 3, 0}}));      // z leg's end
}

TEST_F(ProjectionDisplayTest, WithoutRaysTheBlueCopyIsLastAndWidthIsBackAtOne) {
    showRays = 0;
    for (int solid = 1; solid <= kSolidCount; ++solid) {
        recorder::clear();
        selectedSolid = solid;
        drawDemo();
        EXPECT_TRUE(batchesIn(0, 1, 0).empty());
        const auto calls = recorder::described();
        EXPECT_EQ(calls.back(), "glLineWidth(1)");
        EXPECT_EQ(recorder::batches().back().colour[2], 1);
    }
}

TEST_F(ProjectionDisplayTest, UnknownSelectionDrawsOnlyTheSymbol) {
    selectedSolid = kSolidCount + 1;
    drawDemo();
    EXPECT_EQ(recorder::batches().size(), 1u);
    const std::string before = sceneState("rotation");
    rotateSolid(1);
    EXPECT_EQ(sceneState("rotation"), before);
}

TEST_F(ProjectionDisplayTest, VertexOnThePlaneIsItsOwnImage) {
    projectionDirection.set(3, -7, 2);
    // No frame is drawn here, so the matrix has to be brought up to the new direction by hand
    // before it is used.
    updateProjection();
    Vec3 p;
    p.set(1.25f, -4, 0);
    // The slopes are 1.5 and -3.5, but at height 0 they add nothing, so x and y must come back
    // exactly.
    p.setFromColumnMatrix(product(projection.current, p.toColumnMatrix()));
    EXPECT_EQ(p.x, 1.25f);
    EXPECT_EQ(p.y, -4);
    EXPECT_EQ(p.z, 0);
}

TEST_F(ProjectionDisplayTest, RotationStepsAreTwoThreeAndFiveDegrees) {
    rotateSolid(1);
    // work holds the last turn, about z by 5 degrees.
    EXPECT_EQ(rotation.work.get(2, 1), float(std::sin(double(0.08726647f))));
    selectedSolid = solidNumber("cube");
    rotateSolid(1);
    const Wireframe& cube = stored("cube");
    // Traced for vertex 1 from (1, 1, 1): 2 degrees about x give (1, 0.964, 1.034), 3 about y give
    // (1.053, 0.964, 0.981) and 5 about z give (0.965, 1.053, 0.981).
    expectNear(cube.vertex[0], 0.965, 1.053, 0.981, 1e-3);
    // Vertices 1 and 8 are opposite corners, so their sum is twice the centre. The centre leaves
    // (2, 2, 2) because the turns go about the origin, not about the cube's middle.
    Vec3 centre = difference(sum(cube.vertex[0], cube.vertex[7]), Vec3{});
    expectNear(centre, 2 * 1.929, 2 * 2.105, 2 * 1.961, 2e-3);
}

// Worked out step by step with every result rounded to float: the angles,
// cos and sin, each product term and each partial sum.
TEST_F(ProjectionDisplayTest, RotatedVerticesAreExactFloats) {
    const struct {
        const char* solid;
        const char* keys;
        int         vertex;
        float       x, y, z;
    } cases[] = {
        {"cube", "p", 1, 0.964693069f, 1.05257523f, 0.980536878f},
        {"cube", "p", 8, 2.89407921f, 3.15772581f, 2.94161081f},
        {"cube", "po", 1, 1.00519395f, 1.00236011f, 0.992400706f},
        {"cube", "po", 8, 3.01558185f, 3.00708055f, 2.97720218f},
        {"icosahedron", "p", 1, 1.87818551f, 3.08222795f, 2.61273646f},
        {"icosahedron", "p", 12, 0.987264514f, 1.40270865f, 1.99187028f},
    };
    for (const auto& c : cases) {
        // Turns add up in the stored vertices, so each case starts from a fresh set-up.
        setupDemo();
        selectedSolid = solidNumber(c.solid);
        for (const char* k = c.keys; *k; ++k) rotateSolid(*k == 'p' ? 1.0f : -1.0f);
        const Vec3 v = stored(c.solid).vertex[c.vertex - 1];
        EXPECT_EQ(v.x, c.x) << c.solid << " " << c.keys << " vertex " << c.vertex;
        EXPECT_EQ(v.y, c.y) << c.solid << " " << c.keys << " vertex " << c.vertex;
        EXPECT_EQ(v.z, c.z) << c.solid << " " << c.keys << " vertex " << c.vertex;
    }
}

TEST_F(ProjectionDisplayTest, BackwardStepDoesNotUndoAForwardStep) {
    selectedSolid = solidNumber("cube");
    rotateSolid(1);
    // Turning back goes through x, y and z in the same order with negated angles, while undoing
    // would need z first. Vertex 8 therefore ends near (3.016, 3.007, 2.977), not at its start (3,
    // 3, 3).
    rotateSolid(-1);
    expectNear(stored("cube").vertex[7], 3.016, 3.007, 2.977, 1e-3);
}

// Every row: one that turns moves every vertex of its own and nothing
// else; one that stays moves nothing. Turning draws nothing.
TEST_F(ProjectionDisplayTest, RotationTurnsOnlyTheSelectedSolidAndOnlyIfItTurns) {
    for (int s = 1; s <= kSolidCount; ++s) {
        SCOPED_TRACE(kSolids[s - 1].name);
        setupDemo();
        selectedSolid = s;
        const SolidVertices before = solids;
        rotateSolid(1);
        for (int other = 0; other < kSolidCount; ++other)
            for (int n = 0; n < kSolids[other].vertexCount; ++n) {
                // A vertex may move only in the selected row, and only if that row says
                // Turning::Turns; it must then differ in at least one coordinate.
                const bool moves = other == s - 1 && kSolids[other].turning == Turning::Turns;
                const Vec3 a = before.of[other].vertex[n], b = solids.of[other].vertex[n];
                EXPECT_EQ(a.x != b.x || a.y != b.y || a.z != b.z, moves) << kSolids[other].name << " vertex " << n + 1;
            }
    }
    EXPECT_EQ(recorder::size(), 0u);
}
