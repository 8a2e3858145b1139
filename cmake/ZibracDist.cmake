# SPDX-License-Identifier: GPL-3.0-or-later
# The `dist` target writes the release tarball <build>/zibrac-<version>.tar.gz from the
# committed tree (HEAD), every file below zibrac-<version>/, without the files only the
# project's own work needs (ZIBRAC_DIST_LEFT_OUT). Only a git checkout can make it; gzip
# compresses it (dist.cmake says what its bytes depend on).
include(ZibracFindTool)
zibrac_find_tool(Git git)
zibrac_find_tool(Gzip gzip)
# Outside a git checkout (a tarball) there is nothing to make it from, and nothing is said.
set(ZIBRAC_DIST OFF)
if(EXISTS ${PROJECT_SOURCE_DIR}/.git)
    zibrac_optional_part(ZIBRAC_DIST "the dist target and its test" Git_FOUND git Gzip_FOUND gzip)
endif()
# What a user of the tarball does not need: CI's entry point, git's own files, and the
# tools that work on a git checkout only (the format check and the deliberate faults).
set(ZIBRAC_DIST_LEFT_OUT .ci .gitignore .gitattributes .clang-format tools/check-format
    tools/faults)
if(ZIBRAC_DIST)
    set(ZIBRAC_DIST_TARBALL ${CMAKE_BINARY_DIR}/${PROJECT_NAME}-${PROJECT_VERSION}.tar.gz)
    add_custom_target(dist
        COMMAND ${CMAKE_COMMAND} -DGIT=${Git_EXECUTABLE} -DGZIP=${Gzip_EXECUTABLE}
                -DSOURCE=${PROJECT_SOURCE_DIR}
                -DNAME=${PROJECT_NAME}-${PROJECT_VERSION} -DTARBALL=${ZIBRAC_DIST_TARBALL}
                "-DLEFT_OUT=${ZIBRAC_DIST_LEFT_OUT}" -P ${PROJECT_SOURCE_DIR}/cmake/dist.cmake
        COMMENT "Writing ${ZIBRAC_DIST_TARBALL} from the committed tree"
        VERBATIM
    )
endif()
