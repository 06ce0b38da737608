# nt-explore's texts in other languages than English: one gettext catalog per language,
# po/<language>.po, in the domain DEMOS_TEXT_DOMAIN. English needs none: each text's English is
# its msgid, written where the sources use it. Included from the top-level CMakeLists.txt after
# the program table, before explore/. It sets:
#   DEMOS_CATALOGS                the catalogs, po/*.po: the languages are their names
#   demos_place_catalogs(target)  (native build) makes each catalog into
#                                 <folder of target>/locale/<language>/LC_MESSAGES/<domain>.mo,
#                                 beside the binary, where the build's nt-explore looks, and
#                                 installs it into <prefix>/<locale dir>/<language>/LC_MESSAGES
# With the tests it also extracts, at build time, the template of every text the sources mark
# with tr() or mark_tr(), <build>/po/<domain>.pot, against which tests/i18n checks the catalogs;
# the target update_catalogs merges it into po/*.po for the translators. The template is made,
# not kept in the tree: it is the sources' own list, and a copy would fall behind them.
file(GLOB DEMOS_CATALOGS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/po/*.po)
if(EMSCRIPTEN)
  # The web page reads the catalogs as JSON, which the web build writes (cmake/web_site.cmake).
  return()
endif()

find_program(DEMOS_MSGFMT msgfmt)
if(NOT DEMOS_MSGFMT)
  message(FATAL_ERROR "msgfmt is missing, which makes nt-explore's catalogs: install Debian's gettext")
endif()

function(demos_place_catalogs target)
  get_target_property(target_dir ${target} BINARY_DIR)
  set(made "")
  foreach(catalog IN LISTS DEMOS_CATALOGS)
    cmake_path(GET catalog STEM language)
    set(folder ${target_dir}/locale/${language}/LC_MESSAGES)
    set(mo ${folder}/${DEMOS_TEXT_DOMAIN}.mo)
    add_custom_command(OUTPUT ${mo}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
      COMMAND ${DEMOS_MSGFMT} --check -o ${mo} ${catalog}
      DEPENDS ${catalog}
      COMMENT "Making the ${language} catalog of ${target}" VERBATIM)
    install(FILES ${mo} DESTINATION ${CMAKE_INSTALL_LOCALEDIR}/${language}/LC_MESSAGES)
    list(APPEND made ${mo})
  endforeach()
  add_custom_target(${target}_catalogs DEPENDS ${made})
  add_dependencies(${target} ${target}_catalogs)
endfunction()

if(NOT DEMOS_TESTS)
  return()
endif()
find_program(DEMOS_XGETTEXT xgettext)
find_program(DEMOS_MSGMERGE msgmerge)
if(NOT DEMOS_XGETTEXT OR NOT DEMOS_MSGMERGE)
  message(FATAL_ERROR "xgettext or msgmerge is missing, with which the tests check nt-explore's "
                      "catalogs: install Debian's gettext")
endif()
# Every file that can hold a text nt-explore shows: the explorer's own, the library its entries
# share, and each program's entry.
get_property(explored GLOBAL PROPERTY DEMOS_EXPLORED_PROGRAMS)
file(GLOB text_sources RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/explore/*.cpp ${PROJECT_SOURCE_DIR}/lib/explore/src/*.cpp)
foreach(name IN LISTS explored)
  list(APPEND text_sources programs/${name}/explore.cpp)
endforeach()
list(TRANSFORM text_sources PREPEND ${PROJECT_SOURCE_DIR}/ OUTPUT_VARIABLE text_source_paths)
set(DEMOS_TEXT_TEMPLATE ${CMAKE_BINARY_DIR}/po/${DEMOS_TEXT_DOMAIN}.pot)
add_custom_command(OUTPUT ${DEMOS_TEXT_TEMPLATE}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/po
  COMMAND ${DEMOS_XGETTEXT} --language=C++ --from-code=UTF-8 --keyword= --keyword=tr
          --keyword=mark_tr --add-comments=TRANSLATORS: --package-name=${DEMOS_TEXT_DOMAIN}
          --package-version=${PROJECT_VERSION} --sort-by-file -o ${DEMOS_TEXT_TEMPLATE}
          ${text_sources}
  DEPENDS ${text_source_paths}
  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
  COMMENT "Extracting the template of nt-explore's texts" VERBATIM)
add_custom_target(text_template ALL DEPENDS ${DEMOS_TEXT_TEMPLATE})
set(merges "")
foreach(catalog IN LISTS DEMOS_CATALOGS)
  list(APPEND merges COMMAND ${DEMOS_MSGMERGE} --update --backup=none ${catalog}
       ${DEMOS_TEXT_TEMPLATE})
endforeach()
add_custom_target(update_catalogs ${merges}
  DEPENDS ${DEMOS_TEXT_TEMPLATE}
  COMMENT "Merging the template of nt-explore's texts into po/*.po" VERBATIM)
