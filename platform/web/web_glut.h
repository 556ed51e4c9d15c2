// GLUT as the page has it: the calls the program makes and their
// constants, defined in web_glut.cpp over the page's events.
#pragma once

constexpr unsigned GLUT_RGB = 0x0000, GLUT_DOUBLE = 0x0002, GLUT_DEPTH = 0x0010;
constexpr unsigned GLUT_SCREEN_WIDTH = 0x00C8, GLUT_SCREEN_HEIGHT = 0x00C9;

void glutInit(int* argc, char** argv);
void glutInitDisplayMode(unsigned mode);
void glutInitWindowSize(int width, int height);
void glutInitWindowPosition(int x, int y);
int  glutGet(unsigned what);
int  glutCreateWindow(const char* title);
void glutDisplayFunc(void (*callback)());
void glutMouseFunc(void (*callback)(int button, int state, int x, int y));
void glutMotionFunc(void (*callback)(int x, int y));
void glutKeyboardFunc(void (*callback)(unsigned char key, int x, int y));
void glutPostRedisplay();
void glutSwapBuffers();
void glutMainLoop();
