#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The game under a window manager that turns down every move and resize: the closing
# shrink, which waits for each change to be applied, gives up waiting and the game still
# ends, with exit code 0.
set -euo pipefail
game=$(realpath "$1") probe=$(realpath "$2")

scratch=$(mktemp -d)
cleanup() {
    [[ -n "${game_pid:-}" ]] && kill "$game_pid" 2>/dev/null || true
    [[ -n "${wm_pid:-}" ]] && kill "$wm_pid" 2>/dev/null || true
    [[ -n "${xvfb_pid:-}" ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

# Runs the command every 20 ms until it succeeds, for at most the seconds given.
poll() {
    local deadline=$(( ${EPOCHREALTIME/./} + $1 * 1000000 ))
    shift
    until "$@"; do
        (( ${EPOCHREALTIME/./} < deadline )) || return 1
        sleep 0.02
    done
}

exec 3> "$scratch/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
xvfb_pid=$!
poll 20 test -s "$scratch/display" || fail "Xvfb did not start"
export DISPLAY=":$(cat "$scratch/display")"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

"$probe" deaf-wm >"$scratch/wm" &
wm_pid=$!
poll 20 grep -q managing "$scratch/wm" || fail "the deaf window manager did not start"

mkdir "$scratch/play"
(cd "$scratch/play" && exec "$game") >"$scratch/game.log" 2>&1 &
game_pid=$!
window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Jeu de Zibrac à la Grimbalou\.\.\.$' |
    head -1) || true
[[ -n "$window" ]] || { cat "$scratch/game.log"; fail "the main window never showed"; }

asked=${EPOCHREALTIME/./}
"$probe" close "$window"
game_ended() { ! kill -0 "$game_pid" 2>/dev/null; }
poll 20 game_ended || fail "the game did not end after the close request"
took=$(( (${EPOCHREALTIME/./} - asked) / 1000 ))
status=0
wait "$game_pid" || status=$?
game_pid=
[[ $status -eq 0 ]] || { cat "$scratch/game.log"; fail "the game ended with exit code $status"; }
echo "under a deaf window manager the game ended $took ms after the close request; exit code 0"
