// Calls that several tests expect, written once.
#pragma once

#include <string>
#include <vector>

namespace golden {

using Strings = std::vector<std::string>;

// drawAxisArrows(1, 1, 1, 4), as the camera's axes draw them.
inline const Strings kAxes = {
    "glColor3f(0.5, 0.5, 0.5)",
    "glBegin(GL_LINES)", "glVertex3d(0, 0, 0)", "glVertex3d(4, 0, 0)", "glEnd()",
    "glPushMatrix()", "glTranslated(4, 0, 0)", "glRotated(90, 0, 1, 0)",
    "glutSolidCone(0.1, 0.5, 12, 9)", "glPopMatrix()",
    "glBegin(GL_LINES)", "glVertex3d(0, 0, 0)", "glVertex3d(0, 4, 0)", "glEnd()",
    "glPushMatrix()", "glTranslated(0, 4, 0)", "glRotated(-90, 1, 0, 0)",
    "glutSolidCone(0.1, 0.6, 12, 9)", "glPopMatrix()",
    "glColor3f(0.30000001, 0.30000001, 0.89999998)",
    "glBegin(GL_LINES)", "glVertex3d(0, 0, 0)", "glVertex3d(0, 0, 6)", "glEnd()",
    "glPushMatrix()", "glTranslated(0, 0, 6)", "glutSolidCone(0.1, 0.5, 12, 9)", "glPopMatrix()"};

// Described calls with each glBegin ... glEnd folded into "GL_LINES x2", as
// recorder::outline() writes a recorded frame.
inline Strings outlineOf(const Strings& calls) {
    Strings folded;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        const std::string& c = calls[i];
        if (c.rfind("glBegin(", 0) != 0) {
            folded.push_back(c);
            continue;
        }
        int vertices = 0;
        while (++i < calls.size() && calls[i].rfind("glVertex3d(", 0) == 0) ++vertices;
        folded.push_back(c.substr(8, c.size() - 9) + " x" + std::to_string(vertices));  // i is at the glEnd
    }
    return folded;
}

}  // namespace golden
