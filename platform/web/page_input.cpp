#include "platform/web/page_input.h"

#include <cmath>
#include <cstring>

namespace page {
namespace {

// A DOM button's bit in MouseEvent.buttons, and the GLUT button it is: the
// back and forward buttons are X's 8 and 9, which freeglut reports as 7 and 8.
struct ButtonMap {
    int bit, glut;
};
constexpr ButtonMap kButtons[5] = {{1, 0}, {4, 1}, {2, 2}, {8, 7}, {16, 8}};

bool known(int domButton) { return domButton >= 0 && domButton < 5; }

// X's coordinates are 16 bits; a page position beyond them is held at the edge.
constexpr double kFarthest = 32767;

double clamped(double v) { return v < -kFarthest ? -kFarthest : v > kFarthest ? kFarthest : v; }

// Client position over picture edge and size, as whole window pixels; the
// fallback when the picture has no size (hidden) or a value is not finite.
int toWindow(double client, double edge, double size, int window, int fallback) {
    const double p = (client - edge) * window / size;
    return std::isfinite(p) ? static_cast<int>(clamped(std::floor(p))) : fallback;
}

// Pixels of a finger distance are handed on once they add up to a whole one.
int rounded(double pixels) { return static_cast<int>(std::lround(pixels)); }

}  // namespace

int keyByte(const char* key) {
    const unsigned char* k = reinterpret_cast<const unsigned char*>(key);
    if (k[0] != 0 && k[0] < 0x80 && k[1] == 0) return k[0];
    // U+0080 to U+00FF: two bytes, C2 or C3 and a continuation byte.
    if ((k[0] == 0xC2 || k[0] == 0xC3) && (k[1] & 0xC0) == 0x80 && k[2] == 0) return (k[0] & 0x03) << 6 | (k[1] & 0x3F);
    const struct {
        const char* name;
        int         byte;
    } named[] = {{"Enter", 13}, {"Escape", 27}, {"Backspace", 8}, {"Delete", 127}};
    for (const auto& n : named)
        if (std::strcmp(key, n.name) == 0) return n.byte;
    return -1;
}

int PageInput::windowX(double clientX, Picture picture) const {
    return toWindow(clientX, picture.left, picture.width, windowWidth, lastX);
}

int PageInput::windowY(double clientY, Picture picture) const {
    return toWindow(clientY, picture.top, picture.height, windowHeight, lastY);
}

void PageInput::report(int button, int state, int x, int y) {
    lastX = x;
    lastY = y;
    if (callbacks.mouse) callbacks.mouse(button, state, x, y);
}

void PageInput::motion(int x, int y) {
    lastX = x;
    lastY = y;
    if (callbacks.motion) callbacks.motion(x, y);
}

void PageInput::pressed(int domButton, double clientX, double clientY, Picture picture) {
    if (!known(domButton)) return;
    held |= kButtons[domButton].bit;
    report(kButtons[domButton].glut, kDown, windowX(clientX, picture), windowY(clientY, picture));
}

void PageInput::moved(int domButtons, double clientX, double clientY, Picture picture) {
    const int x = windowX(clientX, picture), y = windowY(clientY, picture);
    // A button let go where the page heard no release (outside the browser,
    // say) is released here, as GLUT would have reported it.
    for (const ButtonMap& b : kButtons)
        if ((held & b.bit) && !(domButtons & b.bit)) {
            held &= ~b.bit;
            report(b.glut, kUp, x, y);
        }
    if (held) motion(x, y);
}

void PageInput::released(int domButton, double clientX, double clientY, Picture picture) {
    if (!known(domButton) || !(held & kButtons[domButton].bit)) return;  // not pressed on the picture
    held &= ~kButtons[domButton].bit;
    report(kButtons[domButton].glut, kUp, windowX(clientX, picture), windowY(clientY, picture));
}

bool PageInput::typed(const char* key, bool ctrl, bool alt, bool meta) {
    if (ctrl || alt || meta) return false;  // the browser's
    const int byte = keyByte(key);
    if (byte < 0) return false;
    if (callbacks.keyboard) callbacks.keyboard(static_cast<unsigned char>(byte), lastX, lastY);
    return true;
}

void PageInput::wheeled(double deltaX, double deltaY, double clientX, double clientY, Picture picture) {
    const int x = windowX(clientX, picture), y = windowY(clientY, picture);
    const int button = deltaY < 0 ? 3 : deltaY > 0 ? 4 : deltaX < 0 ? 5 : deltaX > 0 ? 6 : -1;
    if (button < 0) return;
    report(button, kDown, x, y);
    report(button, kUp, x, y);
}

const Touch* PageInput::finger(const Touch* touches, int count, int id) const {
    for (int k = 0; k < count; ++k)
        if (touches[k].id == id) return &touches[k];
    return nullptr;
}

double PageInput::pinchDistance(const Touch& a, const Touch& b, Picture picture) const {
    const double dx = (a.clientX - b.clientX) * windowWidth / picture.width;
    const double dy = (a.clientY - b.clientY) * windowHeight / picture.height;
    const double d = std::sqrt(dx * dx + dy * dy);
    return std::isfinite(d) ? clamped(d) : 0;
}

void PageInput::touched(const Touch* touches, int count, Picture picture) {
    if (count > kMaxTouches) count = kMaxTouches;
    switch (gesture) {
        case Gesture::None:
            if (count == 1) {
                gesture = Gesture::Drag;
                dragFinger = touches[0].id;
                report(0, kDown, windowX(touches[0].clientX, picture), windowY(touches[0].clientY, picture));
                return;
            }
            if (count < 2) return;
            break;  // two at once: a pinch
        case Gesture::Drag:
            if (const Touch* t = finger(touches, count, dragFinger)) {
                const int x = windowX(t->clientX, picture), y = windowY(t->clientY, picture);
                if (count == 1) {
                    if (x != lastX || y != lastY) motion(x, y);
                    return;
                }
                report(0, kUp, x, y);  // a second finger: the drag ends where it is
                break;
            }
            report(0, kUp, lastX, lastY);  // the finger lifted
            gesture = count == 0 ? Gesture::None : Gesture::Done;
            return;
        case Gesture::Pinch: {
            const Touch* a = finger(touches, count, pinchFinger[0]);
            const Touch* b = finger(touches, count, pinchFinger[1]);
            if (!a || !b) {  // a finger lifted: the pinch ends without a jump
                report(2, kUp, pinchX, pinchY);
                gesture = count == 0 ? Gesture::None : Gesture::Done;
                return;
            }
            // Spreading drags up, pinching down, by the change in pixels so far.
            const int change = rounded(pinchDistance(*a, *b, picture) - pinchStart);
            if (change != pinchSent) {
                pinchY -= change - pinchSent;
                pinchSent = change;
                motion(pinchX, pinchY);
            }
            return;
        }
        case Gesture::Done:
            if (count == 0) gesture = Gesture::None;  // the rest lifted: ready for the next touch
            return;
    }
    // A pinch begins with the first two fingers.
    gesture = Gesture::Pinch;
    pinchFinger[0] = touches[0].id;
    pinchFinger[1] = touches[1].id;
    pinchStart = pinchDistance(touches[0], touches[1], picture);
    pinchSent = 0;
    pinchX = windowX((touches[0].clientX + touches[1].clientX) / 2, picture);
    pinchY = windowY((touches[0].clientY + touches[1].clientY) / 2, picture);
    report(2, kDown, pinchX, pinchY);
}

}  // namespace page
