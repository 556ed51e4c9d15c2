// The GLUT input callbacks: drags and keys change the scene, then ask GLUT
// for a redraw, which comes once all the input waiting has been handled.
#pragma once

// Records the button and the position of every press and release; draws nothing.
void onMouse(int button, int state, int x, int y);
// Acts on the step since the last recorded position (left orbits, middle
// moves the projection direction, right zooms), records, asks for a redraw.
void onMotion(int x, int y);
// One action per key byte, letters in either case; every key asks for a redraw.
void onKeyboard(unsigned char key, int x, int y);
