/*
 * Checks that a segment and its copy change independently, that drawing gives a single two-vertex
 * batch, and that a transform moves both ends.
 */
#include "geometry/segment.h"

#include <gtest/gtest.h>

#include "tests/support/checks.h"
#include "tests/support/gl_recorder.h"

TEST(SegmentCopy, IsIndependentOfItsSourceBothWays) {
    Segment source;
    source.set(1, 2, 3, 4, 5, 6);
    Segment copy = source.copy();
    Matrix4 shift;
    shift.setIdentity();
    // Row 1, column 4, counted from 1, is the x translation, so the copy's x values go from 1 and
    // 4 to 11 and 14.
    shift.set(1, 4, 10);

    copy.transform(shift);
    EXPECT_EQ(source.start.x, 1);
    EXPECT_EQ(copy.start.x, 11);
    EXPECT_EQ(copy.end.x, 14);

    source.set(0, 0, 0, 0, 0, 0);
    EXPECT_EQ(copy.start.x, 11);
    EXPECT_EQ(copy.end.z, 6);
}

TEST(SegmentDraw, OneLinesBatchStartFirstWithNoStateChange) {
    recorder::reset();
    Segment s;
    s.set(1, 2, 3, 4, 5, 6);
    s.draw();
    EXPECT_EQ(recorder::described(), (std::vector<std::string>{
        "glBegin(GL_LINES)", "glVertex3d(1, 2, 3)", "glVertex3d(4, 5, 6)", "glEnd()"}));
}

TEST(SegmentTransform, MovesBothEndsOfASegment) {
    Matrix4 m;
    m.setIdentity();
    m.set(2, 4, -1);
    Segment s;
    s.set(0, 0, 0, 1, 1, 1);
    s.transform(m);
    expectVec(s.start, 0, -1, 0);
    expectVec(s.end, 1, 0, 1);
}
