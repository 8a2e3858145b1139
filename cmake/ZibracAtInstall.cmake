# SPDX-License-Identifier: GPL-3.0-or-later
# zibrac_install_configured(<template> <folder> [PROGRAM] [RENAME <name>] COMPONENT <component>)
# Installs a file written at install time from a template, with the paths of that install:
# the prefix is only known then (`cmake --install --prefix` may choose another one). The
# template's @NAME@ are those install_configured.cmake sets; <folder> is below the prefix.
# The file is written in a scratch folder of the system's, never in the build folder, which
# may belong to another user than the one who installs.
function(zibrac_install_configured template folder)
    cmake_parse_arguments(PARSE_ARGV 2 file "PROGRAM" "RENAME;COMPONENT" "")
    if(NOT file_RENAME)
        get_filename_component(file_RENAME "${template}" NAME_WLE)
    endif()
    set(type FILE)
    if(file_PROGRAM)
        set(type PROGRAM)
    endif()
    install(CODE "
        set(ZIBRAC_TEMPLATE \"${template}\")
        set(ZIBRAC_FOLDER \"${folder}\")
        set(ZIBRAC_FILE_NAME \"${file_RENAME}\")
        set(ZIBRAC_FILE_TYPE ${type})
        set(ZIBRAC_APP_ID \"${ZIBRAC_APP_ID}\")
        set(ZIBRAC_VERSION \"${PROJECT_VERSION}\")
        set(ZIBRAC_RELEASE_DATE \"${ZIBRAC_RELEASE_DATE}\")
        set(ZIBRAC_COPYRIGHT \"${ZIBRAC_COPYRIGHT}\")
        set(ZIBRAC_BINDIR \"${CMAKE_INSTALL_BINDIR}\")
        set(ZIBRAC_LIBEXECDIR \"${CMAKE_INSTALL_LIBEXECDIR}\")
        set(ZIBRAC_DATADIR \"${CMAKE_INSTALL_DATADIR}\")
        set(ZIBRAC_DOCDIR \"${CMAKE_INSTALL_DOCDIR}\")
        include(\"${PROJECT_SOURCE_DIR}/cmake/install_configured.cmake\")
    " COMPONENT ${file_COMPONENT})
endfunction()

# `cmake --install` ends by writing its list of the files installed, install_manifest.txt
# (install_manifest_<component>.txt for one component), into the build folder, over the
# list of the last install. After an install as root that list is root's, and another user's
# install would stop at its end, unable to write it: such a list is removed first. The
# uninstall target reads the list of the last install only, so each install keeps a build
# folder of its own (README says so).
function(zibrac_install_manifest_replaceable)
    install(CODE "
        if(CMAKE_INSTALL_COMPONENT)
            set(zibrac_manifest \"${CMAKE_BINARY_DIR}/install_manifest_\${CMAKE_INSTALL_COMPONENT}.txt\")
        else()
            set(zibrac_manifest \"${CMAKE_BINARY_DIR}/install_manifest.txt\")
        endif()
        if(EXISTS \"\${zibrac_manifest}\")
            execute_process(COMMAND test -w \"\${zibrac_manifest}\" RESULT_VARIABLE zibrac_unwritable)
            if(zibrac_unwritable)
                message(STATUS \"Replacing \${zibrac_manifest}, the list of another user's install\")
                file(REMOVE \"\${zibrac_manifest}\")
            endif()
        endif()
    " ALL_COMPONENTS)
endfunction()
