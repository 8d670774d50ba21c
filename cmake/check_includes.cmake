# SPDX-License-Identifier: MIT
# The include check: reads every #include of a source tree against the table
# of layers, and fails naming the file, the line and the rule each bad one
# breaks.
#
#   cmake [-DSOURCE_DIR=src] [-DTABLE=src/layers.cmake] -P cmake/check_includes.cmake
#
# The files: headers (.h, .hpp), the files headers include for their
# templates and inline functions (.ipp, .inl, .tpp: read as headers), and
# sources (.cpp, .cc, .inc).
#
# The rules:
#   - an include names its header literally, never through a macro, which
#     the check could not follow;
#   - an include names the layer it comes from ("shell/grid.h"), never a path
#     that climbs with ".." and never a bare name looked up beside the file;
#   - the layer is the including folder itself or one the table lets it use,
#     and a header includes only the layers its folder hands on (PUBLIC);
#   - the curses headers appear only in the curses terminal;
#   - every folder of the tree has its line in the table.
# Checking the tree the table belongs to, it also finds entries of the table
# that no include needs, so that no folder links more than it uses.
cmake_minimum_required(VERSION 3.20)

if(NOT DEFINED SOURCE_DIR)
  set(SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/../src)
endif()
get_filename_component(SOURCE_DIR "${SOURCE_DIR}" ABSOLUTE)
if(NOT DEFINED TABLE)
  set(TABLE ${SOURCE_DIR}/layers.cmake)
endif()
get_filename_component(TABLE "${TABLE}" ABSOLUTE)
include(${TABLE})
get_filename_component(tree_name "${SOURCE_DIR}" NAME)
get_filename_component(table_dir "${TABLE}" DIRECTORY)
get_filename_component(table_dir_name "${table_dir}" NAME)
get_filename_component(table_file_name "${TABLE}" NAME)
set(table_name "${table_dir_name}/${table_file_name}")

set_property(GLOBAL PROPERTY problems "")
function(report where text)
  message("${where}: ${text}")
  set_property(GLOBAL APPEND PROPERTY problems "${where}")
endfunction()

function(describe_uses folder out)
  set(uses ${TITRALON_USES_PUBLIC_${folder}} ${TITRALON_USES_PRIVATE_${folder}})
  if(uses)
    list(JOIN uses ", " text)
  else()
    set(text "nothing but itself")
  endif()
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The table itself: each layer uses only layers listed before it, so that the
# layers stand on each other without a cycle.
set(earlier "")
foreach(layer IN LISTS TITRALON_LAYERS)
  foreach(use IN LISTS TITRALON_USES_PUBLIC_${layer} TITRALON_USES_PRIVATE_${layer})
    if(NOT use IN_LIST earlier)
      report("${table_name}" "${layer} uses ${use}, which is not a layer listed before it")
    endif()
  endforeach()
  list(APPEND earlier ${layer})
endforeach()

set(curses_header_pattern
    "^(n?curses(w)?/.*|n?cursesw?\\.h|term\\.h|termcap\\.h|unctrl\\.h|panel\\.h|menu\\.h|form\\.h)$")

# One include of `file` (relative to the tree) at `line`: `delimiter` is < or ".
function(check_include file line delimiter name)
  string(REGEX MATCH "^[^/]+" folder "${file}")
  set(where "${tree_name}/${file}:${line}")
  if(delimiter STREQUAL "<")
    set(written "<${name}>")
  else()
    set(written "\"${name}\"")
  endif()
  if(file MATCHES "\\.(h|hpp|ipp|inl|tpp)$")
    set(kind header)
  else()
    set(kind source)
  endif()

  if(name MATCHES "(^|/)\\.\\.(/|$)")
    report("${where}" "#include ${written} climbs out of its folder with \"..\": name the header by its layer, as \"<layer>/<file>\"")
    return()
  endif()
  set(layer "")
  if(name MATCHES "/")
    string(REGEX MATCH "^[^/]+" layer "${name}")
  endif()
  if(layer AND layer IN_LIST TITRALON_LAYERS)
    set_property(GLOBAL PROPERTY used_${folder}_${layer}_${kind} TRUE)
    if(layer STREQUAL folder OR layer IN_LIST TITRALON_USES_PUBLIC_${folder})
      return()
    endif()
    if(layer IN_LIST TITRALON_USES_PRIVATE_${folder})
      if(kind STREQUAL header)
        report("${where}" "#include ${written}: a header of ${folder} hands ${layer} on to whoever includes it, but ${folder} uses ${layer} PRIVATE (${table_name})")
      endif()
      return()
    endif()
    describe_uses(${folder} allowed)
    report("${where}" "#include ${written}: ${folder} may not use ${layer} (${folder} may use: ${allowed}; ${table_name})")
    return()
  endif()
  if(delimiter STREQUAL "\"")
    report("${where}" "#include ${written} names no layer: a quoted include is \"<layer>/<file>\", with the layer's folder")
    return()
  endif()
  if(name MATCHES "${curses_header_pattern}" AND NOT file IN_LIST TITRALON_CURSES_FILES)
    list(JOIN TITRALON_CURSES_FILES ", " curses_files)
    report("${where}" "#include ${written}: a curses header outside the curses terminal (${curses_files})")
  endif()
endfunction()

# Every folder of the tree is a layer of the table.
file(GLOB entries LIST_DIRECTORIES true RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*")
set(folders "")
foreach(entry IN LISTS entries)
  if(IS_DIRECTORY "${SOURCE_DIR}/${entry}")
    if(entry IN_LIST TITRALON_LAYERS)
      list(APPEND folders ${entry})
    else()
      report("${tree_name}/${entry}/" "a folder the table of layers (${table_name}) does not list")
    endif()
  endif()
endforeach()
list(SORT folders)

set(file_count 0)
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}"
       "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.hpp" "${SOURCE_DIR}/${folder}/*.ipp"
       "${SOURCE_DIR}/${folder}/*.inl" "${SOURCE_DIR}/${folder}/*.tpp" "${SOURCE_DIR}/${folder}/*.cpp"
       "${SOURCE_DIR}/${folder}/*.cc" "${SOURCE_DIR}/${folder}/*.inc")
  list(SORT files)
  foreach(file IN LISTS files)
    math(EXPR file_count "${file_count} + 1")
    file(READ "${SOURCE_DIR}/${file}" content)
    # One list element per line: the characters a CMake list treats
    # specially are blanked first (no include line needs them).
    string(REGEX REPLACE "[][\\;\r]" " " content "${content}")
    string(REPLACE "\n" ";" lines "${content}")
    set(number 0)
    foreach(text IN LISTS lines)
      math(EXPR number "${number} + 1")
      if(text MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]*)[>\"]")
        check_include("${file}" ${number} "${CMAKE_MATCH_1}" "${CMAKE_MATCH_2}")
      elseif(text MATCHES "^[ \t]*#[ \t]*include[ \t]+([^ \t<\"][^ \t]*)")
        report("${tree_name}/${file}:${number}" "#include ${CMAKE_MATCH_1} names its header through a macro, which the check cannot follow: write the name, as \"<layer>/<file>\"")
      endif()
    endforeach()
  endforeach()
endforeach()

# The table asks for no more than the includes use: a PUBLIC layer is one a
# header includes, a PRIVATE one at least a source includes.
if(table_dir STREQUAL SOURCE_DIR)
  foreach(folder IN LISTS folders)
    foreach(layer IN LISTS TITRALON_USES_PUBLIC_${folder})
      get_property(in_header GLOBAL PROPERTY used_${folder}_${layer}_header)
      get_property(in_source GLOBAL PROPERTY used_${folder}_${layer}_source)
      if(NOT in_header AND in_source)
        report("${table_name}" "${folder} uses ${layer} PUBLIC, but no header of ${folder} includes it: make it PRIVATE")
      elseif(NOT in_header)
        report("${table_name}" "${folder} uses ${layer}, but nothing in ${folder} includes it")
      endif()
    endforeach()
    foreach(layer IN LISTS TITRALON_USES_PRIVATE_${folder})
      get_property(in_source GLOBAL PROPERTY used_${folder}_${layer}_source)
      if(NOT in_source)
        report("${table_name}" "${folder} uses ${layer}, but nothing in ${folder} includes it")
      endif()
    endforeach()
  endforeach()
endif()

get_property(problems GLOBAL PROPERTY problems)
list(LENGTH problems problem_count)
if(problem_count GREATER 0)
  message(FATAL_ERROR "${problem_count} broken layering rules in ${tree_name}/ (the layers: ${table_name})")
endif()
message(STATUS "includes: ${file_count} files of ${tree_name}/ keep to the layers of ${table_name}")
