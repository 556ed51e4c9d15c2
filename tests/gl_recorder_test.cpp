// The recording stand-in itself: any argument is described soundly.
#include "tests/support/gl_recorder.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/gl.h"

// An angle prints as a number whatever its value, infinity and NaN included, while glBegin and
// glMatrixMode print their argument's enum name.
TEST(GlRecorderTest, DescribesEnumsByNameAndAnyOtherFirstArgumentAsANumber) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double      angle;
        const char* text;
    } cases[] = {
        {-90, "glRotated(-90, 1, 0, 0)"},
        {-1e300, "glRotated(-1e+300, 1, 0, 0)"},
        {1e20, "glRotated(1e+20, 1, 0, 0)"},
        {-inf, "glRotated(-inf, 1, 0, 0)"},
        {std::nan(""), "glRotated(nan, 1, 0, 0)"},
        {2.5, "glRotated(2.5, 1, 0, 0)"},
    };
    // The reset leaves one call in the record, so each description is compared with a list of
    // exactly one entry.
    for (const auto& c : cases) {
        recorder::reset();
        glRotated(c.angle, 1, 0, 0);
        EXPECT_EQ(recorder::described(), std::vector<std::string>{c.text});
    }
    // glEnd takes no argument and keeps its empty parentheses.
    recorder::reset();
    glBegin(GL_LINES);
    glEnd();
    glMatrixMode(GL_PROJECTION);
    EXPECT_EQ(recorder::described(), (std::vector<std::string>{"glBegin(GL_LINES)", "glEnd()", "glMatrixMode(GL_PROJECTION)"}));
}
