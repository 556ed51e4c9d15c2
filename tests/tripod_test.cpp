#include "solids/tripod.h"

#include <gtest/gtest.h>

#include "tests/support/gl_recorder.h"

TEST(TripodDraw, ThreeLegsFromTheCorner) {
    recorder::reset();
    Tripod t;
    t.build(2, 2);
    Matrix4 id;
    id.setIdentity();
    t.transform(id);
    t.draw();
    EXPECT_EQ(recorder::described(), (std::vector<std::string>{
        "glBegin(GL_LINES)", "glVertex3d(2, 2, 2)", "glVertex3d(4, 2, 2)", "glEnd()",
        "glBegin(GL_LINES)", "glVertex3d(2, 2, 2)", "glVertex3d(2, 4, 2)", "glEnd()",
        "glBegin(GL_LINES)", "glVertex3d(2, 2, 2)", "glVertex3d(2, 2, 4)", "glEnd()"}));
}

TEST(TripodTransform, CopyIsIndependentOfItsSource) {
    Tripod source;
    source.build(2, 2);
    Tripod copy = source.copy();
    Matrix4 shift;
    shift.setIdentity();
    shift.set(1, 4, 1);
    copy.transform(shift);
    EXPECT_EQ(copy.xLeg.start.x, 3);
    EXPECT_EQ(copy.xLeg.end.x, 5);
    EXPECT_EQ(copy.zLeg.end.x, 3);
    EXPECT_EQ(source.xLeg.start.x, 2);
    EXPECT_EQ(source.xLeg.end.x, 4);
}
