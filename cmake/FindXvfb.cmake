# SPDX-License-Identifier: GPL-3.0-or-later
# Finds `Xvfb` for the tests; a module of its own so that CMAKE_DISABLE_FIND_PACKAGE_Xvfb
# can make it unfindable, as for any other package.
find_program(XVFB_EXECUTABLE Xvfb)
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Xvfb REQUIRED_VARS XVFB_EXECUTABLE)
mark_as_advanced(XVFB_EXECUTABLE)
