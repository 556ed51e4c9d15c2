// The floor to compare the page with: the same toolchain, the same 800x600
// GL canvas and display mode, and in each frame a clear, one line of width
// 1 and one of width 3, drawn through the same platform layer as the page's
// wide lines. A key asks for another frame, as in the page.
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

void key(unsigned char, int, int) { glutPostRedisplay(); }

}  // namespace

int main(int argc, char** argv) {
    glutInitWindowSize(800, 600);
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutCreateWindow("Veltrano floor");
    glutDisplayFunc(frame);
    glutKeyboardFunc(key);
    glClearColor(0, 0, 0, 0);
    glEnable(GL_DEPTH_TEST);
    glutMainLoop();
}
