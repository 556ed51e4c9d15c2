// The on/off switches, one row each: the key, the flag where the state
// keeps it (a field of the camera for the aids of the view, a global of the
// scene for the rest), its field in the page's state, and what it draws
// while it is on. The frame draws them in this order; the controls, the
// page's state and its buttons read their rows from here.
#pragma once

#include "demo/projection_display.h"
#include "scene/scene.h"
#include "solids/solids.h"
#include "viewer/camera.h"

// What a switch's drawing is given: the camera, and the selected solid's
// row and current vertices (both null when the number names no solid).
struct Frame {
    const Camera&     camera;
    const SolidShape* shape;
    const Wireframe*  solid;
};

// What a switch shows: an aid to see the view by, or a part of the demonstration.
enum class Shows { ViewAid, Demonstration };

struct Switch {
    Shows       shows;
    const char* label;    // its key in --help, the README and the man page: "z"
    const char* keys;     // the bytes it answers to, both cases of a letter
    const char* does;     // what it does, in words
    const char* caption;  // what its button on the page says
    const char* field;    // its field in the page's state
    int*        flag;     // 0 or 1
    void      (*draw)(const Frame& frame);  // null: it draws nothing of its own
};

inline constexpr Switch kSwitches[] = {
    {Shows::ViewAid, "z", "zZ", "centre marker on or off", "centre marker", "marker", &camera.showMarker,
     [](const Frame& f) { f.camera.drawMarker(); }},
    {Shows::ViewAid, "x", "xX", "grid on or off", "grid", "grid", &camera.showGrid,
     [](const Frame& f) { f.camera.drawGrid(); }},
    {Shows::ViewAid, "c", "cC", "axes on or off", "axes", "axes", &camera.showAxes,
     [](const Frame& f) { f.camera.drawAxes(); }},
    {Shows::Demonstration, "i", "iI", "projection rays on or off", "rays", "rays", &showRays,
     nullptr},  // drawn by the demonstration
    {Shows::Demonstration, "v", "vV", "the whole demonstration on or off", "demonstration", "demo", &showDemo,
     [](const Frame&) { drawDemo(); }},
};
inline constexpr int kSwitchCount = sizeof kSwitches / sizeof kSwitches[0];

// The frame's context as it is now.
inline Frame currentFrame() { return {camera, selectedShape(), selectedVertices()}; }
