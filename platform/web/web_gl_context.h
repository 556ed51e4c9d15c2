// Between the page's window (web_glut.cpp), which makes the WebGL context
// and hears when it is lost and back, and the GL layer (web_gl.cpp), which
// holds what lives on it.
#pragma once

// The context is made and current: build on it.
void webContextCreated();
// It is gone: draw nothing until it comes back.
void webContextLost();
// It is back, empty: build again.
void webContextRestored();
// Device pixels to a picture pixel, for the width of lines.
void webSetPixelRatio(float ratio);
// What was drawn goes to the GPU now, not when the frame is shown.
void webSubmit();
