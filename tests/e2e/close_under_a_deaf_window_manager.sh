#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The game under a window manager that turns down every move and resize: the closing
# shrink, which waits for each change to be applied, gives up waiting and the game still
# ends, with exit code 0. Seen from outside, the main window never changed.
set -euo pipefail
game=$(realpath "$1") probe=$(realpath "$2")

source "$(dirname "$0")/../support/x_server.sh"

start_x_server
export DISPLAY=$x_display
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

"$probe" deaf-wm >"$scratch/wm" &
helpers+=($!)
poll 20 grep -q managing "$scratch/wm" || fail "the deaf window manager did not start"

start_game

asked=${EPOCHREALTIME/./}
eval "$("$probe" shrink "$window")" || fail "the main window was not unmapped after the close request"
await_game_end 20 "after the close request"
took=$(( (${EPOCHREALTIME/./} - asked) / 1000 ))
expect_game_status_0
(( SHRINK_SIZES == 0 )) || fail "the window manager let $SHRINK_SIZES sizes of the shrink through"
echo "under a deaf window manager the game ended $took ms after the close request; exit code 0"
