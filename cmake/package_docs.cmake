# SPDX-License-Identifier: MIT
# The documents that the package and `make install` carry beside the program,
# made from the sources when CMake configures (and again whenever one of the
# sources changes), into <build>/doc:
#
#   copyright      Debian's machine-readable copyright file, from LICENSE
#   changelog.gz   Debian's changelog, from CHANGELOG.md, gzipped
#   titralon.1.gz  the man page, gzipped
#
# TITRALON_MAINTAINER names who signs the changelog's entries.
set(TITRALON_DOC_DIR ${CMAKE_BINARY_DIR}/doc)
file(MAKE_DIRECTORY ${TITRALON_DOC_DIR}/new)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${PROJECT_SOURCE_DIR}/man/titralon.1)
find_program(TITRALON_GZIP gzip REQUIRED)

# The lines of a text file, empty ones kept, as a list. The characters a
# list treats specially travel as stand-ins; titralon_restore gives them back.
function(titralon_read_lines file out)
  file(READ ${file} text)
  string(REPLACE "\r" "" text "${text}")
  string(REPLACE "\\" "@backslash@" text "${text}")
  string(REPLACE ";" "@semicolon@" text "${text}")
  string(REPLACE "[" "@open@" text "${text}")
  string(REPLACE "]" "@close@" text "${text}")
  string(REGEX REPLACE "\n$" "" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()
function(titralon_restore var)
  set(text "${${var}}")
  string(REPLACE "@semicolon@" ";" text "${text}")
  string(REPLACE "@open@" "[" text "${text}")
  string(REPLACE "@close@" "]" text "${text}")
  string(REPLACE "@backslash@" "\\" text "${text}")
  set(${var} "${text}" PARENT_SCOPE)
endfunction()

# Writes `content` to `file` only when it differs, so that an unchanged
# document keeps its time stamp.
function(titralon_write_doc file content)
  file(WRITE ${TITRALON_DOC_DIR}/new/${file} "${content}")
  configure_file(${TITRALON_DOC_DIR}/new/${file} ${TITRALON_DOC_DIR}/${file} COPYONLY)
endfunction()

# gzip -9n: the smallest file, without the name and time stamp that would make
# two builds of the same text differ.
function(titralon_gzip_doc source name)
  execute_process(COMMAND ${TITRALON_GZIP} -9n -c ${source}
    OUTPUT_FILE ${TITRALON_DOC_DIR}/new/${name} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "gzip ${source}: ${status}")
  endif()
  configure_file(${TITRALON_DOC_DIR}/new/${name} ${TITRALON_DOC_DIR}/${name} COPYONLY)
endfunction()

# copyright: LICENSE's copyright line and its text, as the one paragraph of
# files and the licence's own paragraph. Debian calls the MIT licence Expat.
titralon_read_lines(${PROJECT_SOURCE_DIR}/LICENSE license_lines)
list(GET license_lines 0 license_title)
if(NOT license_title STREQUAL "MIT License")
  message(FATAL_ERROR "LICENSE: the first line is \"${license_title}\", not \"MIT License\"")
endif()
set(license_holder "")
set(license_text "")
foreach(line IN LISTS license_lines)
  if(NOT license_holder)
    if(line MATCHES "^Copyright \\(c\\) (.+)$")
      set(license_holder "${CMAKE_MATCH_1}")
    endif()
  elseif(line STREQUAL "")
    if(license_text)
      string(APPEND license_text " .\n")
    endif()
  else()
    string(APPEND license_text " ${line}\n")
  endif()
endforeach()
if(NOT license_holder OR NOT license_text)
  message(FATAL_ERROR "LICENSE: no \"Copyright (c) <years> <holder>\" line followed by the licence")
endif()
titralon_restore(license_holder)
titralon_restore(license_text)
titralon_write_doc(copyright "\
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: ${PROJECT_NAME}
Upstream-Contact: ${TITRALON_MAINTAINER}

Files: *
Copyright: ${license_holder}
License: Expat

License: Expat
${license_text}")

# The day of the week of a date, as Debian's changelog writes it (Sakamoto's
# method).
function(titralon_weekday year month day out)
  set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
  math(EXPR index "${month} - 1")
  list(GET offsets ${index} offset)
  if(month LESS 3)
    math(EXPR year "${year} - 1")
  endif()
  math(EXPR weekday "(${year} + ${year} / 4 - ${year} / 100 + ${year} / 400 + ${offset} + ${day}) % 7")
  set(names Sun Mon Tue Wed Thu Fri Sat)
  list(GET names ${weekday} name)
  set(${out} ${name} PARENT_SCOPE)
endfunction()

# changelog.gz: each release of CHANGELOG.md as an entry of Debian's form.
titralon_read_lines(${PROJECT_SOURCE_DIR}/CHANGELOG.md changelog_lines)
set(changelog "")
set(newest "")
set(in_release FALSE)
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
set(line_number 0)
foreach(line IN LISTS changelog_lines)
  math(EXPR line_number "${line_number} + 1")
  if(line MATCHES "^## ([^ ]+) \\(([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])\\)$")
    set(version ${CMAKE_MATCH_1})
    set(year ${CMAKE_MATCH_2})
    math(EXPR month "${CMAKE_MATCH_3}")
    math(EXPR day "${CMAKE_MATCH_4}")
    if(in_release)
      string(APPEND changelog "${trailer}\n")
    endif()
    if(NOT newest)
      set(newest ${version})
    endif()
    titralon_weekday(${year} ${month} ${day} weekday)
    math(EXPR month_index "${month} - 1")
    list(GET months ${month_index} month_name)
    set(trailer "\n -- ${TITRALON_MAINTAINER}  ${weekday}, ${CMAKE_MATCH_4} ${month_name} ${year} 00:00:00 +0000\n")
    string(APPEND changelog "${PROJECT_NAME} (${version}) unstable; urgency=medium\n\n")
    set(in_release TRUE)
  elseif(line MATCHES "^## ")
    message(FATAL_ERROR "CHANGELOG.md:${line_number}: a release heading is \"## <version> (<YYYY-MM-DD>)\"")
  elseif(in_release AND line MATCHES "^- (.+)$")
    string(APPEND changelog "  * ${CMAKE_MATCH_1}\n")
  elseif(in_release AND line MATCHES "^  +(.+)$")
    string(APPEND changelog "    ${CMAKE_MATCH_1}\n")
  elseif(in_release AND NOT line STREQUAL "")
    message(FATAL_ERROR "CHANGELOG.md:${line_number}: a release holds only \"- \" items and their indented lines")
  endif()
endforeach()
if(NOT in_release)
  message(FATAL_ERROR "CHANGELOG.md: no release heading \"## <version> (<YYYY-MM-DD>)\"")
endif()
string(APPEND changelog "${trailer}")
if(NOT newest STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "CHANGELOG.md: the newest release is ${newest}, but the build is version ${PROJECT_VERSION}")
endif()
titralon_restore(changelog)
titralon_write_doc(changelog "${changelog}")
titralon_gzip_doc(${TITRALON_DOC_DIR}/changelog changelog.gz)

titralon_gzip_doc(${PROJECT_SOURCE_DIR}/man/titralon.1 titralon.1.gz)
