# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the release tarball from the committed tree: every file of HEAD but those of
# LEFT_OUT, below the folder NAME, compressed as git does it, so that one commit always
# gives the same bytes. The tarball is written whole beside its place, then renamed there.
# Run as: cmake -DGIT=<git> -DSOURCE=<checkout> -DNAME=<name> -DTARBALL=<file>
#               -DLEFT_OUT=<path;...> -P dist.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${GIT} -C ${SOURCE} status --porcelain --untracked-files=no
                OUTPUT_VARIABLE changed RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "git cannot read the checkout ${SOURCE}")
endif()
if(changed)
    message(WARNING "Changes not committed are not in the tarball, which holds HEAD:\n${changed}")
endif()
set(pathspecs .)
foreach(path IN LISTS LEFT_OUT)
    list(APPEND pathspecs ":(exclude)${path}")
endforeach()
set(partial ${TARBALL}.partial)
execute_process(COMMAND ${GIT} -C ${SOURCE} archive --format=tar.gz --prefix=${NAME}/
                        --output=${partial} HEAD -- ${pathspecs}
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    file(REMOVE ${partial})
    message(FATAL_ERROR "git archive failed: ${status}")
endif()
file(RENAME ${partial} ${TARBALL})
file(SHA256 ${TARBALL} checksum)
message(STATUS "${TARBALL}\n   SHA-256 ${checksum}")
