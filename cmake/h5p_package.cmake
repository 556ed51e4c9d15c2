# Writes veltrano.h5p: the H5P content type H5P.Veltrano (its library.json,
# its semantics.json of the exercise's parameters, the program and the
# library's script and style sheet, the upgrades of older content) and
# content made with it.
#   cmake -DLIBRARY=folder -DPROGRAM=veltrano.js -DOUT=veltrano.h5p -DVERSION=1.0.0 -DNODE=node -DLISTS=lists.json -P h5p_package.cmake
# LISTS is what the program's lists tool prints (its solids and locks).
cmake_minimum_required(VERSION 3.20)
set(here ${CMAKE_CURRENT_LIST_DIR}/..)
string(REPLACE "." ";" parts ${VERSION})
list(GET parts 0 MAJOR)
list(GET parts 1 MINOR)
list(GET parts 2 PATCH)

set(TITLE "Veltrano exercise: find the projection")
set(stage ${OUT}.files)
set(library H5P.Veltrano-${MAJOR}.${MINOR})
file(REMOVE_RECURSE ${stage})
file(MAKE_DIRECTORY ${stage}/content ${stage}/${library})
configure_file(${here}/web/h5p/h5p.json.in ${stage}/h5p.json @ONLY)
configure_file(${here}/web/h5p/content.json ${stage}/content/content.json COPYONLY)
configure_file(${here}/web/h5p/library.json.in ${stage}/${library}/library.json @ONLY)
# Its semantics and their language files, from the words' catalogues.
execute_process(COMMAND ${NODE} ${here}/cmake/h5p_semantics.mjs ${stage}/${library} ${LISTS} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "could not write the semantics and their language files")
endif()
file(GLOB languages RELATIVE ${stage} ${stage}/${library}/language/*.json)
file(COPY ${PROGRAM} ${LIBRARY}/veltrano-h5p.js ${LIBRARY}/veltrano-h5p.css ${LIBRARY}/upgrades.js DESTINATION ${stage}/${library})
# Every file as JSON that must read as JSON.
foreach(json h5p.json content/content.json ${library}/library.json ${library}/semantics.json ${languages})
  file(READ ${stage}/${json} text)
  string(JSON _ ERROR_VARIABLE bad LENGTH "${text}")
  if(bad)
    message(FATAL_ERROR "${json} is not JSON: ${bad}")
  endif()
endforeach()
file(REMOVE ${OUT})
# The files alone, no folders' own entries, as H5P's own packages hold them.
set(files h5p.json content/content.json ${languages})
foreach(file library.json semantics.json veltrano.js veltrano-h5p.js veltrano-h5p.css upgrades.js)
  list(APPEND files ${library}/${file})
endforeach()
execute_process(COMMAND ${CMAKE_COMMAND} -E tar cf ${OUT} --format=zip ${files}
                WORKING_DIRECTORY ${stage} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "could not write ${OUT}")
endif()
file(REMOVE_RECURSE ${stage})
