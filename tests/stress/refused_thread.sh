#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The game on a real X server under a limit on the user's processes, so that the system
# refuses it a thread: the first one (Qt's X11 event reader) or the second (its D-Bus
# connection). Either way the game ends at once with its message on standard error and a
# non-zero exit code, having written nothing, instead of waiting for ever. A limit on
# processes does not bind root: run as root, the game plays as nobody.
set -euo pipefail
game=$(realpath "$1")

source "$(dirname "$0")/../support/x_server.sh"

start_x_server
export DISPLAY=$x_display QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY XDG_RUNTIME_DIR
# A home of the game's own, which it never writes in.
export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/home/config XDG_CACHE_HOME=$scratch/home/cache \
    XDG_DATA_HOME=$scratch/home/data XDG_STATE_HOME=$scratch/home/state
as_player=()
if [[ $(id -u) -eq 0 ]]; then
    as_player=(setpriv --reuid=65534 --regid=65534 --clear-groups)
    "${as_player[@]}" test -x "$game" || { echo "SKIP: nobody may not run $game"; exit 77; }
fi
message="le système refuse de créer un fil d'exécution"

# 1: the main thread is all there is room for. 2: room for one thread more, as root, where
# nobody runs nothing else; as another user, whose other processes count, like 1.
for limit in 1 2; do
    fail_context="(at most $limit processes)"
    play=$scratch/play-$limit
    mkdir "$play"
    [[ $(id -u) -eq 0 ]] && chown 65534:65534 "$play"
    status=0
    (cd "$play" && exec timeout 30 "${as_player[@]}" prlimit --nproc="$limit" "$game") \
        >"$scratch/out" 2>"$scratch/err" || status=$?
    [[ $status -ne 124 ]] || fail "the game never ended"
    [[ $status -ne 0 ]] || fail "the game ended with exit code 0"
    grep -qF "$message" "$scratch/err" || { cat "$scratch/err"; fail "no message on standard error"; }
    [[ -z "$(ls -A "$play")" ]] || fail "the game wrote $(ls -A "$play" | tr '\n' ' ')"
    echo "at most $limit processes: exit code $status, $(grep -cF 'Thread creation error' "$scratch/err") thread refused"
done
