# The web build of the orvane executable: an index.html page with the game as WebAssembly and the content
# and the font packed into one data file. Used by scripts/web through the Emscripten toolchain file.
set(ORVANE_WEB_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf" CACHE FILEPATH "The font packed for the page")
target_compile_definitions(orvane PRIVATE ORVANE_DEFAULT_CONTENT="/content")
set_target_properties(orvane PROPERTIES OUTPUT_NAME index SUFFIX ".html")
target_link_options(orvane PRIVATE
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sTOTAL_STACK=8388608
  -sENVIRONMENT=web
  -sMINIFY_HTML=0
  -sEXIT_RUNTIME=0
  -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=[ccall,UTF8ToString,FS]"
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library_funcs.json"
  "--pre-js=${CMAKE_SOURCE_DIR}/web/pre.js"
  "--shell-file=${CMAKE_SOURCE_DIR}/web/shell.html"
  "--preload-file=${CMAKE_SOURCE_DIR}/content@/content"
  "--preload-file=${ORVANE_WEB_FONT}@${ORVANE_WEB_FONT}")
set_property(TARGET orvane APPEND PROPERTY LINK_DEPENDS
  "${CMAKE_SOURCE_DIR}/web/pre.js" "${CMAKE_SOURCE_DIR}/web/shell.html")
# The packed content changes with any content file; relink when one does.
file(GLOB_RECURSE ORVANE_WEB_CONTENT CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/content/*")
set_property(TARGET orvane APPEND PROPERTY LINK_DEPENDS ${ORVANE_WEB_CONTENT})
