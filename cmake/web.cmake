# The browser build, with Debian's emscripten (emcmake, the web preset): the same programs,
# each a script and a WebAssembly module that the suite page in web/ loads, assembled with the
# page into one folder that any static web server can serve.
#
# The browser's SDL 1.2 comes with the compiler. SDL_ttf does not exist there in a usable form,
# so residue_diagram links lib/browser_sdl instead, built over FreeType from its source
# (DEMOS_FREETYPE_SOURCE, which scripts/web.sh fetches as Debian's source package).

set(DEMOS_FREETYPE_SOURCE "" CACHE PATH "FreeType's source tree, for the browser build")
if(NOT EXISTS "${DEMOS_FREETYPE_SOURCE}/CMakeLists.txt")
  message(FATAL_ERROR "DEMOS_FREETYPE_SOURCE (${DEMOS_FREETYPE_SOURCE}) holds no FreeType source: "
                      "build the web suite with bash scripts/web.sh, which fetches it")
endif()
set(DEMOS_WEB_SITE_DIR "${CMAKE_BINARY_DIR}/site" CACHE PATH
    "The folder the web suite is assembled in")

# FreeType with none of its optional libraries: a TrueType font needs none of them.
foreach(optional ZLIB BZIP2 PNG HARFBUZZ BROTLI)
  set(FT_DISABLE_${optional} ON CACHE BOOL "" FORCE)
endforeach()
add_subdirectory(${DEMOS_FREETYPE_SOURCE} ${CMAKE_BINARY_DIR}/freetype EXCLUDE_FROM_ALL)

add_library(PkgConfig::SDL INTERFACE IMPORTED)
add_library(PkgConfig::SDL_TTF INTERFACE IMPORTED)
set_target_properties(PkgConfig::SDL_TTF PROPERTIES INTERFACE_LINK_LIBRARIES demos::browser_sdl)

# Links each program of the program table (DEMOS_PROGRAMS) as a factory script (run_<name>)
# beside its module, and assembles the site: the page, the programs, programs.json with each
# program's kind and description from the table, and the pictures of docs/pictures.tsv with
# their texts. Called once the program table is read.
function(add_web_site)
  set(program_files)
  foreach(name IN LISTS DEMOS_PROGRAMS)
    set_target_properties(${name} PROPERTIES SUFFIX .js)
    # Waits sleep on a promise (ASYNCIFY). Only direct calls lead to a sleep (main to the wait or
    # to the console's last read), so calls through pointers, FreeType's many, need none of
    # ASYNCIFY's bookkeeping (ASYNCIFY_IGNORE_INDIRECT). Every run is a fresh instance (MODULARIZE), and the
    # runtime ends with main (web_run_main.js), so that output is flushed and the page learns
    # the exit status.
    target_link_options(${name} PRIVATE
      -sASYNCIFY -sASYNCIFY_IGNORE_INDIRECT -sMODULARIZE=1 -sEXPORT_NAME=run_${name} -sEXIT_RUNTIME=1
      -sFORCE_FILESYSTEM=1 -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1
      --pre-js=${PROJECT_SOURCE_DIR}/cmake/web_run_main.js)
    set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS
                 ${PROJECT_SOURCE_DIR}/cmake/web_run_main.js)
    list(APPEND program_files $<TARGET_FILE:${name}>
         $<TARGET_FILE_DIR:${name}>/${name}.wasm)
  endforeach()

  file(GLOB page_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/*)
  file(GLOB pictures CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.png)
  add_custom_target(web_site ALL
    COMMAND ${CMAKE_COMMAND} -DSITE_DIR=${DEMOS_WEB_SITE_DIR}
            -DTABLE=${CMAKE_BINARY_DIR}/programs.tsv
            -DPICTURES=${PROJECT_SOURCE_DIR}/docs/pictures.tsv
            "-DFILES=${page_files};${pictures};${program_files}"
            -P ${PROJECT_SOURCE_DIR}/cmake/web_site.cmake
    DEPENDS ${page_files} ${pictures} ${CMAKE_BINARY_DIR}/programs.tsv
            ${PROJECT_SOURCE_DIR}/docs/pictures.tsv
            ${PROJECT_SOURCE_DIR}/cmake/web_site.cmake
    COMMENT "Assembling the web suite in ${DEMOS_WEB_SITE_DIR}"
    VERBATIM)
  foreach(name IN LISTS DEMOS_PROGRAMS)
    add_dependencies(web_site ${name})
  endforeach()
endfunction()
