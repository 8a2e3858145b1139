#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures the game from outside on an X server of its own, beside a bare Qt window program:
#   bench/measure_on_x.sh BUILD [RUNS [WHAT...]]
# with BUILD the build folder (its zibrac, bench/screen_timing and bench/bare_window), RUNS
# the runs of each (9 unless given), WHAT among start, open, round (on a bare Xvfb) and fade
# (under openbox and xcompmgr), all four unless given; and banner, only when asked (some
# 3.5 minutes a run for each program): the game with banners of the player's own, where
# BEFORE="GAME..." sets other builds' games beside this one, each in turn with the bare
# program.
set -euo pipefail
build=$(realpath "$1") runs=${2:-9}
shift $(($# < 2 ? $# : 2))
what=("${@:-start open round fade}")
read -ra what <<<"${what[*]}"
game=$build/zibrac timing=$build/bench/screen_timing bare=$build/bench/bare_window
source "$(dirname "$0")/../tests/support/x_server.sh"

start_x_server -ardelay 30000
export DISPLAY=$x_display
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

for measure in "${what[@]}"; do
    case $measure in
    start | open) "$timing" "$measure" "$runs" "$game" "$bare" ;;
    round) "$timing" round "$runs" 10 "$game" "$bare" ;;
    banner)
        read -ra before <<<"${BEFORE:-}"
        "$timing" banner "$runs" 10 "$bare" "${before[@]}" "$game"
        ;;
    fade) ;;
    *) fail "nothing to measure called '$measure'" ;;
    esac
done

if [[ " ${what[*]} " == *" fade "* ]]; then
    openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
    helpers+=($!)
    poll 20 eval 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
        fail "openbox did not start"
    xcompmgr >"$scratch/xcompmgr.log" 2>&1 &
    helpers+=($!)
    sleep 0.5 # until the compositor draws the screen
    "$timing" fade "$runs" "$game"
fi
