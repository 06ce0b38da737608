# Runs PROGRAM with an empty standard input and writes HEADER, which defines the bytes it wrote
# to standard output as the array CONSOLE_TEXT.
#   cmake -DPROGRAM=... -DHEADER=... -P embed_output.cmake
execute_process(COMMAND ${PROGRAM} INPUT_FILE /dev/null
                OUTPUT_FILE ${HEADER}.bytes RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} exited with ${status}")
endif()
file(READ ${HEADER}.bytes hex HEX)
file(REMOVE ${HEADER}.bytes)
if(hex STREQUAL "")
  message(FATAL_ERROR "${PROGRAM} wrote nothing")
endif()
# Sixteen bytes to a line.
string(LENGTH "${hex}" hex_length)
set(bytes "")
foreach(line_start RANGE 0 ${hex_length} 32)
  string(SUBSTRING "${hex}" ${line_start} 32 line)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1, " line "${line}")
  string(STRIP "${line}" line)
  if(NOT line STREQUAL "")
    string(APPEND bytes "    ${line}\n")
  endif()
endforeach()
get_filename_component(program_name ${PROGRAM} NAME)
file(WRITE ${HEADER}.new
  "// Made by bench/embed_output.cmake: what ${program_name} writes to standard output.\n"
  "#pragma once\n\n"
  "inline constexpr unsigned char CONSOLE_TEXT[] = {\n${bytes}};\n")
file(COPY_FILE ${HEADER}.new ${HEADER} ONLY_IF_DIFFERENT)
file(REMOVE ${HEADER}.new)
