// A fixture that puts the scene back to its state after start-up, with a
// fresh recording GL behind it and no calls recorded yet.
#pragma once

#include <cstdio>
#include <string>

#include <gtest/gtest.h>

#include "app/display.h"
#include "app/scene.h"
#include "tests/support/gl_recorder.h"

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        recorder::reset();
        resetScene();
        initScene();
        recorder::clear();
    }
};

// Every variable of the scene state written out, to compare two states whole.
inline std::string sceneState() {
    std::string s;
    auto put = [&s](const char* name, double value) {
        s += name;
        s += '=' + std::to_string(value) + ' ';
    };
    auto putVec = [&](const char* name, Vec3 v) {
        s += name;
        char text[96];
        std::snprintf(text, sizeof text, "=(%.9g, %.9g, %.9g) ", v.x, v.y, v.z);
        s += text;
    };
    put("lastMouseX", lastMouseX);
    put("lastMouseY", lastMouseY);
    put("dragButton", dragButton);
    put("showDemo", showDemo);
    put("selectedSolid", selectedSolid);
    put("showRays", showRays);
    put("cameraYaw", cameraYaw);
    put("cameraPitch", cameraPitch);
    putVec("eye", camera.eye);
    putVec("center", camera.center);
    putVec("up", camera.up);
    put("showMarker", camera.showMarker);
    put("showGrid", camera.showGrid);
    put("showAxes", camera.showAxes);
    putVec("projectionDirection", projectionDirection);
    for (int k = 0; k < 16; ++k) put("projection", projection.current.element[k]);
    for (const Vec3& v : cube.vertex) putVec("cube", v);
    for (const Vec3& v : icosahedron.vertex) putVec("icosahedron", v);
    return s;
}
