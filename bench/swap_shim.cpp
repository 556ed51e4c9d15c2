// Preloaded into a program to time its frames. Around glXSwapBuffers it
//   waits, when SWAP_WAIT_HZ is set, for the next tick of that rate after
//     the swap, as a driver that syncs to the screen's refresh does;
//   writes CLOCK_MONOTONIC in nanoseconds when the first swap returns to
//     the file FIRST_SWAP_FILE, and when every swap returns to LAST_SWAP_FILE.
// Everything else passes straight through.
#include <dlfcn.h>
#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include <GL/glx.h>

namespace {

long long now() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// Sleeps until the next multiple of the period on the monotonic clock.
void waitForTick(long long period) {
    const long long next = (now() / period + 1) * period;
    timespec t{static_cast<time_t>(next / 1000000000LL), static_cast<long>(next % 1000000000LL)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &t, nullptr) != 0) {}
}

// Overwrites the file with the time, as a fixed-width line.
void writeTime(int fd, long long time) {
    char line[32];
    const int n = std::snprintf(line, sizeof line, "%20lld\n", time);
    if (pwrite(fd, line, static_cast<size_t>(n), 0) < 0) {}
}

int openFromEnvironment(const char* name) {
    const char* path = std::getenv(name);
    return path ? open(path, O_WRONLY | O_CREAT, 0644) : -1;
}

}  // namespace

extern "C" void glXSwapBuffers(Display* display, GLXDrawable drawable) {
    using Swap = void (*)(Display*, GLXDrawable);
    static Swap real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
    static const char* hz = std::getenv("SWAP_WAIT_HZ");
    static const long long period = hz ? static_cast<long long>(1e9 / std::atof(hz)) : 0;
    static int first = openFromEnvironment("FIRST_SWAP_FILE");
    static const int last = openFromEnvironment("LAST_SWAP_FILE");
    real(display, drawable);
    if (period > 0) waitForTick(period);
    const long long t = now();
    if (first >= 0) {
        writeTime(first, t);
        close(first);
        first = -1;
    }
    if (last >= 0) writeTime(last, t);
}
