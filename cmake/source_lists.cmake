# SPDX-License-Identifier: MIT
# Source lists are written out, file by file, in the CMakeLists.txt of their
# folder. Both ways a list can drift stop the configuration: a listed file
# that does not exist, and a file on disk that no list names (and so would
# silently not be built, or a test silently not run).

# titralon_sources(<var> <folder> <file>...): <var> is set to the files as
# <folder>/<file>, after checking that each exists; they count as listed for
# titralon_require_listed.
function(titralon_sources var folder)
  get_filename_component(dir "${folder}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  set(paths "")
  foreach(file IN LISTS ARGN)
    if(NOT EXISTS "${dir}/${file}")
      file(RELATIVE_PATH shown "${PROJECT_SOURCE_DIR}" "${dir}/${file}")
      file(RELATIVE_PATH list_file "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_LIST_FILE}")
      message(FATAL_ERROR "${shown} is listed in ${list_file}, but there is no such file")
    endif()
    list(APPEND paths "${dir}/${file}")
  endforeach()
  set_property(GLOBAL APPEND PROPERTY TITRALON_LISTED_${dir} ${ARGN})
  set(${var} ${paths} PARENT_SCOPE)
endfunction()

# titralon_require_listed(<folder> <pattern>...): every file of <folder> that
# matches a pattern was listed by titralon_sources.
function(titralon_require_listed folder)
  get_filename_component(dir "${folder}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  get_property(listed GLOBAL PROPERTY TITRALON_LISTED_${dir})
  set(patterns ${ARGN})
  list(TRANSFORM patterns PREPEND "${dir}/")
  file(GLOB present RELATIVE "${dir}" ${patterns})
  set(unlisted "")
  foreach(file IN LISTS present)
    if(NOT file IN_LIST listed)
      file(RELATIVE_PATH shown "${PROJECT_SOURCE_DIR}" "${dir}/${file}")
      list(APPEND unlisted "${shown}")
    endif()
  endforeach()
  if(unlisted)
    list(JOIN unlisted ", " text)
    file(RELATIVE_PATH list_file "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_LIST_FILE}")
    message(FATAL_ERROR "${text}: in no source list; name it in ${list_file}")
  endif()
endfunction()
