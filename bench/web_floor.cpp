// The floor to compare the page with: the same toolchain, the same 800x600
// GL canvas and display mode, and in each frame a clear, one line of width
// 1 and one of width 3, drawn through the same platform layer as the page's
// wide lines. A key asks for another frame, as in the page.
#include "bench/floor_frame.h"

namespace {

void key(unsigned char, int, int) { glutPostRedisplay(); }

}  // namespace

int main(int argc, char** argv) {
    glutInitWindowSize(800, 600);
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutCreateWindow("Veltrano floor");
    glutDisplayFunc(drawFloorFrame);
    glutKeyboardFunc(key);
    glClearColor(0, 0, 0, 0);
    glEnable(GL_DEPTH_TEST);
    glutMainLoop();
}
