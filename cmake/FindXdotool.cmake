# SPDX-License-Identifier: GPL-3.0-or-later
# Finds `xdotool` for the tests; a module of its own so that CMAKE_DISABLE_FIND_PACKAGE_Xdotool
# can make it unfindable, as for any other package.
find_program(XDOTOOL_EXECUTABLE xdotool)
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Xdotool REQUIRED_VARS XDOTOOL_EXECUTABLE)
mark_as_advanced(XDOTOOL_EXECUTABLE)
