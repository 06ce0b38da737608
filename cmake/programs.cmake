# How a program of the suite is built from its folder, programs/<name>: included by the
# top-level CMakeLists.txt before the program table adds the folders.
#
# The font that a program opening "times.ttf" from its working folder finds under that name:
# Liberation Serif, which has the metrics of Times.
set(DEMOS_FONT /usr/share/fonts/truetype/liberation/LiberationSerif-Regular.ttf
    CACHE FILEPATH "The TrueType font that programs opening times.ttf find under that name")
if(NOT EXISTS ${DEMOS_FONT})
  message(FATAL_ERROR "${DEMOS_FONT} is missing: install Debian's fonts-liberation")
endif()

# Where the installed programs that open times.ttf lie, and the folder holding the font link they
# are run from.
set(DEMOS_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/number-theory-demos)
set(DEMOS_FONT_DIR ${CMAKE_INSTALL_DATADIR}/number-theory-demos)

# Places the font as times.ttf beside target's binary (in the current build folder), through a
# target <target>_font that target depends on; in the browser build, embeds it at the root of the
# module's file system, its working folder.
function(demos_place_font target)
  if(EMSCRIPTEN)
    target_link_options(${target} PRIVATE "--embed-file=${DEMOS_FONT}@/times.ttf")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${DEMOS_FONT})
    return()
  endif()
  add_custom_command(
    OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/times.ttf
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${DEMOS_FONT} ${CMAKE_CURRENT_BINARY_DIR}/times.ttf
    DEPENDS ${DEMOS_FONT}
    COMMENT "Placing ${DEMOS_FONT} as times.ttf beside ${target}")
  add_custom_target(${target}_font DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/times.ttf)
  add_dependencies(${target} ${target}_font)
endfunction()

# Installs target so that it finds times.ttf whatever folder it is started from, with its own
# lookup in its working folder left as it is:
#   <libexec>/number-theory-demos/<target>   the program itself
#   <data>/number-theory-demos/times.ttf     a symbolic link to DEMOS_FONT
#   <bin>/<target>                           a sh launcher that runs the program from the font
#                                            folder
# The launcher reaches the other two by paths relative to its own folder, so the installed tree
# can be moved as a whole.
function(demos_install_with_font target)
  file(RELATIVE_PATH LAUNCHER_TO_PROGRAM ${CMAKE_INSTALL_FULL_BINDIR}
       ${CMAKE_INSTALL_PREFIX}/${DEMOS_PROGRAM_DIR}/${target})
  file(RELATIVE_PATH LAUNCHER_TO_FONT_DIR ${CMAKE_INSTALL_FULL_BINDIR}
       ${CMAKE_INSTALL_PREFIX}/${DEMOS_FONT_DIR})
  configure_file(${PROJECT_SOURCE_DIR}/cmake/launcher.sh.in
                 ${CMAKE_CURRENT_BINARY_DIR}/launcher/${target} @ONLY)
  install(TARGETS ${target} RUNTIME DESTINATION ${DEMOS_PROGRAM_DIR})
  install(PROGRAMS ${CMAKE_CURRENT_BINARY_DIR}/launcher/${target}
          DESTINATION ${CMAKE_INSTALL_BINDIR})
  # The link is installed once, by whichever program comes first: install(FILES) copies a
  # symbolic link as a link, so the installed times.ttf keeps pointing at the system's font.
  get_property(link_installed GLOBAL PROPERTY DEMOS_FONT_LINK_INSTALLED)
  if(NOT link_installed)
    file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/font_link)
    file(CREATE_LINK ${DEMOS_FONT} ${CMAKE_BINARY_DIR}/font_link/times.ttf SYMBOLIC)
    install(FILES ${CMAKE_BINARY_DIR}/font_link/times.ttf DESTINATION ${DEMOS_FONT_DIR})
    set_property(GLOBAL PROPERTY DEMOS_FONT_LINK_INSTALLED TRUE)
  endif()
endfunction()

# demos_add_program([FONT] SOURCES file... [LINK target...] [PRIVATE_LINK target...]
#                   [MAIN_LINK target...] [UNIT_TESTS file...] [UNIT_TEST_FILTER filter])
# Called from programs/<name>/CMakeLists.txt: makes, for the program named by its folder,
#   <name>_lib        its work, from SOURCES and data.cpp (what each page shows, as JSON),
#                     linking LINK publicly and PRIVATE_LINK privately; its headers are included
#                     by a path naming the program ("<name>/x.h")
#   <name>            the program, from main.cpp, linking <name>_lib and MAIN_LINK, installed;
#                     in the browser build its module also exports program_page_data, the data
#                     of the page its run shows
#   <name>_explore    its explorer entry, from explore.cpp where the folder has one: linked into
#                     nt-explore and the web page's live explorer only, never into the program
#   <name>_unit_test  the unit tests of UNIT_TESTS, against <name>_lib, those that
#                     UNIT_TEST_FILTER selects (a gtest filter) where it is given
#   <name>_test       the tests of the binary, tests/<name>_test.cpp where the folder has one
# Every test's name starts with "<name>."; a window program's tests run on SDL's dummy driver.
# FONT: the program opens times.ttf from its working folder; the build places the font beside it
# and the program is installed behind a launcher that runs it from the font's folder.
function(demos_add_program)
  cmake_parse_arguments(PARSE_ARGV 0 arg "FONT" "UNIT_TEST_FILTER"
                        "SOURCES;LINK;PRIVATE_LINK;MAIN_LINK;UNIT_TESTS")
  cmake_path(GET CMAKE_CURRENT_SOURCE_DIR FILENAME name)
  set(kind ${DEMOS_PROGRAM_${name}_KIND})

  add_library(${name}_lib STATIC ${arg_SOURCES} data.cpp)
  target_include_directories(${name}_lib PUBLIC ${PROJECT_SOURCE_DIR}/programs)
  target_link_libraries(${name}_lib PUBLIC ${arg_LINK} demos::explore
                        PRIVATE ${arg_PRIVATE_LINK} demos::warnings)

  add_executable(${name} main.cpp)
  target_link_libraries(${name} PRIVATE ${name}_lib ${arg_MAIN_LINK} demos::warnings)
  if(EMSCRIPTEN)
    set(NAME ${name})
    configure_file(${PROJECT_SOURCE_DIR}/cmake/page_data_web.cpp.in
                   ${CMAKE_CURRENT_BINARY_DIR}/page_data_web.cpp @ONLY)
    target_sources(${name} PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/page_data_web.cpp)
  endif()
  if(arg_FONT)
    demos_place_font(${name})
    demos_install_with_font(${name})
    set_property(GLOBAL APPEND PROPERTY DEMOS_PROGRAMS_WITH_FONT ${name})
  else()
    install(TARGETS ${name} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  endif()

  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/explore.cpp)
    add_library(${name}_explore STATIC explore.cpp)
    target_link_libraries(${name}_explore PUBLIC ${name}_lib demos::explore
                          PRIVATE ${arg_PRIVATE_LINK} ${arg_MAIN_LINK} demos::warnings)
    set_property(GLOBAL APPEND PROPERTY DEMOS_EXPLORED_PROGRAMS ${name})
  endif()

  if(NOT DEMOS_TESTS)
    return()
  endif()
  set(environment "")
  if(kind STREQUAL "window")
    set(environment PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy")
  endif()
  if(arg_UNIT_TESTS)
    add_executable(${name}_unit_test ${arg_UNIT_TESTS})
    target_link_libraries(${name}_unit_test PRIVATE ${name}_lib demos::test_support
                          demos::warnings GTest::gtest_main)
    if(kind STREQUAL "window")
      target_link_libraries(${name}_unit_test PRIVATE expected_pages)
    endif()
    set(filter "")
    if(arg_UNIT_TEST_FILTER)
      set(filter TEST_FILTER "${arg_UNIT_TEST_FILTER}")
    endif()
    gtest_discover_tests(${name}_unit_test TEST_PREFIX "${name}." ${filter} ${environment})
  endif()
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/tests/${name}_test.cpp)
    add_executable(${name}_test tests/${name}_test.cpp)
    target_link_libraries(${name}_test PRIVATE demos::test_support demos::warnings
                          GTest::gtest_main)
    if(kind STREQUAL "window")
      target_link_libraries(${name}_test PRIVATE expected_pages)
    endif()
    add_dependencies(${name}_test ${name})
    gtest_discover_tests(${name}_test TEST_PREFIX "${name}." ${environment})
  endif()
endfunction()
