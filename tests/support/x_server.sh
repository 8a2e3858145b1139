# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the tests that run the game on an X server of their own: a scratch folder that
# goes at exit with every process the test started, `fail` and `poll`, and the X server.
#   game_pid      the game, ended first at exit; clear it once the game has been waited for
#   helpers       other processes to end at exit, the last started ended first
#   fail_context  said after FAIL, when set
scratch=$(mktemp -d)
helpers=()
cleanup() {
    [[ -n "${game_pid:-}" ]] && kill "$game_pid" 2>/dev/null || true
    local i
    for ((i = ${#helpers[@]} - 1; i >= 0; i--)); do kill "${helpers[i]}" 2>/dev/null || true; done
    rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "FAIL${fail_context:+ $fail_context}: $*"; exit 1; }

# Runs the command every 20 ms until it succeeds, for at most the seconds given.
poll() {
    local deadline=$(( ${EPOCHREALTIME/./} + $1 * 1000000 ))
    shift
    until "$@"; do
        (( ${EPOCHREALTIME/./} < deadline )) || return 1
        sleep 0.02
    done
}

# Starts Xvfb on the first free display, with any further options given, and sets
# x_display to it.
start_x_server() {
    # Servers started side by side may both take the same free display, and the one that
    # ends first takes the other's socket with it: one starts at a time.
    exec 4> "${TMPDIR:-/tmp}/zibrac-x-server-start.lock"
    flock 4
    exec 3> "$scratch/display"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp "$@" >"$scratch/xvfb.log" 2>&1 4>&- &
    helpers+=($!)
    poll 20 test -s "$scratch/display" || { cat "$scratch/xvfb.log"; fail "Xvfb did not start"; }
    exec 4>&-
    x_display=":$(cat "$scratch/display")"
}
