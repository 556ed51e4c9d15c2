// The floor to compare the program with: the same window and display mode,
// and in each frame the floors' frame of two lines.
#include "bench/floor_frame.h"

int main(int argc, char** argv) {
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowSize(800, 600);
    glutInitWindowPosition(100, 150);
    glutCreateWindow("Veltrano floor");
    glutDisplayFunc(drawFloorFrame);
    glClearColor(0, 0, 0, 0);
    glEnable(GL_DEPTH_TEST);
    glutMainLoop();
}
