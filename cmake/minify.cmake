# Writes a page file smaller: a style sheet without comments and runs of
# spaces; any other file (the markup) as it is. The scripts are esbuild's.
# Run with -DSOURCE=... -DTARGET=...
get_filename_component(folder ${TARGET} DIRECTORY)
file(MAKE_DIRECTORY ${folder})
if(SOURCE MATCHES "\\.css$")
  file(READ ${SOURCE} text)
  string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" text "${text}")
  string(REGEX REPLACE "[ \t\r\n]+" " " text "${text}")
  string(REGEX REPLACE " ?([{};,>]) ?" "\\1" text "${text}")
  file(WRITE ${TARGET} "${text}")
else()
  configure_file(${SOURCE} ${TARGET} COPYONLY)
endif()
