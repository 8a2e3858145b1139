# SPDX-License-Identifier: GPL-3.0-or-later
# Run by `cmake --install`: writes the menu entry and its launcher with the paths of this
# install, then installs them. CMAKE_INSTALL_PREFIX is the prefix of this install here, and
# file(INSTALL) puts DESTDIR in front by itself, so a staged install names its final place.

# A folder below the prefix, unless it was given as an absolute path.
function(zibrac_installed_path variable folder)
    if(IS_ABSOLUTE "${folder}")
        set(${variable} "${folder}" PARENT_SCOPE)
    else()
        set(${variable} "${CMAKE_INSTALL_PREFIX}/${folder}" PARENT_SCOPE)
    endif()
endfunction()

zibrac_installed_path(bindir "${ZIBRAC_BINDIR}")
zibrac_installed_path(libexecdir "${ZIBRAC_LIBEXECDIR}")
zibrac_installed_path(datadir "${ZIBRAC_DATADIR}")
set(binary "${bindir}/zibrac")
set(launcher "${libexecdir}/zibrac/zibrac-from-menu")

# The launcher keeps the program's path between single quotes.
string(REPLACE "'" "'\\''" ZIBRAC_BINARY "${binary}")

# A desktop entry's string escapes for TryExec; Exec's argument also goes between double
# quotes, inside which ", `, $ and \ take a backslash, and % is doubled.
string(REPLACE "\\" "\\\\" ZIBRAC_TRY_EXEC "${binary}")
string(REGEX REPLACE "([\"`$\\\\])" "\\\\\\1" quoted "${launcher}")
string(REPLACE "%" "%%" quoted "${quoted}")
string(REPLACE "\\" "\\\\" ZIBRAC_EXEC "\"${quoted}\"")

# A folder of this install's own: two installs of one build may run at once.
string(RANDOM LENGTH 16 install_name)
set(work "${ZIBRAC_DESKTOP_WORK_DIR}/${install_name}")
configure_file("${ZIBRAC_DESKTOP_SOURCES}/zibrac-from-menu.in" "${work}/zibrac-from-menu" @ONLY)
configure_file("${ZIBRAC_DESKTOP_SOURCES}/${ZIBRAC_APP_ID}.desktop.in"
               "${work}/${ZIBRAC_APP_ID}.desktop" @ONLY)

file(INSTALL DESTINATION "${libexecdir}/zibrac" TYPE PROGRAM FILES "${work}/zibrac-from-menu")
file(INSTALL DESTINATION "${datadir}/applications" TYPE FILE
     FILES "${work}/${ZIBRAC_APP_ID}.desktop")
file(REMOVE_RECURSE "${work}")
