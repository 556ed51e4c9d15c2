// The floor to compare the program with: the same window and display mode,
// and in each frame a clear, one line of width 1, one of width 3 and a swap.
// Drawing anything makes the software renderer build its pipeline, which
// costs what any drawing program pays; a floor that only clears would not.
#include "platform/gl.h"

namespace {

void frame() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glColor3f(1, 1, 1);
    glLineWidth(1);
    glBegin(GL_LINES);
        glVertex3d(-0.5, 0, 0); glVertex3d(0.5, 0, 0);
    glEnd();
    glLineWidth(3);
    glBegin(GL_LINES);
        glVertex3d(0, -0.5, 0); glVertex3d(0, 0.5, 0);
    glEnd();
    glLineWidth(1);
    glFlush();
    glutSwapBuffers();
}

}  // namespace

int main(int argc, char** argv) {
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(800, 600);
    glutInitWindowPosition(100, 150);
    glutCreateWindow("Veltrano floor");
    glutDisplayFunc(frame);
    glClearColor(0, 0, 0, 0);
    glEnable(GL_DEPTH_TEST);
    glutMainLoop();
}
