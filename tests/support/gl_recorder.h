// A recording stand-in for the GL, GLU and GLUT entry points the program
// calls. Linked instead of the real libraries, it appends every call with
// its arguments to a fixed log, and keeps the bits of GL state a frame
// carries over (current colour, line width, matrix depth), so a test can
// check the exact calls of a frame without a display. The log itself never
// touches the heap, so it can run under the fuzzer and the benchmarks.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace recorder {

struct Call {
    const char* name;      // the entry point, e.g. "glVertex3d"
    int         argCount;
    double      arg[9];
    const char* text;      // the title of glutCreateWindow, else null
    float       colour[3]; // current colour when the call was made
    float       lineWidth; // current line width when the call was made
};

struct Callbacks {
    void (*display)();
    void (*mouse)(int, int, int, int);
    void (*motion)(int, int);
    void (*keyboard)(unsigned char, int, int);
    int  others;           // registrations of any other callback
};

constexpr std::size_t kCapacity = 1 << 14;
// What glutGet reports of the screen.
constexpr int kScreenWidth = 1280, kScreenHeight = 1024;

// Forgets the recorded calls; GL state carries on as in a real context.
void clear();
// Forgets the calls and puts the state back to a fresh context's: white,
// width 1, empty matrix stack, no callbacks, no redisplay asked for.
void reset();

std::size_t      size();       // calls recorded (at most kCapacity)
bool             overflowed(); // more calls came than the log holds
const Call&      at(std::size_t i);
const Callbacks& callbacks();
int              matrixDepth(); // pushes minus pops since reset
unsigned         matrixMode();  // the mode glMatrixMode set last; GL_MODELVIEW at first
bool             inBatch();     // between a glBegin and its glEnd
float            lineWidth();   // the current line width

// Whether glutPostRedisplay has asked for a frame not drawn yet.
bool redisplayPending();
// What GLUT's loop does once no more input waits: if a frame was asked for,
// forgets the request and calls the registered display callback once.
// Returns whether it drew.
bool runPendingRedisplay();

// Helpers for tests; these allocate.

// "glColor3f(1, 0.1, 0.1)": the call as it would be written.
std::string              describe(const Call& call);
// Every recorded call, described.
std::vector<std::string> described();
// As described(), with each glBegin ... glEnd batch folded into one entry
// such as "GL_LINES x2" (mode and number of vertices).
std::vector<std::string> outline();

struct Batch {
    unsigned                         mode;      // GL_LINES, GL_LINE_LOOP, ...
    std::vector<std::vector<double>> vertices;  // (x, y, z) each
    float                            colour[3];
    float                            lineWidth;
};
// The glBegin ... glEnd batches, in order.
std::vector<Batch> batches();
// The distance between the first two vertices of a batch: a line's length.
double lineLength(const Batch& batch);

}  // namespace recorder
