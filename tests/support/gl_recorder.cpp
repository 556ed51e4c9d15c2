/*
 * Turns GL, GLU and GLUT calls into entries of one static log and reads them back as text or as
 * batches. The calls listed in VELTRANO_GL_CALLS go through recordCall, which also updates the
 * followed state; the GLUT functions at the end go through record and store callbacks or the
 * redisplay request themselves. Each entry holds the colour and line width from before its own
 * call took effect. The log and state are plain globals shared by all tests in a binary, so a test
 * starts with reset(), or uses clear() to drop the calls and keep the state.
 */
#include "tests/support/gl_recorder.h"

#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <tuple>
#include <utility>

#include "platform/gl.h"
#include "platform/gl_calls.h"

namespace recorder {
namespace {

// Only the first gSize entries count; clear() just resets the size, and older entries stay behind
// until overwritten.
Call        gLog[kCapacity];
std::size_t gSize;
bool        gOverflowed;
Callbacks   gCallbacks;
// The start values here and below are repeated in reset(), so the two must change together.
float       gColour[3] = {1, 1, 1};
float       gLineWidth = 1;
int         gDepth;
unsigned    gMatrixMode = GL_MODELVIEW;
bool        gInBatch;
bool        gRedisplayPending;

// Keeps the name and text pointers without copying the characters, so both strings must outlive
// the log entry.
void record(const char* name, std::initializer_list<double> args, const char* text = nullptr) {
    // A full log keeps its earliest calls and drops the new one; the flag stays set until clear().
    if (gSize == kCapacity) {
        gOverflowed = true;
        return;
    }
    Call& c = gLog[gSize++];
    c.name = name;
    c.argCount = 0;
    for (double a : args) c.arg[c.argCount++] = a;
    c.text = text;
    for (int k = 0; k < 3; ++k) c.colour[k] = gColour[k];
    c.lineWidth = gLineWidth;
}

}  // namespace

void clear() {
    gSize = 0;
    gOverflowed = false;
}

void reset() {
    clear();
    gCallbacks = Callbacks{};
    gColour[0] = gColour[1] = gColour[2] = 1;
    gLineWidth = 1;
    gDepth = 0;
    gMatrixMode = GL_MODELVIEW;
    gInBatch = false;
    gRedisplayPending = false;
}

bool redisplayPending() { return gRedisplayPending; }

bool runPendingRedisplay() {
    // With no display callback registered the request stays pending, and a later call can still
    // serve it.
    if (!gRedisplayPending || !gCallbacks.display) return false;
    // Cleared before the callback runs, so a glutPostRedisplay made while drawing asks for another
    // frame and is not lost.
    gRedisplayPending = false;
    gCallbacks.display();
    return true;
}

std::size_t      size() { return gSize; }
bool             overflowed() { return gOverflowed; }
const Call&      at(std::size_t i) { return gLog[i]; }
const Callbacks& callbacks() { return gCallbacks; }
int              matrixDepth() { return gDepth; }
unsigned         matrixMode() { return gMatrixMode; }
bool             inBatch() { return gInBatch; }
float            lineWidth() { return gLineWidth; }

namespace {

// The argument as a GL enum, or an impossible one (-1 wraps to the largest
// value) when it is negative, fractional or too large to be one.
GLenum asEnum(double value) {
    // Checked before the cast, because converting a double outside the range of the unsigned type
    // is undefined. NaN fails the first comparison.
    const bool fits = value >= 0 && value <= 0xffffffff && value == std::floor(value);
    return fits ? static_cast<GLenum>(value) : static_cast<GLenum>(-1);
}

// The symbolic name of an enum argument, or null when it is a plain number.
const char* enumName(const std::string& function, double value) {
    const GLenum e = asEnum(value);
    // The function decides how a number reads: 1 is GL_LINES to glBegin, but stays a plain 1 as a
    // coordinate or colour.
    if (function == "glBegin") {
        if (e == GL_LINES) return "GL_LINES";
        if (e == GL_LINE_LOOP) return "GL_LINE_LOOP";
    }
    if (function == "glMatrixMode") {
        if (e == GL_MODELVIEW) return "GL_MODELVIEW";
        if (e == GL_PROJECTION) return "GL_PROJECTION";
    }
    if (function == "glEnable" && e == GL_DEPTH_TEST) return "GL_DEPTH_TEST";
    if (function == "glClear" && e == (GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT))
        return "GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT";
    return nullptr;
}

}  // namespace

std::string describe(const Call& call) {
    std::string s = call.name;
    s += '(';
    if (call.text) s += '"' + std::string(call.text) + '"';
    for (int k = 0; k < call.argCount; ++k) {
        if (k > 0) s += ", ";
        // Only the first argument can be an enum here; later ones always print as numbers.
        if (const char* name = k == 0 ? enumName(call.name, call.arg[k]) : nullptr) {
            s += name;
            continue;
        }
        char number[32];
        // Eight significant digits show float rounding: 0.3f prints as 0.30000001, while 0.1f
        // still prints as 0.1. Expected strings in tests depend on this format.
        std::snprintf(number, sizeof number, "%.8g", call.arg[k]);
        s += number;
    }
    return s + ')';
}

std::vector<std::string> outline() {
    std::vector<std::string> all;
    for (std::size_t i = 0; i < gSize; ++i) {
        const std::string name = gLog[i].name;
        if (name != "glBegin") {
            all.push_back(describe(gLog[i]));
            continue;
        }
        // Read before the loop below moves i past the glBegin. A mode that enumName does not know
        // gives an entry such as "? x5".
        const char* mode = enumName(name, gLog[i].arg[0]);
        int vertices = 0;
        while (++i < gSize && std::string(gLog[i].name) == "glVertex3d") ++vertices;
        all.push_back(std::string(mode ? mode : "?") + " x" + std::to_string(vertices));  // i is at the glEnd
    }
    return all;
}

std::vector<std::string> described() {
    std::vector<std::string> all;
    for (std::size_t i = 0; i < gSize; ++i) all.push_back(describe(gLog[i]));
    return all;
}

std::vector<Batch> batches() {
    std::vector<Batch> all;
    // Vertices outside a batch are skipped, which also keeps all.back() from being called on an
    // empty list.
    bool open = false;
    for (std::size_t i = 0; i < gSize; ++i) {
        const Call& c = gLog[i];
        const std::string name = c.name;
        if (name == "glBegin") {
            // Colour and width are those at the glBegin; a change between the vertices does not
            // show in the batch.
            Batch b{asEnum(c.arg[0]), {}, {c.colour[0], c.colour[1], c.colour[2]}, c.lineWidth};
            all.push_back(b);
            open = true;
        } else if (name == "glEnd") {
            open = false;
        } else if (name == "glVertex3d" && open) {
            all.back().vertices.push_back({c.arg[0], c.arg[1], c.arg[2]});
        }
    }
    return all;
}

double lineLength(const Batch& batch) {
    // at() throws std::out_of_range for a batch with fewer than two vertices.
    const auto& a = batch.vertices.at(0);
    const auto& b = batch.vertices.at(1);
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// The calls whose effect on GL's state the recorder follows, each call's
// chosen when it is compiled, so that recording one costs no comparison.
enum class Followed { nothing, begin, end, colour, width, matrixMode, push, pop };

// Compares strings at compile time. It stops at the first difference or at the end of a, so a name
// that is only a prefix of the other is unequal: one side has its terminator there, the other a
// letter.
constexpr bool same(const char* a, const char* b) {
    while (*a && *a == *b) ++a, ++b;
    return *a == *b;
}

constexpr Followed followedBy(const char* name) {
    constexpr std::pair<const char*, Followed> kFollowed[] = {
        {"glBegin", Followed::begin}, {"glEnd", Followed::end}, {"glColor3f", Followed::colour},
        {"glLineWidth", Followed::width}, {"glMatrixMode", Followed::matrixMode},
        {"glPushMatrix", Followed::push}, {"glPopMatrix", Followed::pop}};
    for (const auto& [other, followed] : kFollowed)
        if (same(name, other)) return followed;
    return Followed::nothing;
}

// What the recorder follows of GL's state, after the call is recorded
// (so that each call holds the colour and width it was made under).
template <Followed F>
void follow(const double* a) {
    // One branch is compiled for each F, and none for Followed::nothing, so a call without
    // arguments never has a[0] read.
    if constexpr (F == Followed::begin) gInBatch = true;
    else if constexpr (F == Followed::end) gInBatch = false;
    else if constexpr (F == Followed::colour) gColour[0] = float(a[0]), gColour[1] = float(a[1]), gColour[2] = float(a[2]);
    else if constexpr (F == Followed::width) gLineWidth = float(a[0]);
    else if constexpr (F == Followed::matrixMode) gMatrixMode = static_cast<unsigned>(a[0]);
    else if constexpr (F == Followed::push) ++gDepth;
    else if constexpr (F == Followed::pop) --gDepth;
}

// One call of the list, its arguments as numbers; recording allocates nothing, as the program does not.
// Written in place, each argument straight into the log: a frame's hundreds of calls cost little.
template <Followed F, typename... A>
void recordCall(const char* name, std::tuple<A...> arguments) {
    // Returns before follow, so a call dropped by a full log leaves the colour, width, mode and
    // depth as they were.
    if (gSize == kCapacity) {
        gOverflowed = true;
        return;
    }
    Call& c = gLog[gSize++];
    c.name = name;
    c.argCount = sizeof...(A);
    // The comma fold runs left to right, so the arguments keep their order. Call::arg has nine
    // places, the most a listed call may take.
    std::apply([&c](A... a) {
        double* out = c.arg;
        ((*out++ = static_cast<double>(a)), ...);
    }, arguments);
    c.text = nullptr;
    for (int k = 0; k < 3; ++k) c.colour[k] = gColour[k];
    c.lineWidth = gLineWidth;
    follow<F>(c.arg);
}

}  // namespace recorder

using recorder::record;

// GL, GLU and the GLUT shapes, each recorded with its arguments, as the
// list of the calls the code makes has them. In the page's build the usual
// names are routed to our forms, so the forms are what is defined there.
#if defined(__EMSCRIPTEN__)
#define VELTRANO_RECORDED(name, form) form
#else
#define VELTRANO_RECORDED(name, form) name
#endif
// The parameters and arguments come with their own parentheses, so make_tuple followed by
// arguments forms a call. #name logs the usual GL name even where the function defined is the
// routed form, so expected strings are the same in both builds.
#define VELTRANO_RECORD(name, form, parameters, arguments) \
    void VELTRANO_RECORDED(name, form) parameters { recorder::recordCall<recorder::followedBy(#name)>(#name, std::make_tuple arguments); }
VELTRANO_GL_CALLS(VELTRANO_RECORD)
#undef VELTRANO_RECORD
#undef VELTRANO_RECORDED

// GLUT
void glutInit(int* argc, char** /*argv*/)                   { record("glutInit", {double(*argc)}); }
void glutInitDisplayMode(unsigned int mode)                 { record("glutInitDisplayMode", {double(mode)}); }
void glutInitWindowSize(int w, int h)                       { record("glutInitWindowSize", {double(w), double(h)}); }
void glutInitWindowPosition(int x, int y)                   { record("glutInitWindowPosition", {double(x), double(y)}); }
// Returns 1 as the window's id, since GLUT numbers windows from 1.
int  glutCreateWindow(const char* title)                    { record("glutCreateWindow", {}, title); return 1; }
void glutDisplayFunc(void (*f)())                           { record("glutDisplayFunc", {}); recorder::gCallbacks.display = f; }
void glutMouseFunc(void (*f)(int, int, int, int))           { record("glutMouseFunc", {}); recorder::gCallbacks.mouse = f; }
void glutMotionFunc(void (*f)(int, int))                    { record("glutMotionFunc", {}); recorder::gCallbacks.motion = f; }
void glutKeyboardFunc(void (*f)(unsigned char, int, int))   { record("glutKeyboardFunc", {}); recorder::gCallbacks.keyboard = f; }
// Callbacks of this kind are counted and not kept, so a test can notice a registration but cannot
// run it.
void glutReshapeFunc(void (*)(int, int))                    { record("glutReshapeFunc", {}); ++recorder::gCallbacks.others; }
void glutIdleFunc(void (*)())                               { record("glutIdleFunc", {}); ++recorder::gCallbacks.others; }
void glutTimerFunc(unsigned int, void (*)(int), int)        { record("glutTimerFunc", {}); ++recorder::gCallbacks.others; }
void glutSpecialFunc(void (*)(int, int, int))               { record("glutSpecialFunc", {}); ++recorder::gCallbacks.others; }
void glutPassiveMotionFunc(void (*)(int, int))              { record("glutPassiveMotionFunc", {}); ++recorder::gCallbacks.others; }
int  glutGet(GLenum what) {
    record("glutGet", {double(what)});
    return what == GLUT_SCREEN_WIDTH ? recorder::kScreenWidth : what == GLUT_SCREEN_HEIGHT ? recorder::kScreenHeight : 0;
}
// Only sets a flag, so several requests before the next runPendingRedisplay() give one frame.
void glutPostRedisplay()                                    { record("glutPostRedisplay", {}); recorder::gRedisplayPending = true; }
// Returns at once, unlike the real loop, so the caller carries on and a test drives the callbacks
// itself.
void glutMainLoop()                                         { record("glutMainLoop", {}); }
void glutSwapBuffers()                                      { record("glutSwapBuffers", {}); }

