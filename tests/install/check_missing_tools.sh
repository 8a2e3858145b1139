#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A test tool that cannot be found leaves out the tests that need it, with one line saying
# what to install, and the others stay; with ZIBRAC_REQUIRE_TESTS it stops the configure.
# The sources are configured afresh, each tool in turn made unfindable as for a package.
# Run as: check_missing_tools.sh <cmake> <ctest> <sources> [<tool> | required]; with a tool
# of the table below, only its case is run, with "required" only the last one, so that the
# cases can run side by side.
set -euo pipefail
cmake=$1 ctest=$2 source=$3 only=${4:-}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }

# Tool | words of the line that leaves its part out | a test it leaves out | a test that stays
cases=$(cat <<'CASES'
Xvfb|the tests on a real X server: left out, as Xvfb (xvfb)|play_on_a_real_x_server|main_window_test
Xdotool|the tests on a real X server: left out, as xdotool|legacy_window_name_in_any_locale|shell_test_on_an_x_server
Xprop|the tests on a real X server: left out, as xprop (x11-utils)|close_under_a_deaf_window_manager|shell_test_on_an_x_server
Openbox|the test under a window manager: left out, as openbox|play_under_a_window_manager|play_on_a_real_x_server
Xcompmgr|the test under a window manager: left out, as xcompmgr|play_under_a_window_manager|play_on_a_real_x_server
Weston|the test in a Wayland session: left out, as weston|play_in_a_wayland_session|play_on_a_real_x_server
QtWaylandPlugin|the test in a Wayland session: left out, as Qt's Wayland platform (qt6-wayland)|play_in_a_wayland_session|play_under_a_window_manager
Orca|the screen reader's tests: left out, as orca|hear_the_game_from_the_keyboard|play_on_a_real_x_server
DesktopFileUtils|the checks of the menu entry, metainfo and manual page: left out, as desktop-file-validate|desktop_entry_is_valid|install_puts_everything_in_place
Groff|the checks of the menu entry, metainfo and manual page: left out, as groff (groff-base)|manual_page_is_clean|install_puts_everything_in_place
Git|the dist target and its test: left out, as git|release_tarball_holds_the_sources|install_puts_everything_in_place
CASES
)
if [[ -n "$only" && "$only" != required ]]; then
    cases=$(grep "^$only|" <<<"$cases") || { echo "FAIL: no case for the tool $only"; exit 1; }
fi
[[ "$only" == required ]] && cases=""
while IFS='|' read -r tool words left_out stays; do
    [[ -n "$tool" ]] || continue
    build=$scratch/$tool
    "$cmake" -S "$source" -B "$build" "-DCMAKE_DISABLE_FIND_PACKAGE_$tool=ON" >"$build.log" 2>&1 ||
        { fail "without $tool the configure failed: $(tail -3 "$build.log")"; continue; }
    lines=$(grep -c "^-- Optional part $words" "$build.log" || true)
    [[ $lines -eq 1 ]] || fail "without $tool, $lines lines say '$words'"
    listed=$("$ctest" --test-dir "$build" -N)
    grep -qw "$left_out" <<<"$listed" && fail "without $tool, $left_out is still there"
    grep -qw "$stays" <<<"$listed" || fail "without $tool, $stays is gone too"
done <<<"$cases"

# Asked for every test, a missing tool is an error that names it.
[[ -z "$only" || "$only" == required ]] || exit $status
outcome=0
"$cmake" -S "$source" -B "$scratch/required" -DZIBRAC_REQUIRE_TESTS=ON \
    -DCMAKE_DISABLE_FIND_PACKAGE_Weston=ON >"$scratch/required.log" 2>&1 || outcome=$?
[[ $outcome -ne 0 ]] || fail "ZIBRAC_REQUIRE_TESTS let a configure without weston pass"
said=$(tr -s ' \n' '  ' <"$scratch/required.log") # CMake breaks its errors' lines
grep -qF "ZIBRAC_REQUIRE_TESTS is ON, yet the test in a Wayland session: left out, as weston" \
    <<<"$said" || fail "ZIBRAC_REQUIRE_TESTS without weston said: $said"
exit $status
