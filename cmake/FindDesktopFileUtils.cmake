# SPDX-License-Identifier: GPL-3.0-or-later
# Finds `desktop-file-validate` for the tests; a module of its own so that CMAKE_DISABLE_FIND_PACKAGE_DesktopFileUtils
# can make it unfindable, as for any other package.
find_program(DESKTOP_FILE_VALIDATE_EXECUTABLE desktop-file-validate)
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(DesktopFileUtils REQUIRED_VARS DESKTOP_FILE_VALIDATE_EXECUTABLE)
mark_as_advanced(DESKTOP_FILE_VALIDATE_EXECUTABLE)
