# SPDX-License-Identifier: GPL-3.0-or-later
# Finds `groff` for the tests; a module of its own so that CMAKE_DISABLE_FIND_PACKAGE_Groff
# can make it unfindable, as for any other package.
find_program(GROFF_EXECUTABLE groff)
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(Groff REQUIRED_VARS GROFF_EXECUTABLE)
mark_as_advanced(GROFF_EXECUTABLE)
