// The float nearest to pi, used for every angle of the scene.
#pragma once

constexpr float kPi = 3.1415927f;
