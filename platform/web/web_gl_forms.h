// Our forms of the GL and GLU calls the program makes, and of the two GLUT
// shapes, under names of their own and in plain types: web_gl.h routes the
// usual names here, and web_gl.cpp, which calls WebGL by those usual names,
// defines them.
#pragma once

void webBegin(unsigned mode);
void webEnd();
void webVertex3d(double x, double y, double z);
void webColor3f(float r, float g, float b);
void webLineWidth(float width);
void webMatrixMode(unsigned mode);
void webLoadIdentity();
void webPushMatrix();
void webPopMatrix();
void webTranslated(double x, double y, double z);
void webRotated(double angle, double x, double y, double z);
void webScaled(double x, double y, double z);
void webViewport(int x, int y, int width, int height);
void webClear(unsigned mask);
void webClearColor(float r, float g, float b, float a);
void webEnable(unsigned capability);
void webFlush();
void webLookAt(double ex, double ey, double ez, double cx, double cy, double cz, double ux, double uy, double uz);
void webPerspective(double fovy, double aspect, double zNear, double zFar);
void webWireSphere(double radius, int slices, int stacks);
void webSolidCone(double base, double height, int slices, int stacks);
