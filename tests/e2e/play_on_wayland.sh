#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The game in a Wayland session (weston, headless): beside an X server, as with XWayland, it
# runs on X11 unless the player chose otherwise; with Wayland alone it plays there, and its
# fades write no warnings to the terminal.
set -euo pipefail
game=$(realpath "$1") session=$(realpath "$2") probe=$(realpath "$3")

source "$(dirname "$0")/../support/x_server.sh"

# The X server beside the compositor, as XWayland would be.
start_x_server

# The compositor, in the test's own runtime folder.
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
weston --backend=headless-backend.so --socket=wayland-zibrac --idle-time=0 \
    >"$scratch/weston.log" 2>&1 &
helpers+=($!)
poll 20 test -S "$XDG_RUNTIME_DIR/wayland-zibrac" || { cat "$scratch/weston.log"; fail "weston did not start"; }
export WAYLAND_DISPLAY=wayland-zibrac XDG_SESSION_TYPE=wayland

# Runs the session with the environment given, then after -- the program's arguments; sets
# PLATFORM, MESSAGES and OPACITY_MESSAGES. A session takes a second; one still running after
# twenty is stopped and reported.
run_session() {
    local settings=() out
    while (( $# )) && [[ "$1" != -- ]]; do settings+=("$1"); shift; done
    (( $# )) && shift
    local status=0
    out=$(cd "$scratch" && timeout 20 env "${settings[@]}" "$session" "$@" 2>"$scratch/session.log") || status=$?
    (( status != 124 )) || { cat "$scratch/session.log"; fail "the game was still running after 20 s (${settings[*]} $*)"; }
    (( status == 0 )) || { cat "$scratch/session.log"; fail "the game ended with status $status (${settings[*]} $*)"; }
    eval "$(grep '^PLATFORM=' <<<"$out")"
}

run_session DISPLAY="$x_display"
[[ "$PLATFORM" == xcb ]] || fail "beside an X server the game ran on $PLATFORM"
(( MESSAGES == 0 )) || { cat "$scratch/session.log"; fail "$MESSAGES warnings on X11"; }
beside_x=$PLATFORM

# Qt's Wayland plugin and libwayland leave allocations behind at exit, in code unloaded by
# then, which a leak check cannot tell from the game's; the game's own code is checked for
# leaks on X11 and headless.
on_wayland="ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

run_session DISPLAY="$x_display" QT_QPA_PLATFORM=wayland "$on_wayland"
[[ "$PLATFORM" == wayland ]] || fail "the player chose Wayland, the game ran on $PLATFORM"
run_session DISPLAY="$x_display" "$on_wayland" -- -platform wayland
[[ "$PLATFORM" == wayland ]] || fail "the player chose Wayland with -platform, the game ran on $PLATFORM"

run_session "$on_wayland"
[[ "$PLATFORM" == wayland ]] || fail "with Wayland alone the game ran on $PLATFORM"
(( OPACITY_MESSAGES == 0 )) ||
    { head -3 "$scratch/session.log"; fail "$OPACITY_MESSAGES warnings about opacity on Wayland"; }
alone_messages=$MESSAGES

# The game itself, beside an X server: its main window is on X11, where it closes as ever.
mkdir "$scratch/play"
(cd "$scratch/play" && DISPLAY="$x_display" exec "$game") >"$scratch/game.log" 2>&1 &
game_pid=$!
window=$(DISPLAY="$x_display" find_window '^Jeu de Zibrac à la Grimbalou\.\.\.$') || true
[[ -n "$window" ]] || { cat "$scratch/game.log"; fail "the game's main window is not on the X server"; }
DISPLAY="$x_display" "$probe" close "$window"
await_game_end 20 "after the close request"
expect_game_status_0
echo "Wayland session: beside X11 the game ran on $beside_x; alone on Wayland with" \
     "$alone_messages warnings, none about opacity; exit code 0"
