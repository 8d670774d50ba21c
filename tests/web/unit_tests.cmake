# SPDX-License-Identifier: MIT
# The unit tests of every layer compiled to WebAssembly, each binary a script
# that Node runs; tests/web/unit_counts.sh compares their counts with the
# native binaries'. GoogleTest is built from the sources Debian ships.
set(TITRALON_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(${TITRALON_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

add_library(titralon_test_support STATIC ${support_sources} ${CMAKE_CURRENT_SOURCE_DIR}/web/usual_umask.cpp)
target_link_libraries(titralon_test_support PUBLIC titralon_all_layers gtest)
target_include_directories(titralon_test_support PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})

foreach(layer IN LISTS TITRALON_TEST_LAYERS)
  set(sources ${${layer}_test_sources})
  if(sources AND TARGET titralon_${layer})
    add_executable(${layer}_tests ${sources})
    target_link_libraries(${layer}_tests PRIVATE titralon_test_support gtest_main)
    target_compile_options(${layer}_tests PRIVATE -include ${CMAKE_CURRENT_SOURCE_DIR}/web/wasm_test_compat.h)
    # The umask is set by a static constructor that nothing refers to.
    target_link_options(${layer}_tests PRIVATE -sALLOW_MEMORY_GROWTH=1 -sEXIT_RUNTIME=1
      -sNODEJS_CATCH_EXIT=0 -sENVIRONMENT=node -Wl,--whole-archive
      $<TARGET_FILE:titralon_test_support> -Wl,--no-whole-archive)
  endif()
endforeach()

# The runtime has no way to start a process: the command shell's posix_spawnp
# is left for the runtime to report if it is called, which these tests never do.
if(TARGET terminals_tests)
  target_link_options(terminals_tests PRIVATE -sERROR_ON_UNDEFINED_SYMBOLS=0)
endif()
