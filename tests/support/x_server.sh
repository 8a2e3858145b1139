# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the tests that run the game on an X server of their own: a scratch folder that
# goes at exit with every process the test started (test_folder.sh), `fail` and `poll`, the
# X server, and the game's start and end on it (`start_game`, `await_game_end`).
#   game_pid      the game, ended first at exit; clear it once the game has been waited for
#   helpers       other processes to end at exit, the last started ended first
#   fail_context  said after FAIL, when set
source "$(dirname "${BASH_SOURCE[0]}")/test_folder.sh"
helpers=()
# The games on these X servers have no session bus, unless a test starts one: without an
# address libdbus would start a bus of its own through the X server at every game start
# (dbus-launch --autolaunch), and with the caller's address they would reach the desktop's.
export DBUS_SESSION_BUS_ADDRESS="unix:path=$scratch/no-session-bus"
cleanup() {
    [[ -n "${game_pid:-}" ]] && kill "$game_pid" 2>/dev/null || true
    local i
    for ((i = ${#helpers[@]} - 1; i >= 0; i--)); do kill "${helpers[i]}" 2>/dev/null || true; done
    end_test_processes "$scratch"
    rm -rf "$scratch"
}
trap cleanup EXIT
# Waits up to $1 seconds for the game to end by itself, the end $2 should have brought, and
# reaps it: its exit code is then in game_status. A game still running fails the test, with
# what it wrote in $scratch/game.log.
await_game_end() {
    game_ended() { ! kill -0 "$game_pid" 2>/dev/null; }
    poll "$1" game_ended || { cat "$scratch/game.log" 2>/dev/null; fail "the game did not end $2"; }
    game_status=0
    wait "$game_pid" || game_status=$?
    game_pid=
}
# The game ended by itself with exit code 0; otherwise what it wrote, and the test fails.
expect_game_status_0() {
    [[ $game_status -eq 0 ]] || { cat "$scratch/game.log"; fail "the game ended with exit code $game_status"; }
}
fail() {
    echo "FAIL${fail_context:+ $fail_context}: $*"
    [[ -z "${game_pid:-}" ]] || { process_state "the game" "$game_pid"; game_backtrace; }
    local helper
    for helper in "${helpers[@]}"; do
        [[ "$helper" == "${x_server_pid:-}" ]] || process_state "$(cat "/proc/$helper/comm" 2>/dev/null || echo helper)" "$helper"
    done
    [[ -z "${x_display:-}" ]] || x_server_state
    exit 1
}

# What a process is doing, for a failure's report: where in the kernel each of its threads
# waits, if it runs.
process_state() {
    if [[ -r /proc/$2/wchan ]]; then
        local threads="" task
        for task in /proc/$2/task/*; do
            [[ "$task" == "/proc/$2/task/$2" ]] ||
                threads+=" $(cat "$task/comm" 2>/dev/null):$(cat "$task/wchan" 2>/dev/null)"
        done
        echo "$1 (process $2) runs, in state $(awk '{ print $3 }' "/proc/$2/stat"), waiting in $(cat "/proc/$2/wchan")${threads:+; its threads:$threads}"
    else
        echo "$1 (process $2) has ended"
    fi
}

# Where the game's main thread is, for a failure's report, when a debugger is at hand.
game_backtrace() {
    command -v gdb >/dev/null && [[ -r /proc/$game_pid/wchan ]] || return 0
    echo "the game's main thread: $(timeout 20 gdb -batch -p "$game_pid" -ex 'bt 30' 2>/dev/null |
        grep -E '^#' | sed -E 's/^(#[0-9]+) +(0x[0-9a-f]+ in )?/\1 /; s/ \(.*//' | paste -sd ' ' -)"
}

# What became of the X server, for a failure's report.
x_server_state() {
    local state=gone
    kill -0 "$x_server_pid" 2>/dev/null && state=running
    echo "the X server $x_display (process $x_server_pid) is $state; it said: $(tr '\n' ' ' <"$scratch/xvfb.log")"
    [[ "$state" == gone ]] || echo "its named windows, shown or not: $(DISPLAY=$x_display timeout 5 xwininfo -root -tree 2>&1 | grep -v 'has no name' | sed -n '5,$p' | tr -s ' \n' ' ')"
}

# Runs the command every 20 ms until it succeeds, for at most the seconds given.
poll() {
    local deadline=$(( ${EPOCHREALTIME/./} + $1 * 1000000 ))
    shift
    until "$@"; do
        (( ${EPOCHREALTIME/./} < deadline )) || return 1
        sleep 0.02
    done
}

# Waits, for at most the seconds given (30 by default), for a visible window whose title
# matches the pattern, and prints the first. A search meets windows that come and go (a
# window manager's, the game's own); one that ends on such a window's error is tried again.
find_window() {
    local pattern=$1 seconds=${2:-30} found=
    window_listed() {
        found=$(xdotool search --onlyvisible --name "$pattern" 2>"$scratch/search.log" | head -1) &&
            [[ -n "$found" ]]
    }
    poll "$seconds" window_listed || return 1
    echo "$found"
}

# Starts the game ($game) in a folder of its own, what it writes going to $scratch/game.log,
# and sets game_pid and window, its main window, once that shows; one that never shows fails
# the test.
start_game() {
    mkdir "$scratch/play"
    (cd "$scratch/play" && exec "$game") >"$scratch/game.log" 2>&1 &
    game_pid=$!
    window=$(find_window '^Jeu de Zibrac à la Grimbalou\.\.\.$') || true
    [[ -n "$window" ]] || { cat "$scratch/game.log"; fail "the main window never showed; visible: $(visible_windows)"; }
}

# The titles of the visible windows, on one line, for a failure's report, with what the last
# search for a window said.
visible_windows() {
    xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | paste -sd '|' - || true
    local hidden
    hidden=$(comm -13 <(xdotool search --onlyvisible --name . 2>/dev/null | sort) \
        <(xdotool search --name . 2>/dev/null | sort) | xargs -r -n1 xdotool getwindowname 2>/dev/null |
        paste -sd '|' -) || true
    [[ -z "$hidden" ]] || echo "; not shown: $hidden"
    [[ ! -s "$scratch/search.log" ]] || echo "; the last search said: $(tr '\n' ' ' <"$scratch/search.log")"
}

# Starts Xvfb on the first free display, with any further options given, and sets
# x_display to it.
start_x_server() {
    # Servers started side by side may both take the same free display, and the one that
    # ends first takes the other's socket with it: one of a user's starts at a time. The
    # lock is the user's own (another user's server cannot remove this one's socket), so a
    # run of another user's never stands in its way.
    local lock="${TMPDIR:-/tmp}/zibrac-x-server-start-$(id -u).lock"
    exec 4>> "$lock" || fail "cannot open the lock $lock of the X servers' start"
    flock -w 60 4 || fail "the X servers' start lock $lock was held for a minute"
    exec 3> "$scratch/display"
    # An X server resets whenever its last client leaves, and compiles its keymap again
    # (xkbcomp): the tests' short-lived clients (xdotool, xprop, the game's own look at the
    # server before it starts) would have it do so again and again on a busy machine.
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset "$@" >"$scratch/xvfb.log" 2>&1 4>&- &
    x_server_pid=$!
    helpers+=($x_server_pid)
    poll 20 test -s "$scratch/display" || { cat "$scratch/xvfb.log"; fail "Xvfb did not start"; }
    exec 4>&-
    x_display=":$(cat "$scratch/display")"
    echo "X server $x_display started (process $x_server_pid)"
}
