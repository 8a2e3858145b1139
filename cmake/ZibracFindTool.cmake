# SPDX-License-Identifier: GPL-3.0-or-later
# zibrac_find_tool(<Name> <command> [<other name of the command>...] [PATHS <folder>...])
# Finds a command-line tool the tests run, in the PATH and then in the folders given (for a
# helper outside the PATH), and sets <Name>_FOUND, with the tool's path in the cache as
# <Name>_EXECUTABLE. As for a package, CMAKE_DISABLE_FIND_PACKAGE_<Name> makes the
# tool unfindable, so that a machine without it can be tried on one that has it.
function(zibrac_find_tool name)
    if(CMAKE_DISABLE_FIND_PACKAGE_${name})
        set(${name}_FOUND FALSE PARENT_SCOPE)
        return()
    endif()
    cmake_parse_arguments(PARSE_ARGV 1 tool "" "" "PATHS")
    find_program(${name}_EXECUTABLE NAMES ${tool_UNPARSED_ARGUMENTS} PATHS ${tool_PATHS})
    mark_as_advanced(${name}_EXECUTABLE)
    if(${name}_EXECUTABLE)
        set(${name}_FOUND TRUE PARENT_SCOPE)
    else()
        set(${name}_FOUND FALSE PARENT_SCOPE)
    endif()
endfunction()
