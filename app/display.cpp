#include "app/display.h"

#include "demo/projection_display.h"
#include "demo/switches.h"
#include "platform/gl.h"
#include "scene/scene.h"

void initScene() {
    setupDemo();
    camera = Camera();
    // The perspective is loaded once; the viewport follows the window but
    // this aspect ratio does not, so a resized window stretches the picture.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(50, static_cast<double>(windowWidth) / windowHeight, 0.3, 300);
}

void display() {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    gluLookAt(camera.eye.x, camera.eye.y, camera.eye.z,
              camera.center.x, camera.center.y, camera.center.z,
              camera.up.x, camera.up.y, camera.up.z);
    const Frame frame = currentFrame();
    for (const Switch& s : kSwitches)
        if (s.draw && *s.flag == 1) s.draw(frame);
    glFlush();
    glutSwapBuffers();
}
