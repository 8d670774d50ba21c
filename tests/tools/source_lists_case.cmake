# SPDX-License-Identifier: MIT
# One way a source list can drift, on a folder of its own in WORK, which must
# stop with its message: CASE=unlisted (a file on disk that no list names) or
# CASE=missing (a listed file that is not there); CASE=complete passes.
#
#   cmake -DCASE=... -DWORK=<empty folder> -DLISTS=cmake/source_lists.cmake -P this file
cmake_minimum_required(VERSION 3.20)
include(${LISTS})
set(PROJECT_SOURCE_DIR ${WORK})
set(CMAKE_CURRENT_SOURCE_DIR ${WORK})
file(REMOVE_RECURSE ${WORK}/area)
file(MAKE_DIRECTORY ${WORK}/area)
file(WRITE ${WORK}/area/one.cpp "")
file(WRITE ${WORK}/area/two.cpp "")
if(CASE STREQUAL "unlisted")
  titralon_sources(sources area one.cpp)
elseif(CASE STREQUAL "missing")
  titralon_sources(sources area one.cpp two.cpp three.cpp)
else()
  titralon_sources(sources area one.cpp two.cpp)
endif()
titralon_require_listed(area *.cpp)
message(STATUS "source lists: complete")
