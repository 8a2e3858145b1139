# SPDX-License-Identifier: GPL-3.0-or-later
# The tests of a build as CTest itself lists them, for the checks that every test has what
# it needs (check_test_limits.cmake, check_test_folders.cmake). Uses CTEST and BUILD.

# Sets <listing> to CTest's JSON list of the tests and <last> to the last test's index.
function(zibrac_list_tests listing last)
    execute_process(COMMAND ${CTEST} --test-dir ${BUILD} --show-only=json-v1
                    OUTPUT_VARIABLE json RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "ctest could not list the tests: ${status}")
    endif()
    string(JSON count LENGTH "${json}" tests)
    math(EXPR index "${count} - 1")
    set(${listing} "${json}" PARENT_SCOPE)
    set(${last} ${index} PARENT_SCOPE)
endfunction()

# Sets <value> to the test's property <property> as a CMake list (a lone value is a list of
# one), empty when the test does not have it.
function(zibrac_test_property listing index property value)
    set(found "")
    string(JSON properties ERROR_VARIABLE none GET "${listing}" tests ${index} properties)
    if(NOT none)
        string(JSON count LENGTH "${properties}")
        math(EXPR last "${count} - 1")
        foreach(at RANGE ${last})
            string(JSON name GET "${properties}" ${at} name)
            if(name STREQUAL property)
                string(JSON type TYPE "${properties}" ${at} value)
                if(type STREQUAL "ARRAY")
                    string(JSON entries LENGTH "${properties}" ${at} value)
                    math(EXPR last_entry "${entries} - 1")
                    foreach(entry RANGE ${last_entry})
                        string(JSON each GET "${properties}" ${at} value ${entry})
                        list(APPEND found "${each}")
                    endforeach()
                else()
                    string(JSON found GET "${properties}" ${at} value)
                endif()
            endif()
        endforeach()
    endif()
    set(${value} "${found}" PARENT_SCOPE)
endfunction()
