# SPDX-License-Identifier: GPL-3.0-or-later
# Run by `cmake --install` (see ZibracAtInstall.cmake): writes one file from its template with
# the paths of this install, then installs it. CMAKE_INSTALL_PREFIX is the prefix of this
# install here, and file(INSTALL) puts DESTDIR in front by itself, so a staged install names
# its final place.

# A folder below the prefix, unless it was given as an absolute path.
function(zibrac_installed_path variable folder)
    if(IS_ABSOLUTE "${folder}")
        set(${variable} "${folder}" PARENT_SCOPE)
    else()
        set(${variable} "${CMAKE_INSTALL_PREFIX}/${folder}" PARENT_SCOPE)
    endif()
endfunction()

# A path as the manual page's text: backslashes and hyphens as troff wants them.
function(zibrac_troff_path variable path)
    string(REPLACE "\\" "\\e" path "${path}")
    string(REPLACE "-" "\\-" path "${path}")
    set(${variable} "${path}" PARENT_SCOPE)
endfunction()

zibrac_installed_path(bindir "${ZIBRAC_BINDIR}")
zibrac_installed_path(libexecdir "${ZIBRAC_LIBEXECDIR}")
zibrac_installed_path(docdir "${ZIBRAC_DOCDIR}")
zibrac_installed_path(destination "${ZIBRAC_FOLDER}")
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

zibrac_troff_path(ZIBRAC_MAN_BINARY "${binary}")
zibrac_troff_path(ZIBRAC_MAN_LAUNCHER "${launcher}")
zibrac_troff_path(ZIBRAC_MAN_DOCDIR "${docdir}")

# A scratch folder of this install's own, outside the build folder: the build may belong to
# another user, and two installs of one build may run at once.
if(IS_DIRECTORY "$ENV{TMPDIR}" AND IS_ABSOLUTE "$ENV{TMPDIR}")
    set(scratch "$ENV{TMPDIR}")
else()
    set(scratch /tmp)
endif()
string(RANDOM LENGTH 16 install_name)
set(work "${scratch}/zibrac-install-${install_name}")
configure_file("${ZIBRAC_TEMPLATE}" "${work}/${ZIBRAC_FILE_NAME}" @ONLY)
file(INSTALL DESTINATION "${destination}" TYPE ${ZIBRAC_FILE_TYPE}
     FILES "${work}/${ZIBRAC_FILE_NAME}")
file(REMOVE_RECURSE "${work}")
