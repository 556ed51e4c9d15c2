// Preloaded into a program to time its start-up: on the first return of
// glXSwapBuffers it writes CLOCK_MONOTONIC, in nanoseconds, to the file
// named by FIRST_SWAP_FILE. Everything else passes straight through.
#include <dlfcn.h>
#include <time.h>

#include <cstdio>
#include <cstdlib>

#include <GL/glx.h>

extern "C" void glXSwapBuffers(Display* display, GLXDrawable drawable) {
    using Swap = void (*)(Display*, GLXDrawable);
    static Swap real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
    static bool first = true;
    real(display, drawable);
    if (!first) return;
    first = false;
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (const char* path = std::getenv("FIRST_SWAP_FILE"))
        if (FILE* f = std::fopen(path, "w")) {
            std::fprintf(f, "%lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
            std::fclose(f);
        }
}
