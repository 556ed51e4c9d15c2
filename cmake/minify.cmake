# Writes a page file smaller: scripts through Emscripten's own minifier
# (whitespace and comments), style sheets without comments and runs of
# spaces. Run with -DSOURCE=... -DTARGET=... -DNODE=... -DMINIFIER=...
# The target's folder first: the first file written there may be a script,
# whose minifier's output goes straight to the file.
get_filename_component(folder ${TARGET} DIRECTORY)
file(MAKE_DIRECTORY ${folder})
if(SOURCE MATCHES "\\.js$")
  execute_process(COMMAND ${NODE} ${MINIFIER} ${SOURCE} minifyWhitespace
                  OUTPUT_FILE ${TARGET} RESULT_VARIABLE failed ERROR_VARIABLE why)
  if(failed)
    file(REMOVE ${TARGET})
    message(FATAL_ERROR "minifying ${SOURCE} failed (${failed}): ${why}")
  endif()
elseif(SOURCE MATCHES "\\.css$")
  file(READ ${SOURCE} text)
  string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" text "${text}")
  string(REGEX REPLACE "[ \t\r\n]+" " " text "${text}")
  string(REGEX REPLACE " ?([{};,>]) ?" "\\1" text "${text}")
  file(WRITE ${TARGET} "${text}")
else()
  configure_file(${SOURCE} ${TARGET} COPYONLY)
endif()
