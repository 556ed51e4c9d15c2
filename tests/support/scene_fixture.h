// A fixture that puts the scene back to its state after start-up, with a
// fresh recording GL behind it and no calls recorded yet.
#pragma once

#include <cstdio>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "app/display.h"
#include "demo/projection_display.h"
#include "demo/switches.h"
#include "platform/gl.h"
#include "scene/scene.h"
#include "tests/support/gl_recorder.h"

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        recorder::reset();
        resetScene();
        initScene();
        glutDisplayFunc(display);  // as main registers it, for the pending redraw
        recorder::clear();
    }
};

// The camera that worked figures of orbits, zooms and pans start from,
// whatever the program's start: 20 from the origin at yaw and pitch -pi/4,
// its eye at (10, 14.142136, 10).
inline void placeWorkedCamera() {
    camera.center.set(0, 0, 0);
    cameraYaw = cameraPitch = -kPi / 4;
    camera.placeEye(20);
}

// A scene after start-up with the worked camera in place.
class WorkedCameraTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        placeWorkedCamera();
    }
};

// The switches that worked frames are drawn with, whatever the program's
// start: the axes and the demonstration on, every other switch off.
inline void showAxesAndDemonstration() {
    for (const Switch& s : kSwitches) *s.flag = std::strcmp(s.field, "axes") == 0 || std::strcmp(s.field, "demo") == 0;
}

// A scene after start-up with the worked switches.
class WorkedFrameTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        showAxesAndDemonstration();
    }
};

// Frames drawn since the log was last cleared.
inline int framesDrawn() {
    int n = 0;
    for (std::size_t i = 0; i < recorder::size(); ++i) n += std::string(recorder::at(i).name) == "glutSwapBuffers";
    return n;
}

// Every variable of the scene state written out, to compare two states
// whole. It expands the scene's own list, so a new variable cannot be missed.
namespace scene_dump {

inline void put(std::string& s, double value) { s += std::to_string(value); }
inline void put(std::string& s, const char* text) { s += text; }
inline void put(std::string& s, Vec3 v) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.9g, %.9g, %.9g)", v.x, v.y, v.z);
    s += text;
}
inline void put(std::string& s, const Matrix4& m) {
    for (float e : m.element) put(s, e), s += ' ';
}
inline void put(std::string& s, const Transform& t) { put(s, t.work), put(s, t.current); }
// Every solid's current vertices, in the table's order.
inline void put(std::string& s, const SolidVertices& all) {
    for (const Wireframe& w : all.of) {
        put(s, static_cast<double>(w.count));
        for (const Vec3& v : w.vertex) put(s, v);
    }
}
// The camera whole, byte by byte, so that a field added to it is compared too.
inline void put(std::string& s, const Camera& c) {
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&c);
    for (std::size_t k = 0; k < sizeof c; ++k) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", bytes[k]);
        s += hex;
    }
}

}  // namespace scene_dump

// All but the variable named by except.
inline std::string sceneState(const std::string& except = "") {
    std::string s;
#define VELTRANO_DUMP(type, name, start) \
    if (except != #name) s += #name "=", scene_dump::put(s, name), s += ' ';
    VELTRANO_SCENE_VARIABLES(VELTRANO_DUMP)
#undef VELTRANO_DUMP
    return s;
}
