# SPDX-License-Identifier: GPL-3.0-or-later
# Finds `appstreamcli` for the tests; a module of its own so that CMAKE_DISABLE_FIND_PACKAGE_AppStream
# can make it unfindable, as for any other package.
find_program(APPSTREAMCLI_EXECUTABLE appstreamcli)
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(AppStream REQUIRED_VARS APPSTREAMCLI_EXECUTABLE)
mark_as_advanced(APPSTREAMCLI_EXECUTABLE)
