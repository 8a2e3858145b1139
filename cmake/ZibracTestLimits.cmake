# SPDX-License-Identifier: GPL-3.0-or-later
# Every test has a label, which says what it needs, and a time limit a little above its
# normal time, so that a broken game fails the test instead of holding up the suite.
#   unit     GoogleTest of the rules, no display: `ctest -L unit` runs in seconds
#   widgets  the real windows, driven headless on Qt's offscreen platform
#   e2e      the game on a real X server, under a window manager, in a Wayland session
#   install  what `cmake --install` puts in place, the release and the packaging files
#   stress   long and hostile play, every failing call in turn
set(ZIBRAC_TEST_LABELS unit widgets e2e install stress)

# A slow or busy machine (a build daemon, a sanitizer build) stretches every time limit.
set(ZIBRAC_TEST_TIMEOUT_FACTOR 1 CACHE STRING
    "Multiplies every test's time limit, for a slow or busy machine (a whole number)")
if(NOT ZIBRAC_TEST_TIMEOUT_FACTOR MATCHES "^[1-9][0-9]*$")
    message(FATAL_ERROR "ZIBRAC_TEST_TIMEOUT_FACTOR must be a whole number from 1 up, not '${ZIBRAC_TEST_TIMEOUT_FACTOR}'")
endif()

# zibrac_test_limits(<test> <label> <seconds>)
# Also gives the test its own folders (zibrac_test_folders): every test comes through here.
function(zibrac_test_limits test label seconds)
    if(NOT label IN_LIST ZIBRAC_TEST_LABELS)
        message(FATAL_ERROR "Test ${test}: the label '${label}' is none of ${ZIBRAC_TEST_LABELS}")
    endif()
    math(EXPR limit "${seconds} * ${ZIBRAC_TEST_TIMEOUT_FACTOR}")
    set_tests_properties(${test} PROPERTIES LABELS ${label} TIMEOUT ${limit})
    zibrac_test_folders(${test})
endfunction()

# zibrac_test_folders(<test>)
# A home and XDG folders of the test's own, in the build folder, for everything the test
# starts: openbox writes its log under the cache folder and reads its settings under the
# configuration folder, a font cache may be written, Qt warns without a runtime folder (which
# must be the user's alone). None of it reaches the home of whoever runs the suite, and no
# settings of theirs reach the test. Appended, so a test's own environment stays.
function(zibrac_test_folders test)
    set(folders ${CMAKE_CURRENT_BINARY_DIR}/test-folders/${test})
    set(home ${folders}/home)
    file(MAKE_DIRECTORY ${home}/.config ${home}/.cache ${home}/.local/share ${home}/.local/state
         ${folders}/runtime)
    file(CHMOD ${folders}/runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT
        HOME=${home} XDG_CONFIG_HOME=${home}/.config XDG_CACHE_HOME=${home}/.cache
        XDG_DATA_HOME=${home}/.local/share XDG_STATE_HOME=${home}/.local/state
        XDG_RUNTIME_DIR=${folders}/runtime)
endfunction()

# Every test's label and time limit are checked by the test every_test_has_a_label_and_a_limit
# (tests/check_test_limits.cmake), which reads what CTest itself knows of the tests.
