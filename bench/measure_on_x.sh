#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Measures the game from outside on an X server of its own, beside a bare Qt window program:
#   bench/measure_on_x.sh BUILD [RUNS [WHAT...]]
# with BUILD the build folder (its zibrac, bench/screen_timing and bench/bare_window), RUNS
# the runs of each (9 unless given), WHAT among start, open, round (on a bare Xvfb), fade
# (under openbox and xcompmgr) and close (below), the first four unless given; and banner,
# only when asked (some 3.5 minutes a run for each program): the game with banners of the
# player's own, where BEFORE="GAME..." sets other builds' games beside this one, each in
# turn with the bare program.
set -euo pipefail
build=$(realpath "$1") runs=${2:-9}
shift $(($# < 2 ? $# : 2))
what=("${@:-start open round fade}")
read -ra what <<<"${what[*]}"
game=$build/zibrac timing=$build/bench/screen_timing bare=$build/bench/bare_window
probe=$build/tests/e2e/x11_probe
source "$(dirname "$0")/../tests/support/x_server.sh"

# The close, seen from a connection of its own: RUNS closes of the game under openbox on an
# idle machine, RUNS with every core busy and RUNS with openbox stalled now and then, each
# counting the sizes the main window went through (its ConfigureNotify), then RUNS without a
# window manager and RUNS under one that turns down every change; every close is timed from
# the request to the game's exit, and the deaf window manager's added time is each of its
# closes less the median close without one. The bare window program closes in turn with
# the game, for the time a close takes without a shrink. Whole is a close whose every size
# the server applied: 51 widths and 50 heights, the last height change finding the window
# at its smallest already.
close_whole_sizes=101

# Starts a program in a folder of its own (HOME and XDG_* there too), waits for its window
# with a title matching the pattern and a moment longer for it to settle, and sets
# close_pid and close_window.
start_to_close() {
    local program=$1 title=$2 folder
    folder=$(mktemp -d "$scratch/close.XXXX")
    mkdir "$folder/home"
    (cd "$folder" && HOME=$folder/home XDG_CONFIG_HOME=$folder/home XDG_CACHE_HOME=$folder/home \
        XDG_DATA_HOME=$folder/home XDG_RUNTIME_DIR=$folder/home exec "$program") >"$folder/log" 2>&1 &
    close_pid=$!
    close_window=$(find_window "$title") || fail "no window '$title' from $program"
    sleep 0.5
}

# Closes the program as a window manager asks and watches the shrink from outside; sets
# close_sizes to the sizes the server applied and close_ms to the milliseconds from the
# request to the program's exit.
close_and_count() {
    local asked=${EPOCHREALTIME/./} SHRINK_SIZES=0 status=0
    eval "$("$probe" shrink "$close_window")" || true
    wait "$close_pid" || status=$?
    ((status == 0)) || fail "the program closed ended with exit code $status"
    close_sizes=$SHRINK_SIZES close_ms=$(( (${EPOCHREALTIME/./} - asked) / 1000 ))
}

# min / median / max of the numbers given.
spread() {
    printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { printf "%d / %d / %d ms", v[1], v[int((NR + 1) / 2)], v[NR] }'
}

# RUNS closes of the game and of the bare program, in turn, under the window manager running;
# prints how many of the game's were whole, the sizes of those that were not, and the times,
# and leaves the game's in close_game_ms.
close_runs() {
    local label=$1 run partial=() game_ms=() bare_ms=() whole=0
    for ((run = 0; run < runs; run++)); do
        start_to_close "$bare" '^Bare window$'
        close_and_count
        bare_ms+=("$close_ms")
        start_to_close "$game" '^Jeu de Zibrac à la Grimbalou\.\.\.$'
        close_and_count
        game_ms+=("$close_ms")
        if ((close_sizes == close_whole_sizes)); then
            ((whole += 1))
        else
            partial+=("$close_sizes")
        fi
    done
    echo "close $label: $whole of $runs whole${partial[*]:+ (the others: ${partial[*]} sizes)};" \
        "game $(spread "${game_ms[@]}"), bare $(spread "${bare_ms[@]}")"
    close_game_ms=("${game_ms[@]}")
}

# A window manager that a busy machine stalls now and then, at its worst: stopped for 60 ms
# in every 110 until the stalls' process (stalls) ends, which lets it go on.
stall_now_and_then() {
    local stalled=$1
    (
        trap 'kill -CONT "$stalled"; exit 0' TERM
        while :; do
            kill -STOP "$stalled"
            sleep 0.06
            kill -CONT "$stalled"
            sleep 0.05
        done
    ) &
    stalls=$!
    helpers+=($stalls)
}

measure_close() {
    local wm busy=() i usual ms added=()
    openbox --sm-disable --startup "touch '$scratch/openbox-ready'" >"$scratch/openbox.log" 2>&1 &
    wm=$!
    helpers+=($wm)
    poll 20 test -e "$scratch/openbox-ready" || fail "openbox did not start"
    close_runs "under openbox, idle"
    for ((i = 0; i < $(nproc); i++)); do
        (while :; do :; done) &
        busy+=($!)
        helpers+=($!)
    done
    close_runs "under openbox, every core busy"
    kill "${busy[@]}"
    wait "${busy[@]}" 2>/dev/null || true
    stall_now_and_then "$wm"
    close_runs "under openbox stopped 60 ms in every 110"
    kill "$stalls"
    wait "$stalls" 2>/dev/null || true
    kill "$wm"
    wait "$wm" 2>/dev/null || true
    close_runs "without a window manager"
    usual=$(printf '%s\n' "${close_game_ms[@]}" | sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
    "$probe" deaf-wm >"$scratch/deaf-wm" &
    wm=$!
    helpers+=($wm)
    poll 20 grep -q managing "$scratch/deaf-wm" || fail "the deaf window manager did not start"
    close_runs "under a window manager that turns every change down"
    for ms in "${close_game_ms[@]}"; do added+=($((ms - usual))); done
    echo "close under a deaf window manager, added to the median close without one: $(spread "${added[@]}")"
    kill "$wm"
    wait "$wm" 2>/dev/null || true
}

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
    close) measure_close ;;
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
