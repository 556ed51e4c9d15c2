# Joins classic scripts into one, inside a function of its own so that
# their names stay theirs, in strict mode. Run with -DPARTS=a.js;b.js
# -DTARGET=out.js.
set(text "(function () {\n\"use strict\";\n")
foreach(part IN LISTS PARTS)
  file(READ ${part} body)
  string(APPEND text "${body}\n")
endforeach()
string(APPEND text "})();\n")
file(WRITE ${TARGET} "${text}")
