/*
 * Draws a unit square at z = 1 into the recorder and compares the whole log, so an extra colour,
 * width or matrix call fails too.
 */
#include "geometry/quad.h"

#include <gtest/gtest.h>

#include "tests/support/gl_recorder.h"

TEST(QuadDraw, OneLineLoopInCornerOrderWithNoStateChange) {
    recorder::reset();
    Vec3 c[4];
    c[0].set(0, 0, 1); c[1].set(1, 0, 1); c[2].set(1, 1, 1); c[3].set(0, 1, 1);
    Quad q;
    q.set(c[0], c[1], c[2], c[3]);
    q.draw();
    EXPECT_EQ(recorder::described(), (std::vector<std::string>{
        "glBegin(GL_LINE_LOOP)", "glVertex3d(0, 0, 1)", "glVertex3d(1, 0, 1)", "glVertex3d(1, 1, 1)",
        "glVertex3d(0, 1, 1)", "glEnd()"}));
}
