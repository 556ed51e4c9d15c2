/*
 * Handles the program's own options and leaves the rest of argv for GLUT. Help and version are
 * answered by a plain scan; geometry values are taken out of argv in place and parsed, and the
 * resulting request is later laid over a starting placement. The string readers share one pointer,
 * each moving it past what it consumed.
 */
#include "app/command_line.h"

#include <cstdio>
#include <cstring>

#include "app/controls.h"
#include "app/version.h"

namespace {

// The usage, then every control as the table has it, its label in a column
// of 12.
void printHelp() {
    std::fputs("Usage: veltrano [--help] [--version] [-geometry WxH+X+Y] [GLUT options]\n"
               "Shows how a solid is projected onto the plane z = 0.\n"
               "\n"
               "Controls\n", stdout);
    for (const Control& c : kControls) {
        std::fputs("  ", stdout);
        std::fputs(c.label, stdout);
        for (std::size_t n = std::strlen(c.label); n < 12; ++n) std::fputc(' ', stdout);
        std::fputc(' ', stdout);
        std::fputs(controlText(c).text, stdout);
        std::fputc('\n', stdout);
    }
    std::fputs("Letters work in either case. Close the window to quit.\n", stdout);
}

// X keeps window sizes and positions in 16 bits; a larger number is no geometry.
constexpr int kLargest = 32767;

// Reads the digits at *p as a number up to kLargest; false if there are none
// or the number is larger.
bool readNumber(const char*& p, int& value) {
    if (*p < '0' || *p > '9') return false;
    value = 0;
    while (*p >= '0' && *p <= '9') {
        value = value * 10 + (*p++ - '0');
        // Tested after each digit, so value is at most 32767 before a multiplication and 327679
        // after it; a long run of digits can't overflow.
        if (value > kLargest) return false;
    }
    return true;
}

// Reads a sign and its digits; sets negative for '-'.
bool readOffset(const char*& p, int& value, bool& negative) {
    if (*p != '+' && *p != '-') return false;
    // The sign is kept apart from the number because -0 and +0 differ: -0 puts the window flush
    // with the far edge.
    negative = *p++ == '-';
    return readNumber(p, value);
}

}  // namespace

bool answeredInfoOption(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            printHelp();
            return true;
        }
        if (std::strcmp(argv[i], "--version") == 0) {
            std::fputs("veltrano " VELTRANO_VERSION "\n", stdout);
            return true;
        }
    }
    return false;
}

GeometryRequest parseGeometry(const char* text) {
    const GeometryRequest nothing{};
    GeometryRequest r{};
    const char* p = text;
    if (*p == '=') ++p;
    bool hasWidth = false, hasHeight = false;
    // An empty string goes in here and fails for want of a digit, while "x600" skips the width and
    // ends up with no size.
    if (*p != '+' && *p != '-' && *p != 'x' && *p != 'X') {
        if (!readNumber(p, r.width)) return nothing;
        hasWidth = true;
    }
    if (*p == 'x' || *p == 'X') {
        ++p;
        if (!readNumber(p, r.height)) return nothing;
        hasHeight = true;
    }
    bool hasX = false, hasY = false;
    if (*p == '+' || *p == '-') {
        if (!readOffset(p, r.x, r.fromRight)) return nothing;
        hasX = true;
        if (*p == '+' || *p == '-') {
            if (!readOffset(p, r.y, r.fromBottom)) return nothing;
            hasY = true;
        }
    }
    // Trailing characters void the whole request, so 800x600abc yields no size either.
    if (*p != '\0') return nothing;
    r.hasSize = hasWidth && hasHeight && r.width > 0 && r.height > 0;
    r.hasPosition = hasX && hasY;
    if (!r.hasSize) r.width = r.height = 0;
    if (!r.hasPosition) r.x = r.y = 0, r.fromRight = r.fromBottom = false;
    return r;
}

GeometryRequest takeGeometryOption(int* argc, char** argv) {
    GeometryRequest request{};
    if (*argc < 1) return request;  // no program name, so nothing to take
    int kept = 1;
    for (int i = 1; i < *argc; ++i) {
        if (std::strcmp(argv[i], "-geometry") != 0) {
            // kept never passes i, so this writes only to slots already read.
            argv[kept++] = argv[i];
            continue;
        }
        // A later -geometry replaces an earlier one even when its value is malformed or missing,
        // which leaves an empty request.
        request = i + 1 < *argc ? parseGeometry(argv[++i]) : GeometryRequest{};
    }
    argv[kept] = nullptr;
    *argc = kept;
    return request;
}

WindowPlacement placeWindow(const GeometryRequest& request, WindowPlacement start,
                            int screenWidth, int screenHeight) {
    WindowPlacement w = start;
    if (request.hasSize) {
        w.width = request.width;
        w.height = request.height;
    }
    if (request.hasPosition) {
        // Uses the width settled just above: on a screen 1920 wide, a width of 800 and an offset
        // of -10 give x = 1920 - 800 - 10 = 1110.
        w.x = request.fromRight ? screenWidth - w.width - request.x : request.x;
        w.y = request.fromBottom ? screenHeight - w.height - request.y : request.y;
    }
    return w;
}
