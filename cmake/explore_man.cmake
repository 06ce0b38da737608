# Fills nt-explore's manual page from its --help, so that the page and the help say the same:
#   cmake -DEXPLORE=<nt-explore> -DTEMPLATE=<nt-explore.1.scd.in> -DOUT=<nt-explore.1.scd>
#         -P explore_man.cmake
# The help is a usage line and its second form, a paragraph, a blank line, then for each program
# a line "nt-explore PROGRAM NUMBERS" and its text, indented by two blanks. In the template
#   @SUMMARY@   becomes the paragraph's first sentence, without its capital and full stop
#   @USAGE@     the paragraph
#   @PROGRAMS@  each program's line in bold and underline, with its text indented beneath
# A help of another shape stops the page being made, rather than making a wrong one.
foreach(variable IN ITEMS EXPLORE TEMPLATE OUT)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "explore_man.cmake needs -D${variable}=...")
  endif()
endforeach()

# The page is English, as the help is in the C locale, whatever language the builder reads.
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=LANGUAGE LC_ALL=C ${EXPLORE} --help
                OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${EXPLORE} --help ended with ${status}")
endif()

# Text for scdoc: its escapes, and its marks (star, underscore) taken literally.
function(scdoc_text text variable)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "*" "\\*" text "${text}")
  string(REPLACE "_" "\\_" text "${text}")
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()

if(NOT help MATCHES "^usage: nt-explore [^\n]+\n +nt-explore [^\n]+\n([^\n]+(\n[^\n]+)*)\n\n")
  message(FATAL_ERROR "nt-explore --help does not start with its usage lines and a paragraph")
endif()
string(REPLACE "\n" " " paragraph "${CMAKE_MATCH_1}")
string(LENGTH "${CMAKE_MATCH_0}" start)
string(SUBSTRING "${help}" ${start} -1 rest)
if(NOT paragraph MATCHES "^([A-Z])([^.]*)\\.")
  message(FATAL_ERROR "nt-explore --help's paragraph does not start with a sentence")
endif()
string(TOLOWER "${CMAKE_MATCH_1}" first)
scdoc_text("${first}${CMAKE_MATCH_2}" SUMMARY)
scdoc_text("${paragraph}" USAGE)

# One block per program: a line at the margin, then its indented lines.
set(PROGRAMS "")
set(count 0)
string(REPLACE ";" "<semicolon>" rest "${rest}")
string(REPLACE "\n" ";" lines "${rest}")
foreach(line IN LISTS lines)
  string(REPLACE "<semicolon>" ";" line "${line}")
  if(line STREQUAL "")
    continue()
  elseif(line MATCHES "^nt-explore ([a-z0-9_]+)( (.*))?$")
    scdoc_text("${CMAKE_MATCH_1}" program)
    scdoc_text("${CMAKE_MATCH_3}" numbers)
    if(count GREATER 0)
      string(APPEND PROGRAMS "\n\n")
    endif()
    string(APPEND PROGRAMS "*nt-explore ${program}*")
    if(NOT numbers STREQUAL "")
      string(APPEND PROGRAMS " _${numbers}_")
    endif()
    string(APPEND PROGRAMS "\n\t")
    set(block_started OFF)
    math(EXPR count "${count} + 1")
  elseif(count GREATER 0 AND line MATCHES "^  +(.*)$")
    scdoc_text("${CMAKE_MATCH_1}" text)
    if(block_started)
      string(APPEND PROGRAMS " ")
    endif()
    string(APPEND PROGRAMS "${text}")
    set(block_started ON)
  else()
    message(FATAL_ERROR "nt-explore --help: a line that belongs to no program: '${line}'")
  endif()
endforeach()
if(count EQUAL 0)
  message(FATAL_ERROR "nt-explore --help lists no program")
endif()

configure_file(${TEMPLATE} ${OUT} @ONLY)
