# What a system install carries beside the programs, installed by cmake --install and so by the
# Debian package (debian/) alike:
#   <man>/man1/<name>.1                       a manual page for each command of the bin folder,
#                                             made with scdoc from docs/man
#   <data>/applications/<id>.<name>.desktop   a menu entry for each window program
#   <data>/metainfo/<id>.metainfo.xml         the suite's AppStream description, for software
#                                             centres
# Each text comes from where the README takes it: a program's title is the first "# " line of
# programs/<name>/about.md, its one line its description in the program table, its longer text
# the paragraphs of about.md before the first "## " (the README's caption and reading); the
# explorer's page is made from nt-explore --help. Included from the top-level CMakeLists.txt,
# after the program table and explore/.
if(EMSCRIPTEN)
  return()
endif()

# The suite's AppStream id, a reverse domain name, which also prefixes each menu entry's
# (<id>.<program>.desktop), and its home page. Both stand in until the suite has a domain.
set(DEMOS_APP_ID_PREFIX "org.example.number_theory_demos"
    CACHE STRING "The suite's AppStream id, which prefixes the menu entries' names")
set(DEMOS_HOMEPAGE "https://number-theory-demos.example.org/"
    CACHE STRING "The suite's home page, for its AppStream description")
# The manual pages need scdoc: ON requires it, AUTO builds them where it is found.
set(DEMOS_MAN_PAGES AUTO CACHE STRING "Build the manual pages with scdoc: ON, OFF or AUTO")
set_property(CACHE DEMOS_MAN_PAGES PROPERTY STRINGS ON OFF AUTO)

# demos_read_about(name): sets about_title to the first "# " line of programs/<name>/about.md and
# about_paragraphs to its paragraphs before the first "## ", each on one line, separated by
# blank lines.
function(demos_read_about name)
  set(path ${PROJECT_SOURCE_DIR}/programs/${name}/about.md)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${path})
  file(READ ${path} text)
  if(NOT text MATCHES "^# ([^\n]+)\n\n")
    message(FATAL_ERROR "${path} does not start with a \"# \" title line and a blank line")
  endif()
  set(title "${CMAKE_MATCH_1}")
  string(LENGTH "${CMAKE_MATCH_0}" start)
  string(SUBSTRING "${text}" ${start} -1 body)
  string(FIND "${body}" "\n## " end)
  if(end GREATER_EQUAL 0)
    string(SUBSTRING "${body}" 0 ${end} body)
  endif()
  string(STRIP "${body}" body)
  string(REGEX REPLACE "\n\n+" "<paragraph>" body "${body}")
  string(REPLACE "\n" " " body "${body}")
  string(REPLACE "<paragraph>" "\n\n" body "${body}")
  set(about_title "${title}" PARENT_SCOPE)
  set(about_paragraphs "${body}" PARENT_SCOPE)
endfunction()

# demos_xml(text variable): text for an XML element, with the about files' `code` marks left out.
function(demos_xml text variable)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  string(REPLACE "`" "" text "${text}")
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()

# A menu entry for each window program: its title, and its line of the program table.
set(distribution_dir ${CMAKE_BINARY_DIR}/distribution)
set(launchables "")
set(provided "")
set(listed "")
foreach(name IN LISTS DEMOS_PROGRAMS)
  set(description "${DEMOS_PROGRAM_${name}_DESCRIPTION}")
  demos_xml("${name}: ${description}" item)
  string(APPEND listed "      <li>${item}</li>\n")
  string(APPEND provided "    <binary>${name}</binary>\n")
  if(NOT DEMOS_PROGRAM_${name}_KIND STREQUAL "window")
    continue()
  endif()
  demos_read_about(${name})
  set(id ${DEMOS_APP_ID_PREFIX}.${name})
  file(WRITE ${distribution_dir}/${id}.desktop
"[Desktop Entry]
Type=Application
Name=${about_title}
Comment=${description}
Exec=${name}
Terminal=false
Categories=Education;Math;
")
  install(FILES ${distribution_dir}/${id}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  list(APPEND demos_desktop_files ${distribution_dir}/${id}.desktop)
  string(APPEND launchables "  <launchable type=\"desktop-id\">${id}.desktop</launchable>\n")
endforeach()
string(APPEND provided "    <binary>nt-explore</binary>\n")

# The suite's AppStream description, which software centres show: the README's title as its
# name, the README's paragraph before the table of programs as its description (and that
# paragraph up to its colon as its summary), then each program's line of the table.
set(readme ${PROJECT_SOURCE_DIR}/README.md)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${readme})
file(READ ${readme} readme_text)
if(NOT readme_text MATCHES "^# ([^\n]+)\n")
  message(FATAL_ERROR "${readme} does not start with a \"# \" title line")
endif()
demos_xml("${CMAKE_MATCH_1}" suite_name)
if(NOT readme_text MATCHES "\n\n(([^\n:]+):[^\n]*(\n[^\n]+)*)\n\n\\| program \\|")
  message(FATAL_ERROR "${readme}: no paragraph with a colon before the table of programs")
endif()
string(REPLACE "\n" " " suite_paragraph "${CMAKE_MATCH_1}")
demos_xml("${suite_paragraph}" suite_paragraph)
demos_xml("${CMAKE_MATCH_2}" suite_summary)
set(metainfo ${distribution_dir}/${DEMOS_APP_ID_PREFIX}.metainfo.xml)
file(WRITE ${metainfo}
"<?xml version=\"1.0\" encoding=\"UTF-8\"?>
<component type=\"desktop-application\">
  <id>${DEMOS_APP_ID_PREFIX}</id>
  <metadata_license>FSFAP</metadata_license>
  <name>${suite_name}</name>
  <summary>${suite_summary}</summary>
  <description>
    <p>${suite_paragraph}</p>
    <ul>
${listed}    </ul>
  </description>
  <url type=\"homepage\">${DEMOS_HOMEPAGE}</url>
${launchables}  <categories>
    <category>Education</category>
    <category>Math</category>
  </categories>
  <provides>
${provided}  </provides>
  <content_rating type=\"oars-1.1\"/>
</component>
")
install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

find_program(DEMOS_SCDOC scdoc)
if(DEMOS_MAN_PAGES STREQUAL "AUTO")
  if(DEMOS_SCDOC)
    set(build_man_pages ON)
  else()
    set(build_man_pages OFF)
    message(STATUS "scdoc is not installed: no manual pages")
  endif()
elseif(DEMOS_MAN_PAGES)
  if(NOT DEMOS_SCDOC)
    message(FATAL_ERROR "DEMOS_MAN_PAGES=ON needs scdoc: install Debian's scdoc")
  endif()
  set(build_man_pages ON)
else()
  set(build_man_pages OFF)
endif()

if(build_man_pages)
  set(man_sources ${PROJECT_SOURCE_DIR}/docs/man)
  set(man_dir ${CMAKE_BINARY_DIR}/man)
  set(man_pages "")
  # scdoc reads its source on standard input and writes the page on standard output.
  function(demos_man_page scd page)
    add_custom_command(OUTPUT ${page}
      COMMAND sh -c "\"$0\" <\"$1\" >\"$2\"" ${DEMOS_SCDOC} ${scd} ${page}
      DEPENDS ${scd} ${ARGN}
      COMMENT "Making the manual page ${page}" VERBATIM)
  endfunction()

  # The programs' pages: the template with the program's texts, in scdoc's markup (a star or
  # an underscore marks bold or underlined text unless escaped; `name` becomes bold).
  set(see_also "")
  foreach(name IN LISTS DEMOS_PROGRAMS)
    demos_read_about(${name})
    string(REPLACE "\\" "\\\\" ABOUT "${about_paragraphs}")
    string(REPLACE "*" "\\*" ABOUT "${ABOUT}")
    string(REPLACE "_" "\\_" ABOUT "${ABOUT}")
    string(REGEX REPLACE "`([^`]+)`" "*\\1*" ABOUT "${ABOUT}")
    string(REPLACE "*" "\\*" TITLE "${about_title}")
    string(REPLACE "_" "\\_" TITLE "${TITLE}")
    set(NAME ${name})
    set(DESCRIPTION "${DEMOS_PROGRAM_${name}_DESCRIPTION}")
    set(kind ${DEMOS_PROGRAM_${name}_KIND})
    file(READ ${man_sources}/${kind}.scd KIND_TEXT)
    set(EXTRA_TEXT "")
    # A program may add a part of its own to its page: programs/<name>/man.scd.
    set(extra ${PROJECT_SOURCE_DIR}/programs/${name}/man.scd)
    if(EXISTS ${extra})
      file(READ ${extra} EXTRA_TEXT)
      string(CONFIGURE "\n${EXTRA_TEXT}" EXTRA_TEXT @ONLY)
    endif()
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
                 ${man_sources}/${kind}.scd ${extra})
    configure_file(${man_sources}/program.1.scd.in ${man_dir}/${name}.1.scd @ONLY)
    demos_man_page(${man_dir}/${name}.1.scd ${man_dir}/${name}.1)
    list(APPEND man_pages ${man_dir}/${name}.1)
    string(APPEND see_also "*${NAME}*(1), ")
  endforeach()

  # The explorer's page: its usage and each program's numbers and ranges come from its own
  # --help when the page is made (cmake/explore_man.cmake); the rest is filled in here.
  string(REGEX REPLACE ", $" "" SEE_ALSO "${see_also}")
  foreach(placeholder IN ITEMS SUMMARY USAGE PROGRAMS)
    set(${placeholder} "@${placeholder}@")
  endforeach()
  configure_file(${man_sources}/nt-explore.1.scd.in ${man_dir}/nt-explore.1.scd.in @ONLY)
  add_custom_command(OUTPUT ${man_dir}/nt-explore.1.scd
    COMMAND ${CMAKE_COMMAND} -DEXPLORE=$<TARGET_FILE:nt-explore>
            -DTEMPLATE=${man_dir}/nt-explore.1.scd.in -DOUT=${man_dir}/nt-explore.1.scd
            -P ${PROJECT_SOURCE_DIR}/cmake/explore_man.cmake
    DEPENDS nt-explore ${man_dir}/nt-explore.1.scd.in ${PROJECT_SOURCE_DIR}/cmake/explore_man.cmake
    COMMENT "Reading nt-explore --help for its manual page" VERBATIM)
  demos_man_page(${man_dir}/nt-explore.1.scd ${man_dir}/nt-explore.1)
  list(APPEND man_pages ${man_dir}/nt-explore.1)

  add_custom_target(man_pages ALL DEPENDS ${man_pages})
  install(FILES ${man_pages} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

if(DEMOS_TESTS)
  # The generated files against the tools that read them; the Debian package's test runs
  # lintian over all of them as installed.
  find_program(DEMOS_DESKTOP_FILE_VALIDATE desktop-file-validate REQUIRED)
  find_program(DEMOS_APPSTREAMCLI appstreamcli REQUIRED)
  add_test(NAME distribution.MenuEntriesAreValid
           COMMAND ${DEMOS_DESKTOP_FILE_VALIDATE} ${demos_desktop_files})
  add_test(NAME distribution.AppStreamDescriptionsAreValid
           COMMAND ${DEMOS_APPSTREAMCLI} validate --no-net ${metainfo})
endif()
