# Reads DEMOS_PROGRAM_TABLE, one row per program: name, kind (console or window), where it runs
# (any: any folder; own: its build folder, which holds the files it opens) and its cycle of
# presents ('p') and waits for an answer ('w', a key or one character). Included once every
# program's target exists. It sets, for CMake code that follows:
#   DEMOS_PROGRAMS                        the names, in table order
#   DEMOS_PROGRAM_<name>_KIND, _RUN_DIR, _CYCLE
#                                         _RUN_DIR is "" for any folder, else a generator
#                                         expression for the binary's folder
# and writes, for the tests, the benchmark and the scripts:
#   <build>/program_table/program_table.h  PROGRAM_TABLE, rows of Program (tests/support)
#   <build>/programs.tsv                   name, kind, binary, run folder ("" for any), cycle,
#                                          tab-separated, one line per program
#   demos_runs_programs(target)           makes target wait for every program of the table to be
#                                         built, for a test that runs them
set(DEMOS_PROGRAMS "")
set(table_rows "")
set(tsv_lines "")
foreach(row IN LISTS DEMOS_PROGRAM_TABLE)
  string(REGEX REPLACE "[ \t]+" ";" fields "${row}")
  list(LENGTH fields field_count)
  if(NOT field_count EQUAL 4)
    message(FATAL_ERROR "program table: '${row}' is not: name kind any|own cycle")
  endif()
  list(GET fields 0 name)
  list(GET fields 1 kind)
  list(GET fields 2 runs_in)
  list(GET fields 3 cycle)
  if(NOT TARGET ${name} OR NOT kind MATCHES "^(console|window)$" OR
     NOT runs_in MATCHES "^(any|own)$" OR NOT cycle MATCHES "^[pw]+$")
    message(FATAL_ERROR "program table: bad row '${row}'")
  endif()
  set(run_dir "")
  if(runs_in STREQUAL "own")
    set(run_dir "$<TARGET_FILE_DIR:${name}>")
  endif()
  list(APPEND DEMOS_PROGRAMS ${name})
  set(DEMOS_PROGRAM_${name}_KIND ${kind})
  set(DEMOS_PROGRAM_${name}_RUN_DIR "${run_dir}")
  set(DEMOS_PROGRAM_${name}_CYCLE ${cycle})
  string(APPEND table_rows
    "    {\"${name}\", ProgramKind::${kind}, \"$<TARGET_FILE:${name}>\", \"${run_dir}\", "
    "\"${cycle}\"},\n")
  string(APPEND tsv_lines "${name}\t${kind}\t$<TARGET_FILE:${name}>\t${run_dir}\t${cycle}\n")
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
