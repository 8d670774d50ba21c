# SPDX-License-Identifier: MIT
# The warnings, set on each of our own targets (PRIVATE), never globally, so
# that they reach no code of others built beside ours.
#
# TITRALON_WERROR (CI sets it) makes every warning an error.
#
# clang also checks conversions that may change a value (-Wconversion,
# -Wsign-conversion) in the program and its fuzz targets: numbers are
# defined to the bit, so each narrowing of a double to a float and each
# change of signedness is written out. The tests and benchmarks leave these
# two out: there the values are literals and counts that GoogleTest's macros
# compare, and the casts would only hide what a test means. gcc leaves them
# out everywhere, as its -Wconversion also warns on arithmetic with small
# integers that C++ promotes.
option(TITRALON_WERROR "Treat every compiler warning as an error" OFF)

set(TITRALON_WARNINGS -Wall -Wextra -Wpedantic -Wshadow)
# GCC 12 warns of an overlapping memcpy in `"c" + std::to_string(i)`, a false
# alarm from its inlining of std::string (GCC bug 105329): off for GCC 12.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND TITRALON_WARNINGS -Wno-restrict)
endif()
if(TITRALON_WERROR)
  list(APPEND TITRALON_WARNINGS -Werror)
endif()

# titralon_warnings(<target>... [CONVERSIONS | TESTS])
#   CONVERSIONS  the program's code: clang's conversion warnings too
#   TESTS        GoogleTest's code: its EXPECT macros are an if-else built to
#                stand safely after an unbraced if, which GCC's
#                -Wdangling-else cannot see, so that warning is off there
function(titralon_warnings)
  cmake_parse_arguments(PARSE_ARGV 0 WARN "CONVERSIONS;TESTS" "" "")
  set(flags ${TITRALON_WARNINGS})
  if(WARN_CONVERSIONS AND CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    list(APPEND flags -Wconversion -Wsign-conversion)
  endif()
  if(WARN_TESTS)
    list(APPEND flags -Wno-dangling-else)
  endif()
  foreach(target IN LISTS WARN_UNPARSED_ARGUMENTS)
    target_compile_options(${target} PRIVATE ${flags})
  endforeach()
endfunction()
