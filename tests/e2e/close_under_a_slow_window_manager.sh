#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The closing shrink under a slow window manager: the game waits for it at every change,
# as long as its pace says, so the main window goes through each of the shrink's sizes, one
# at a time, and the game ends with exit code 0. The window manager is one of
#   stalled-openbox   openbox, stopped 60 ms in every 110 during the close, as a busy
#                     machine may stall a window manager now and then
#   slow-at-first     one that takes charge once the game has placed its window, and makes
#                     each of the first ten changes 110 ms after it was asked: slower than
#                     the game waits for a prompt window manager, which it no longer is
#                     after its first change
set -euo pipefail
game=$(realpath "$1") probe=$(realpath "$2") window_manager=$3
fail_context="under $window_manager"

source "$(dirname "$0")/../support/x_server.sh"

start_x_server
export DISPLAY=$x_display
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

# Starts the window manager and waits until it is in charge.
start_window_manager() {
    case $window_manager in
    stalled-openbox)
        # Ready once it has run its start-up command, which it runs when it has finished
        # starting.
        openbox --sm-disable --startup "touch '$scratch/wm-ready'" >"$scratch/wm.log" 2>&1 &
        ;;
    slow-at-first) "$probe" slow-wm 110 10 >"$scratch/wm.log" 2>&1 & ;;
    *) fail "no window manager called '$window_manager'" ;;
    esac
    wm_pid=$!
    helpers+=($wm_pid)
    wm_ready() { [[ -e "$scratch/wm-ready" ]] || grep -q managing "$scratch/wm.log"; }
    poll 20 wm_ready || fail "the window manager did not start: $(tr '\n' ' ' <"$scratch/wm.log")"
}
[[ $window_manager == slow-at-first ]] || start_window_manager

start_game
# Closed once it is where the game put it, in the middle of the screen, and under openbox in
# its frame, title bar and all.
settled() {
    eval "$("$probe" describe "$window")" || return 1
    local across=$((FRAME_X - (1280 - FRAME_WIDTH) / 2)) down=$((FRAME_Y - (1024 - FRAME_HEIGHT) / 2))
    ((across >= -1 && across <= 1 && down >= -1 && down <= 1)) &&
        { [[ $window_manager != stalled-openbox ]] || ((FRAME_HEIGHT > CLIENT_HEIGHT)); }
}
poll 20 settled || fail "the main window never settled: frame at $FRAME_X, $FRAME_Y, $FRAME_WIDTH x $FRAME_HEIGHT"

[[ $window_manager != slow-at-first ]] || start_window_manager
stalls=
if [[ $window_manager == stalled-openbox ]]; then
    # Stopped and let go on in turn until the stalls end; ending, they let it go on for
    # good, so that it can end too.
    (
        trap 'kill -CONT "$wm_pid"; exit 0' TERM
        while :; do
            kill -STOP "$wm_pid"
            sleep 0.06
            kill -CONT "$wm_pid"
            sleep 0.05
        done
    ) &
    stalls=$!
    helpers+=($stalls)
fi

eval "$("$probe" shrink "$window")" || fail "the main window was not unmapped after the close request"
if [[ -n "$stalls" ]]; then
    kill "$stalls"
    wait "$stalls" || true
fi
await_game_end 20 "after the close request"
expect_game_status_0
# 51 widths and 50 heights: the last height change finds the window at its smallest already.
(( SHRINK_SIZES == 101 )) || fail "the server applied only $SHRINK_SIZES sizes of the shrink"
(( SHRINK_DISORDER == 0 )) || fail "$SHRINK_DISORDER sizes of the shrink were skipped or out of order"
echo "under $window_manager: $SHRINK_SIZES sizes in order in $SHRINK_MS ms; exit code 0"
