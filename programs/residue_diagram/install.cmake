# Installs residue_diagram so that it draws its labels whatever folder it is started from, with
# the program's own lookup of "times.ttf" in its working directory left as it is:
#   <libexec>/number-theory-demos/residue_diagram   the program itself
#   <data>/number-theory-demos/times.ttf            a symbolic link to RESIDUE_DIAGRAM_FONT
#   <bin>/residue_diagram                           a sh launcher that runs the program from the
#                                                   font folder
# The launcher reaches the other two by paths relative to its own folder, so the installed tree
# can be moved as a whole. Included from the program's CMakeLists.txt, after the target and
# RESIDUE_DIAGRAM_FONT are defined; that file must not install the target to the bin folder too,
# or the program and the launcher would land on the same name.
if(NOT TARGET residue_diagram OR NOT DEFINED RESIDUE_DIAGRAM_FONT)
  message(FATAL_ERROR "residue_diagram's install.cmake needs the residue_diagram target and "
                      "RESIDUE_DIAGRAM_FONT defined before it is included")
endif()

set(RESIDUE_DIAGRAM_PROGRAM_DIR ${CMAKE_INSTALL_LIBEXECDIR}/number-theory-demos)
set(RESIDUE_DIAGRAM_FONT_DIR ${CMAKE_INSTALL_DATADIR}/number-theory-demos)

# From the bin folder to the other two, worked out on the configured prefix: with the usual
# relative install folders they are the same under any prefix given to cmake --install.
file(RELATIVE_PATH LAUNCHER_TO_PROGRAM ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_LIBEXECDIR}/number-theory-demos/residue_diagram)
file(RELATIVE_PATH LAUNCHER_TO_FONT_DIR ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_DATADIR}/number-theory-demos)
configure_file(${CMAKE_CURRENT_LIST_DIR}/launcher.sh.in
               ${CMAKE_CURRENT_BINARY_DIR}/launcher/residue_diagram @ONLY)

# The link is made in the build tree and installed as a link: install(FILES) copies a symbolic
# link as a link, so the installed times.ttf keeps pointing at the system's font.
file(CREATE_LINK ${RESIDUE_DIAGRAM_FONT} ${CMAKE_CURRENT_BINARY_DIR}/launcher/times.ttf SYMBOLIC)

install(TARGETS residue_diagram RUNTIME DESTINATION ${RESIDUE_DIAGRAM_PROGRAM_DIR})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/launcher/times.ttf
        DESTINATION ${RESIDUE_DIAGRAM_FONT_DIR})
install(PROGRAMS ${CMAKE_CURRENT_BINARY_DIR}/launcher/residue_diagram
        DESTINATION ${CMAKE_INSTALL_BINDIR})
