# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the release tarball from the committed tree: every file of HEAD but those of
# LEFT_OUT, below the folder NAME. Its bytes depend on the commit (its files, their modes
# and its committer time, which git gives every file), git's tar writer and GNU gzip, and
# on nothing of the maker's: the modes are pinned (0644, and 0755 for programs and
# folders), and none of the maker's git settings reaches the tar (line endings, attributes,
# compression commands). The tarball is written whole beside its place, then renamed there.
# Run as: cmake -DGIT=<git> -DGZIP=<gzip> -DSOURCE=<checkout> -DNAME=<name>
#               -DTARBALL=<file> -DLEFT_OUT=<path;...> -P dist.cmake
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
# git's own default umask for archives is 0002, which makes every file group-writable; a
# user's autocrlf or attributes file would change the files' bytes.
set(pinned -c tar.umask=0022 -c core.autocrlf=false -c core.attributesFile=/dev/null)
set(partial ${TARBALL}.partial)
execute_process(COMMAND ${GIT} -C ${SOURCE} ${pinned} archive --format=tar --prefix=${NAME}/
                        HEAD -- ${pathspecs}
                COMMAND ${GZIP} -n -9
                OUTPUT_FILE ${partial}
                RESULTS_VARIABLE statuses)
if(NOT statuses MATCHES "^0;0$")
    file(REMOVE ${partial})
    message(FATAL_ERROR "git archive | gzip failed: ${statuses}")
endif()
file(RENAME ${partial} ${TARBALL})
file(SHA256 ${TARBALL} checksum)
message(STATUS "${TARBALL}\n   SHA-256 ${checksum}")
