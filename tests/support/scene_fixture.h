// A fixture that puts the scene back to its state after start-up, with a
// fresh recording GL behind it and no calls recorded yet.
#pragma once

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
