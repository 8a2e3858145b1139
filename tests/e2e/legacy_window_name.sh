#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The main window's caption as an X11 window manager of the old kind reads it: the legacy
# WM_NAME property, in ISO Latin-1, whatever the locale the game was started in (a C
# locale used to turn its "à" into two letters there).
set -euo pipefail
game=$(realpath "$1")

scratch=$(mktemp -d)
cleanup() {
    [[ -n "${game_pid:-}" ]] && kill "$game_pid" 2>/dev/null || true
    [[ -n "${xvfb_pid:-}" ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

exec 3> "$scratch/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [[ -s "$scratch/display" ]] && break; sleep 0.1; done
export DISPLAY=":$(cat "$scratch/display")"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

# "Jeu de Zibrac à la Grimbalou..." in Latin-1, byte by byte.
expected=$(printf 'Jeu de Zibrac \xe0 la Grimbalou...' | od -An -tx1 | tr -s ' \n' ' ' | sed 's/^ //; s/ $//')
for locale in C C.UTF-8; do
    mkdir -p "$scratch/play-$locale"
    (cd "$scratch/play-$locale" && LANG=$locale LC_ALL=$locale exec "$game") >"$scratch/game.log" 2>&1 &
    game_pid=$!
    window=$(timeout 30 xdotool search --sync --onlyvisible --name 'Grimbalou' | head -1) || true
    [[ -n "$window" ]] || { cat "$scratch/game.log"; fail "the main window never showed in $locale"; }
    # The caption settles once the window is activated; read it as bytes until it has.
    settled=0
    for _ in $(seq 250); do
        property=$(xprop -id "$window" -f WM_NAME 8x WM_NAME)
        bytes=$(echo "${property#*= }" | tr -d ',' | sed 's/0x//g' | tr -s ' ' ' ')
        [[ "$property" == "WM_NAME(STRING) = "* && "$bytes" == "$expected" ]] && { settled=1; break; }
        sleep 0.02
    done
    (( settled )) || fail "in $locale, WM_NAME is $property"
    kill "$game_pid"; wait "$game_pid" 2>/dev/null || true
    game_pid=
done
echo "WM_NAME is right in C and C.UTF-8"
