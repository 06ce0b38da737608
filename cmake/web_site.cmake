# Assembles the web suite in SITE_DIR: copies FILES (the page, the pictures, the programs), each
# program's programs/<name>/about.md (under PROGRAMS_DIR) as about/<name>.md and its page.json,
# if it has one, as pages/<name>.json, and writes programs.json, the list the page shows: for
# each program of TABLE (programs.tsv, the program table the build writes) its name, kind, cycle,
# description, about file and page file and, from PICTURES (docs/pictures.tsv), those of its
# pictures with their texts. The page's size, SCREEN_WIDTH and SCREEN_HEIGHT of PAGE_SIZE_HEADER
# (lib/raster/include/raster/page_size.h), goes into page_size.json for the page's scripts and
# page_size.css (--page-width, --page-height, --page-aspect) for its style. Each of CATALOGS, the
# catalogs of nt-explore's texts (po/<language>.po), becomes locale/<language>.json, written by
# PYTHON running CATALOG_JSON (cmake/catalog_json.py). Last, the service worker
# (service_worker.js) is given the list of the site's files and a hash of them all, its cache's
# name: a site built from other files has another cache, which replaces the old one. Then each
# text and WebAssembly file is given compressed copies beside it, FILE.gz (gzip) and, where
# Debian's brotli is installed, FILE.br, which scripts/serve_site.py sends to a browser that takes
# them; they are extra files, which the service worker neither lists nor fetches, and a static
# server that knows nothing of them serves the site as before. Run as cmake -P by the web build.
# The table's empty fields (a run folder of "" for any) count as list elements.
cmake_policy(SET CMP0007 NEW)
foreach(variable SITE_DIR TABLE PICTURES FILES PROGRAMS_DIR PAGE_SIZE_HEADER CATALOGS PYTHON
                 CATALOG_JSON)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "web_site.cmake needs ${variable}")
  endif()
endforeach()

file(MAKE_DIRECTORY ${SITE_DIR}/pictures ${SITE_DIR}/about ${SITE_DIR}/pages)
foreach(path IN LISTS FILES)
  if(path MATCHES "\\.png$")
    file(COPY ${path} DESTINATION ${SITE_DIR}/pictures)
  else()
    file(COPY ${path} DESTINATION ${SITE_DIR})
  endif()
endforeach()

# Writes text into path unless path holds it already, so that an unchanged file keeps its time.
function(write_if_changed path text)
  file(WRITE ${path}.new "${text}")
  file(COPY_FILE ${path}.new ${path} ONLY_IF_DIFFERENT)
  file(REMOVE ${path}.new)
endfunction()

file(READ ${PAGE_SIZE_HEADER} page_size_header)
foreach(side WIDTH HEIGHT)
  if(NOT page_size_header MATCHES "SCREEN_${side} = ([0-9]+);")
    message(FATAL_ERROR "${PAGE_SIZE_HEADER} defines no SCREEN_${side}")
  endif()
  set(page_${side} ${CMAKE_MATCH_1})
endforeach()
write_if_changed(${SITE_DIR}/page_size.json
                 "{\"width\": ${page_WIDTH}, \"height\": ${page_HEIGHT}}\n")
string(CONCAT page_size_css
  "/* The programs' page size (raster/page_size.h), written by the web build. */\n"
  ":root {\n  --page-width: ${page_WIDTH}px;\n  --page-height: ${page_HEIGHT}px;\n"
  "  --page-aspect: ${page_WIDTH} / ${page_HEIGHT};\n}\n")
write_if_changed(${SITE_DIR}/page_size.css "${page_size_css}")

function(json_string text out)
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  set(${out} "\"${text}\"" PARENT_SCOPE)
endfunction()

file(STRINGS ${PICTURES} picture_lines ENCODING UTF-8 REGEX "^[^#]")
file(STRINGS ${TABLE} table_lines ENCODING UTF-8)
set(json "[")
set(separator "")
foreach(table_line IN LISTS table_lines)
  # name, kind, binary, run folder, cycle, speed goal, description
  string(REPLACE "\t" ";" fields "${table_line}")
  list(GET fields 0 name)
  list(GET fields 1 kind)
  list(GET fields 4 cycle)
  list(GET fields 6 line)
  file(COPY_FILE ${PROGRAMS_DIR}/${name}/about.md ${SITE_DIR}/about/${name}.md ONLY_IF_DIFFERENT)
  set(page "null")
  if(EXISTS ${PROGRAMS_DIR}/${name}/page.json)
    file(COPY_FILE ${PROGRAMS_DIR}/${name}/page.json ${SITE_DIR}/pages/${name}.json
         ONLY_IF_DIFFERENT)
    set(page "\"pages/${name}.json\"")
  endif()
  set(pictures "")
  set(picture_separator "")
  foreach(picture_line IN LISTS picture_lines)
    # file, program, page, text
    string(REPLACE "\t" ";" picture "${picture_line}")
    list(GET picture 1 program)
    if(program STREQUAL name)
      list(GET picture 0 file)
      list(GET picture 3 text)
      json_string("${text}" alt)
      string(APPEND pictures "${picture_separator}{\"file\": \"pictures/${file}\", \"alt\": ${alt}}")
      set(picture_separator ", ")
    endif()
  endforeach()
  json_string("${line}" line)
  string(APPEND json "${separator}\n  {\"name\": \"${name}\", \"kind\": \"${kind}\", \"cycle\": \"${cycle}\", "
         "\"about\": \"about/${name}.md\", \"page\": ${page}, \"line\": ${line}, "
         "\"pictures\": [${pictures}]}")
  set(separator ",")
endforeach()
string(APPEND json "\n]\n")
write_if_changed(${SITE_DIR}/programs.json "${json}")

# nt-explore's catalogs (po/<language>.po), for the page's texts in the same languages:
# locale/<language>.json, each English text with its translation.
file(MAKE_DIRECTORY ${SITE_DIR}/locale)
foreach(catalog IN LISTS CATALOGS)
  cmake_path(GET catalog STEM language)
  execute_process(COMMAND ${PYTHON} ${CATALOG_JSON} ${catalog} ${SITE_DIR}/locale/${language}.json.new
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${catalog} could not be written as JSON for the page")
  endif()
  file(COPY_FILE ${SITE_DIR}/locale/${language}.json.new ${SITE_DIR}/locale/${language}.json
       ONLY_IF_DIFFERENT)
  file(REMOVE ${SITE_DIR}/locale/${language}.json.new)
endforeach()

# The suffixes of the compressed copies, and of the files that have them.
set(compressed_suffixes "\\.(gz|br)$")
set(compressible_suffixes "\\.(html|js|mjs|css|json|md|wasm|svg|txt)$")

# The service worker: every file of the site but itself and the compressed copies, and their hash.
file(GLOB_RECURSE site_files LIST_DIRECTORIES false RELATIVE ${SITE_DIR} ${SITE_DIR}/*)
list(FILTER site_files EXCLUDE REGEX "${compressed_suffixes}")
list(REMOVE_ITEM site_files service_worker.js)
list(SORT site_files)
set(hashes "")
set(listed "")
foreach(site_file IN LISTS site_files)
  file(SHA256 ${SITE_DIR}/${site_file} hash)
  string(APPEND hashes "${site_file} ${hash}\n")
  string(APPEND listed "  \"${site_file}\",\n")
endforeach()
string(SHA256 build_hash "${hashes}")
string(SUBSTRING "${build_hash}" 0 16 build_hash)
file(READ ${SITE_DIR}/service_worker.js worker)
string(REPLACE "\"@SITE_FILES@\"" "\n${listed}" worker "${worker}")
string(REPLACE "@BUILD_HASH@" "${build_hash}" worker "${worker}")
file(WRITE ${SITE_DIR}/service_worker.js "${worker}")

# The compressed copies, made the same from the same file (gzip -n records no name and no time;
# brotli records neither), so that a rebuilt site is the same site. A copy is made again only
# when what it holds differs from its file, and a copy whose file is gone is removed.
find_program(GZIP gzip REQUIRED)
find_program(BROTLI brotli)
file(GLOB_RECURSE copies LIST_DIRECTORIES false ${SITE_DIR}/*.gz ${SITE_DIR}/*.br)
foreach(copy IN LISTS copies)
  string(REGEX REPLACE "${compressed_suffixes}" "" original "${copy}")
  if(NOT EXISTS ${original} OR (copy MATCHES "\\.br$" AND NOT BROTLI))
    file(REMOVE ${copy})
  endif()
endforeach()
# Writes original's copy original<suffix> with tool (gzip or brotli, which take the same -c and
# -d) and the options after it, unless the copy there decodes to original's bytes already.
function(compressed_copy original suffix tool)
  set(copy ${original}${suffix})
  if(EXISTS ${copy})
    execute_process(COMMAND ${tool} -d -c ${copy} OUTPUT_FILE ${copy}.held RESULT_VARIABLE status)
    if(status EQUAL 0)
      file(SHA256 ${copy}.held held_hash)
      file(SHA256 ${original} original_hash)
    endif()
    file(REMOVE ${copy}.held)
    if(status EQUAL 0 AND held_hash STREQUAL original_hash)
      return()
    endif()
  endif()
  execute_process(COMMAND ${tool} ${ARGN} -c ${original} OUTPUT_FILE ${copy}.new
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    file(REMOVE ${copy}.new)
    message(FATAL_ERROR "${tool} could not compress ${original}")
  endif()
  file(RENAME ${copy}.new ${copy})
endfunction()

list(APPEND site_files service_worker.js)
list(FILTER site_files INCLUDE REGEX "${compressible_suffixes}")
foreach(site_file IN LISTS site_files)
  compressed_copy(${SITE_DIR}/${site_file} .gz ${GZIP} -9 -n)
  if(BROTLI)
    compressed_copy(${SITE_DIR}/${site_file} .br ${BROTLI} -q 11)
  endif()
endforeach()
