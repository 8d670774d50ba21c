# SPDX-License-Identifier: MIT
# Toolchain for the browser build: the system's emscripten (Debian's package
# puts it in /usr/share/emscripten; EMSCRIPTEN_ROOT names another one).
if(DEFINED ENV{EMSCRIPTEN_ROOT})
  set(TITRALON_EMSCRIPTEN_ROOT $ENV{EMSCRIPTEN_ROOT})
else()
  set(TITRALON_EMSCRIPTEN_ROOT /usr/share/emscripten)
endif()
include(${TITRALON_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)
