# Compiles the README's example of a switch's row, as a row of its own
# beside the switches' table, so that the example keeps up with the type.
#   cmake -DREADME=README.md -DSOURCE=. -DCXX=g++ -DOUT=example.cpp -DINCLUDES=... -P readme_example.cmake
file(READ ${README} text)
string(REGEX MATCH "    // demo/switches.h, in kSwitches:\n(    [^\n]*\n     [^\n]*\n)" _ "${text}")
if(NOT CMAKE_MATCH_1)
  message(FATAL_ERROR "the README holds no example of a row of kSwitches")
endif()
string(REGEX REPLACE "},\n$" "}" row "${CMAKE_MATCH_1}")
file(WRITE ${OUT} "// The README's example of a switch's row, as it stands there.
#include \"demo/switches.h\"

int showBox = 0;
void drawBoundingBox(const Wireframe&) {}
constexpr Switch kExample = ${row};
static_assert(kExample.flag == &showBox, \"the example's flag\");
")
set(flags -std=c++17 -fsyntax-only -Wall -Werror -I${SOURCE})
foreach(dir IN LISTS INCLUDES)
  list(APPEND flags -isystem ${dir})
endforeach()
execute_process(COMMAND ${CXX} ${flags} ${OUT} RESULT_VARIABLE failed ERROR_VARIABLE why)
if(failed)
  message(FATAL_ERROR "the README's example of a switch's row does not compile:\n${row}\n${why}")
endif()
