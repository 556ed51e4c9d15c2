// Prints the program's lists as the page reads them (its solids, locks,
// groups and controls, as JSON), for the build's packaging scripts, which
// must read them from the program, never from its sources. Built for Node.
#include <cstdio>

#include "web/page_controls.h"

int main() {
    std::puts(pageControlsJson().text);
    return 0;
}
