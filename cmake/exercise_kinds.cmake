# The exercise's kinds, as web/exercise/kinds.js lists them (a row
# "  name: {" each), into the list named by out.
function(veltrano_exercise_kinds out)
  file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../web/exercise/kinds.js rows REGEX "^  [a-z]+: {$")
  set(kinds "")
  foreach(row IN LISTS rows)
    string(REGEX REPLACE "^  ([a-z]+): {$" "\\1" kind "${row}")
    list(APPEND kinds ${kind})
  endforeach()
  set(${out} ${kinds} PARENT_SCOPE)
endfunction()
