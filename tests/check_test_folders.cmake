# SPDX-License-Identifier: GPL-3.0-or-later
# Fails when a test of the build would run in the home of whoever runs the suite: each one,
# as CTest itself lists them, must have HOME and the XDG folders in its environment, inside
# the build folder and its alone (zibrac_test_folders), so that a test added anywhere
# without them, or whose own environment replaced them, is caught.
# Run as: cmake -DCTEST=<ctest> -DBUILD=<build folder> -P check_test_folders.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/test_listing.cmake)
zibrac_list_tests(listing last)
set(variables HOME XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME XDG_STATE_HOME XDG_RUNTIME_DIR)
set(wrong "")
set(homes "")
foreach(index RANGE ${last})
    string(JSON name GET "${listing}" tests ${index} name)
    zibrac_test_property("${listing}" ${index} ENVIRONMENT environment)
    foreach(variable IN LISTS variables)
        # The last setting is the one the test gets.
        set(value "")
        foreach(setting IN LISTS environment)
            if(setting MATCHES "^${variable}=(.*)$")
                set(value "${CMAKE_MATCH_1}")
            endif()
        endforeach()
        string(FIND "${value}" "${BUILD}/" inside)
        if(NOT inside EQUAL 0)
            list(APPEND wrong "${name} has ${variable}='${value}'")
        elseif(variable STREQUAL "HOME")
            if(value IN_LIST homes)
                list(APPEND wrong "${name} shares its home ${value}")
            endif()
            list(APPEND homes "${value}")
        endif()
    endforeach()
endforeach()
if(wrong)
    list(JOIN wrong "\n  " wrong)
    message(FATAL_ERROR "Every test needs a home and XDG folders of its own in the build folder (zibrac_test_folders):\n  ${wrong}")
endif()
message(STATUS "every test has a home and XDG folders of its own in the build folder")
