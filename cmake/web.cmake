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
# FreeType's modules, the ones browser_sdl's solid text needs: a TrueType font's outlines, hinted
# by the font's own instructions, rendered to one bit a pixel. FreeType compiles every module but
# links those its module list (FT_CONFIG_MODULES_H, read by its ftinit.c) names, so the others are
# left out of the programs; about half of residue_diagram's module is the modules it never uses.
# The TrueType driver (truetype) reads the glyphs, with their instructions, from the tables that
# sfnt loads, and raster renders them in monochrome (FT_RENDER_MODE_MONO); the anti-aliasing
# renderer (smooth), the auto-hinter (autofit) and the other fonts' drivers are never asked for.
set(DEMOS_FREETYPE_MODULES
  "FT_Driver_ClassRec tt_driver_class"
  "FT_Module_Class sfnt_module_class"
  "FT_Renderer_Class ft_raster1_renderer_class")
set(module_lines "")
foreach(module IN LISTS DEMOS_FREETYPE_MODULES)
  string(REPLACE " " ", " module "${module}")
  string(APPEND module_lines "FT_USE_MODULE( ${module} )\n")
endforeach()
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/freetype-config/demos_ftmodule.h
     CONTENT "/* The FreeType modules of the browser build, written by cmake/web.cmake. */\n${module_lines}"
     @ONLY)
target_compile_definitions(freetype PRIVATE
  "FT_CONFIG_MODULES_H=\"${CMAKE_BINARY_DIR}/freetype-config/demos_ftmodule.h\"")

add_library(PkgConfig::SDL INTERFACE IMPORTED)
# From emscripten 3.1.30 on, its SDL 1.2 is asked for when compiling too (-sUSE_SDL puts its
# headers on the include path), and from later versions on it is not linked unless asked for;
# 3.1.6 (Debian 12's) always has both, and takes the setting only when linking.
if(EMSCRIPTEN_VERSION VERSION_GREATER_EQUAL 3.1.30)
  set_target_properties(PkgConfig::SDL PROPERTIES INTERFACE_COMPILE_OPTIONS -sUSE_SDL=1
                                                  INTERFACE_LINK_OPTIONS -sUSE_SDL=1)
endif()
add_library(PkgConfig::SDL_TTF INTERFACE IMPORTED)
set_target_properties(PkgConfig::SDL_TTF PROPERTIES INTERFACE_LINK_LIBRARIES demos::browser_sdl)

# The module's side of the suite page, put before each program's script; the page's side, and
# the list of the hooks between them, is web/wait_protocol.js.
set(DEMOS_WEB_MODULE_SIDE ${PROJECT_SOURCE_DIR}/web/module/run_main.js)

# Links target as a factory script (run_<target>) beside its module, with the module's side of
# the suite page before it.
function(demos_web_module target)
  set_target_properties(${target} PROPERTIES SUFFIX .js)
  # Waits sleep on a promise (ASYNCIFY), through direct calls only (ASYNCIFY_IGNORE_INDIRECT:
  # see web/wait_protocol.js for the hazard, which web/module/run_main.js turns into a stop).
  # Every run is a fresh instance (MODULARIZE), and the runtime ends with main, so that output is
  # flushed and the page learns the exit status. The page calls the module's exports (a program's
  # program_page_data) through ccall, which returns their texts through UTF8ToString.
  target_link_options(${target} PRIVATE
    -sASYNCIFY -sASYNCIFY_IGNORE_INDIRECT -sMODULARIZE=1 -sEXPORT_NAME=run_${target}
    -sEXIT_RUNTIME=1 -sFORCE_FILESYSTEM=1 -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1
    -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString --pre-js=${DEMOS_WEB_MODULE_SIDE})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${DEMOS_WEB_MODULE_SIDE})
endfunction()

# The browser test's own modules, beside the site and not in it.
set(DEMOS_WEB_FIXTURE_DIR "${CMAKE_BINARY_DIR}/test-fixtures" CACHE PATH
    "The folder the browser test's fixture modules are linked in")
function(add_web_test_fixtures)
  add_executable(indirect_wait ${PROJECT_SOURCE_DIR}/tests/web/fixtures/indirect_wait_web.cpp)
  target_link_libraries(indirect_wait PRIVATE demos::raster)
  set_target_properties(indirect_wait PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${DEMOS_WEB_FIXTURE_DIR})
  demos_web_module(indirect_wait)
endfunction()

# The page's texts in other languages are nt-explore's catalogs, which the site carries as JSON.
find_program(DEMOS_PYTHON python3)
if(NOT DEMOS_PYTHON)
  message(FATAL_ERROR "python3 is missing, which writes the catalogs for the web page: "
                      "install Debian's python3")
endif()

# Links each program of the program table (DEMOS_PROGRAMS) as a factory script (run_<name>)
# beside its module, and assembles the site: the page, the programs, the live explorer, programs.json with each
# program's kind and description from the table, and the pictures of docs/pictures.tsv with
# their texts, and nt-explore's catalogs as locale/<language>.json. Called once the program
# table is read.
function(add_web_site)
  set(program_files)
  foreach(name IN LISTS DEMOS_PROGRAMS)
    demos_web_module(${name})
  endforeach()
  # The programs, and the live explorer of their work (explore/), which the page keeps.
  set(site_modules ${DEMOS_PROGRAMS} nt_explore_live)
  foreach(name IN LISTS site_modules)
    list(APPEND program_files $<TARGET_FILE:${name}>
         $<TARGET_FILE_DIR:${name}>/${name}.wasm)
  endforeach()

  # The page's files; web/module holds the module's side, which is linked into each program, and
  # web/README.md is for those who change the page.
  file(GLOB page_files LIST_DIRECTORIES false CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/web/*)
  list(FILTER page_files EXCLUDE REGEX "/README\\.md$")
  file(GLOB pictures CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/docs/*.png)
  set(about_files)
  foreach(name IN LISTS DEMOS_PROGRAMS)
    list(APPEND about_files ${PROJECT_SOURCE_DIR}/programs/${name}/about.md)
    if(EXISTS ${PROJECT_SOURCE_DIR}/programs/${name}/page.json)
      list(APPEND about_files ${PROJECT_SOURCE_DIR}/programs/${name}/page.json)
    endif()
  endforeach()
  set(page_size_header ${PROJECT_SOURCE_DIR}/lib/raster/include/raster/page_size.h)
  add_custom_target(web_site ALL
    COMMAND ${CMAKE_COMMAND} -DSITE_DIR=${DEMOS_WEB_SITE_DIR}
            -DTABLE=${CMAKE_BINARY_DIR}/programs.tsv
            -DPICTURES=${PROJECT_SOURCE_DIR}/docs/pictures.tsv
            -DPROGRAMS_DIR=${PROJECT_SOURCE_DIR}/programs -DPAGE_SIZE_HEADER=${page_size_header}
            "-DFILES=${page_files};${pictures};${program_files}"
            "-DCATALOGS=${DEMOS_CATALOGS}" -DPYTHON=${DEMOS_PYTHON}
            -DCATALOG_JSON=${PROJECT_SOURCE_DIR}/cmake/catalog_json.py
            -P ${PROJECT_SOURCE_DIR}/cmake/web_site.cmake
    DEPENDS ${page_files} ${pictures} ${about_files} ${page_size_header} ${DEMOS_CATALOGS}
            ${PROJECT_SOURCE_DIR}/cmake/catalog_json.py
            ${CMAKE_BINARY_DIR}/programs.tsv
            ${PROJECT_SOURCE_DIR}/docs/pictures.tsv
            ${PROJECT_SOURCE_DIR}/cmake/web_site.cmake
    COMMENT "Assembling the web suite in ${DEMOS_WEB_SITE_DIR}"
    VERBATIM)
  foreach(name IN LISTS site_modules)
    add_dependencies(web_site ${name})
  endforeach()
  add_web_test_fixtures()
endfunction()
