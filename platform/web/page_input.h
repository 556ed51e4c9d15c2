// The page's events turned into GLUT's callbacks, as plain C++: a press on
// the picture starts a drag that follows the pointer anywhere on the page
// until that button is released; keys typed into the picture as the bytes
// GLUT gives; the wheel as buttons 3 to 6; one finger as the left button
// and two fingers as a pinch that drags with the right button. Built on
// every platform, so that the tests and the input fuzzer drive it.
#pragma once

namespace page {

// Where the picture is on the page, in CSS pixels of the viewport.
struct Picture {
    double left, top, width, height;
};

// A finger on the picture: its identifier and where it is, in CSS pixels.
struct Touch {
    int    id;
    double clientX, clientY;
};

struct Callbacks {
    void (*mouse)(int button, int state, int x, int y);
    void (*motion)(int x, int y);
    void (*keyboard)(unsigned char key, int x, int y);
};

constexpr int kDown = 0, kUp = 1;  // GLUT_DOWN, GLUT_UP
constexpr int kMaxTouches = 10;

struct PageInput {
    Callbacks callbacks;
    int       windowWidth, windowHeight;  // GLUT window pixels across the picture
    int       held;                       // the DOM `buttons` bits of the buttons pressed on the picture
    int       lastX, lastY;               // the last position reported, window pixels

    // Fingers: how many are down, and what they do.
    enum class Gesture { None, Drag, Pinch, Done };
    Gesture gesture;
    int     dragFinger;                   // the finger of a one-finger drag
    int     pinchFinger[2];
    double  pinchStart;                   // the fingers' first distance, window pixels
    int     pinchSent;                    // pixels of that change handed on so far
    int     pinchX, pinchY;               // where the pinch's right-button drag is

    // A press of a DOM button (0 left, 1 middle, 2 right, 3 back, 4 forward)
    // on the picture.
    void pressed(int domButton, double clientX, double clientY, Picture picture);
    // Motion anywhere on the page, with the DOM `buttons` held now.
    void moved(int domButtons, double clientX, double clientY, Picture picture);
    // A release anywhere on the page.
    void released(int domButton, double clientX, double clientY, Picture picture);
    // A key typed into the picture (KeyboardEvent.key, as UTF-8); returns
    // whether the program was given it, and so whether its default goes.
    bool typed(const char* key, bool ctrl, bool alt, bool meta);
    // A wheel turn over the picture: a press and a release of 3 (up), 4
    // (down), 5 (left) or 6 (right), as freeglut reports them.
    void wheeled(double deltaX, double deltaY, double clientX, double clientY, Picture picture);
    // The fingers on the picture after a touch event, in no given order.
    void touched(const Touch* touches, int count, Picture picture);

    // A page position as GLUT window pixels: floor((client - edge) * window / picture).
    int windowX(double clientX, Picture picture) const;
    int windowY(double clientY, Picture picture) const;

private:
    void report(int button, int state, int x, int y);
    void motion(int x, int y);
    const Touch* finger(const Touch* touches, int count, int id) const;
    double pinchDistance(const Touch& a, const Touch& b, Picture picture) const;
};

// The byte GLUT gives for a key (KeyboardEvent.key as UTF-8), or -1: a
// single character up to U+00FF is that byte; Enter, Escape, Backspace
// and Delete are 13, 27, 8 and 127.
int keyByte(const char* key);

}  // namespace page
