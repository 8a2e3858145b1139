#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The main window's caption as an X11 window manager of the old kind reads it: the legacy
# WM_NAME property, in ISO Latin-1, whatever the locale the game was started in (a C
# locale used to turn its "à" into two letters there).
set -euo pipefail
game=$(realpath "$1")

source "$(dirname "$0")/../support/x_server.sh"

start_x_server
export DISPLAY=$x_display
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

# Whether the window's WM_NAME holds the expected bytes; sets property to what it holds.
caption_settled() {
    property=$(timeout 5 xprop -id "$1" -f WM_NAME 8x WM_NAME 2>&1) || return 1
    local bytes
    bytes=$(echo "${property#*= }" | tr -d ',' | sed 's/0x//g' | tr -s ' ' ' ')
    [[ "$property" == "WM_NAME(STRING) = "* && "$bytes" == "$expected" ]]
}
# "Jeu de Zibrac à la Grimbalou..." in Latin-1, byte by byte.
expected=$(printf 'Jeu de Zibrac \xe0 la Grimbalou...' | od -An -tx1 | tr -s ' \n' ' ' | sed 's/^ //; s/ $//')
for locale in C C.UTF-8; do
    mkdir -p "$scratch/play-$locale"
    (cd "$scratch/play-$locale" && LANG=$locale LC_ALL=$locale exec "$game") >"$scratch/game.log" 2>&1 &
    game_pid=$!
    window=$(find_window 'Grimbalou') || true
    [[ -n "$window" ]] || { cat "$scratch/game.log"; fail "the main window never showed in $locale; visible: $(visible_windows)"; }
    # The caption settles once the window is activated; read it as bytes until it has.
    poll 15 caption_settled "$window" || fail "in $locale, WM_NAME is $property"
    kill "$game_pid"
    await_game_end 10 "on SIGTERM in $locale"
done
echo "WM_NAME is right in C and C.UTF-8"
