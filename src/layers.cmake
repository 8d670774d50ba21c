# SPDX-License-Identifier: MIT
# The layers of the program: which layers the code in each folder of src/ may
# include, written once. The build links each folder's library to exactly
# these layers (src/CMakeLists.txt), and the include check
# (cmake/check_includes.cmake, the test layers.includes) reads every #include
# of src/ against them.
#
#   titralon_layer_uses(<folder> [PUBLIC <layer>...] [PRIVATE <layer>...])
#
# PUBLIC: the folder's headers include the layer, so whoever uses the folder
# gets it too. PRIVATE: only the folder's sources include it. A folder may
# always include its own headers. Besides the layers, an include may name only
# system headers, and the curses headers only in the curses terminal.
#
# A new folder of src/ gets its line here; a new use of another layer starts
# with a line here, lowest layers first.

set(TITRALON_LAYERS "")
function(titralon_layer_uses folder)
  cmake_parse_arguments(PARSE_ARGV 1 USES "" "" "PUBLIC;PRIVATE")
  if(USES_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "titralon_layer_uses(${folder}): PUBLIC or PRIVATE before ${USES_UNPARSED_ARGUMENTS}")
  endif()
  set(TITRALON_LAYERS ${TITRALON_LAYERS} ${folder} PARENT_SCOPE)
  set(TITRALON_USES_PUBLIC_${folder} ${USES_PUBLIC} PARENT_SCOPE)
  set(TITRALON_USES_PRIVATE_${folder} ${USES_PRIVATE} PARENT_SCOPE)
endfunction()

# The console: grid, ConsoleScreen, number formats, conditions, checked
# arithmetic, text files.
titralon_layer_uses(shell)
# The terminals behind the console (scripted, stream, curses), colour mapping,
# the command shell.
titralon_layer_uses(terminals   PUBLIC shell)
# The thermochemistry equilibrium and kinetics share: the kelvin offset, the
# gas constant, kcal conversions, the free energy.
titralon_layer_uses(chemistry   PRIVATE shell)
# The measured points kinetics and math share: the point set, its dialogue
# and files, the least-squares fit and the rough plot.
titralon_layer_uses(points      PUBLIC shell)
# The areas of calculators.
titralon_layer_uses(units       PRIVATE shell)
titralon_layer_uses(kinetics    PUBLIC points PRIVATE shell chemistry)
titralon_layer_uses(math        PUBLIC shell points)
titralon_layer_uses(equilibrium PRIVATE shell chemistry math)
titralon_layer_uses(formula     PUBLIC shell)
titralon_layer_uses(compounds   PUBLIC shell)
# The command line: one-shot and batch calculations on the areas' pure
# functions (not in the browser build).
titralon_layer_uses(cli         PUBLIC shell PRIVATE points units formula compounds)
# main(), the menu's dispatch table, the program loop: the one place that
# knows every area and picks the terminal.
titralon_layer_uses(app         PRIVATE shell terminals units equilibrium kinetics math formula
                                        compounds cli)
# The browser page: its terminal and its main().
titralon_layer_uses(web         PUBLIC shell PRIVATE terminals app compounds)

# The only files that may include the curses headers.
set(TITRALON_CURSES_FILES terminals/curses_terminal.cpp terminals/curses_terminal.h)
