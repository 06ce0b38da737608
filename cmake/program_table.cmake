# Reads DEMOS_PROGRAM_TABLE, the one list of the suite's programs, and adds each program's folder,
# programs/<name>. Each row is
#   name kind runs-in cycle speed-goal | description
# kind         console or window
# runs-in      any: any folder; own: its build folder, which holds the files it opens
# cycle        its presents ('p') and waits for an answer ('w', a key or one character), in order
# speed-goal   the largest ratio to its floor, for instructions and wall time, that the benchmark
#              accepts
# description  one line: what the program shows, as the README's table of programs and the web
#              page show it (tests/docs checks the README against it)
# It sets, for CMake code that follows:
#   DEMOS_PROGRAMS                        the names, in table order
#   DEMOS_PROGRAM_<name>_KIND, _RUN_DIR, _CYCLE, _SPEED_GOAL, _DESCRIPTION
#                                         _RUN_DIR is "" for any folder, else a generator
#                                         expression for the binary's folder
#   demos_runs_programs(target)           makes target wait for every program of the table to be
#                                         built, for a test that runs them
# and writes, for the tests, the benchmark, the web build and the scripts:
#   <build>/program_table/program_table.h  PROGRAM_TABLE, rows of Program (tests/support)
#   <build>/programs.tsv                   name, kind, binary, run folder ("" for any), cycle,
#                                          speed goal, description; tab-separated, one line per
#                                          program
set(DEMOS_PROGRAMS "")
foreach(row IN LISTS DEMOS_PROGRAM_TABLE)
  if(NOT row MATCHES "^([^|]*[^| ]) +\\| +([^|\t]*[^|\t ])$")
    message(FATAL_ERROR "program table: '${row}' is not: name kind any|own cycle goal | text")
  endif()
  set(description "${CMAKE_MATCH_2}")
  string(REGEX REPLACE "[ \t]+" ";" fields "${CMAKE_MATCH_1}")
  list(LENGTH fields field_count)
  if(NOT field_count EQUAL 5)
    message(FATAL_ERROR "program table: '${row}' is not: name kind any|own cycle goal | text")
  endif()
  list(GET fields 0 name)
  list(GET fields 1 kind)
  list(GET fields 2 runs_in)
  list(GET fields 3 cycle)
  list(GET fields 4 speed_goal)
  if(NOT name MATCHES "^[a-z0-9_]+$" OR NOT kind MATCHES "^(console|window)$" OR
     NOT runs_in MATCHES "^(any|own)$" OR NOT cycle MATCHES "^[pw]+$" OR
     NOT speed_goal MATCHES "^[0-9]+\\.[0-9]+$" OR name IN_LIST DEMOS_PROGRAMS)
    message(FATAL_ERROR "program table: bad row '${row}'")
  endif()
  list(APPEND DEMOS_PROGRAMS ${name})
  set(DEMOS_PROGRAM_${name}_KIND ${kind})
  set(DEMOS_PROGRAM_${name}_RUNS_IN ${runs_in})
  set(DEMOS_PROGRAM_${name}_CYCLE ${cycle})
  set(DEMOS_PROGRAM_${name}_SPEED_GOAL ${speed_goal})
  set(DEMOS_PROGRAM_${name}_DESCRIPTION "${description}")
endforeach()

foreach(name IN LISTS DEMOS_PROGRAMS)
  add_subdirectory(programs/${name})
  if(NOT TARGET ${name})
    message(FATAL_ERROR "program table: programs/${name} makes no target ${name}")
  endif()
endforeach()

set(table_rows "")
set(tsv_lines "")
foreach(name IN LISTS DEMOS_PROGRAMS)
  set(run_dir "")
  if(DEMOS_PROGRAM_${name}_RUNS_IN STREQUAL "own")
    set(run_dir "$<TARGET_FILE_DIR:${name}>")
  endif()
  set(DEMOS_PROGRAM_${name}_RUN_DIR "${run_dir}")
  set(kind ${DEMOS_PROGRAM_${name}_KIND})
  set(cycle ${DEMOS_PROGRAM_${name}_CYCLE})
  set(speed_goal ${DEMOS_PROGRAM_${name}_SPEED_GOAL})
  set(description "${DEMOS_PROGRAM_${name}_DESCRIPTION}")
  string(REPLACE "\\" "\\\\" c_description "${description}")
  string(REPLACE "\"" "\\\"" c_description "${c_description}")
  string(APPEND table_rows
    "    {\"${name}\", ProgramKind::${kind}, \"$<TARGET_FILE:${name}>\", \"${run_dir}\", "
    "\"${cycle}\", \"${c_description}\"},\n")
  string(APPEND tsv_lines "${name}\t${kind}\t$<TARGET_FILE:${name}>\t${run_dir}\t${cycle}\t"
                          "${speed_goal}\t${description}\n")
endforeach()

file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/program_table/program_table.h CONTENT
"// Made by cmake/program_table.cmake from the program table of CMakeLists.txt.
#pragma once

#include \"program.h\"

inline constexpr Program PROGRAM_TABLE[] = {
${table_rows}};
")
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/programs.tsv CONTENT "${tsv_lines}")

function(demos_runs_programs target)
  add_dependencies(${target} ${DEMOS_PROGRAMS})
endfunction()
