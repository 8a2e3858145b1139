# SPDX-License-Identifier: GPL-3.0-or-later
# Removes every file the last `cmake --install` of this build put in place, as listed in its
# install_manifest.txt, and the game's own folder of helpers. Folders shared with other
# programs (bin, share/applications, the icon theme...) stay, even when left empty.
# A staged install is removed with the same DESTDIR in the environment, since the manifest
# lists the files without it.
# Run as: cmake -DMANIFEST=<build>/install_manifest.txt -P uninstall.cmake
if(NOT EXISTS "${MANIFEST}")
    message(FATAL_ERROR "Nothing to uninstall: ${MANIFEST} is missing (was the game installed from this build?)")
endif()
file(STRINGS "${MANIFEST}" installed_files)
foreach(listed IN LISTS installed_files)
    set(file "$ENV{DESTDIR}${listed}")
    if(IS_SYMLINK "${file}" OR EXISTS "${file}")
        message(STATUS "Removing ${file}")
        file(REMOVE "${file}")
        if(IS_SYMLINK "${file}" OR EXISTS "${file}")
            message(FATAL_ERROR "Could not remove ${file}")
        endif()
    endif()
    # The menu launcher's folder belongs to the game alone.
    get_filename_component(name "${file}" NAME)
    if(name STREQUAL "zibrac-from-menu")
        get_filename_component(launcher_folder "${file}" DIRECTORY)
    endif()
endforeach()
if(launcher_folder AND IS_DIRECTORY "${launcher_folder}")
    file(GLOB left LIST_DIRECTORIES true "${launcher_folder}/*" "${launcher_folder}/.*")
    if(NOT left)
        message(STATUS "Removing ${launcher_folder}/")
        file(REMOVE_RECURSE "${launcher_folder}")
    endif()
endif()
