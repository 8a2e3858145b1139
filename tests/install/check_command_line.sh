#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# `zibrac --version` and `zibrac --help` print their text and exit, before any window system
# is asked for and without writing a picture; any other command line starts the game as
# ever, which then writes its pictures where it is started.
set -euo pipefail
game=$1 version=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }

# Runs the game with the arguments given, without a display, in a fresh folder; sets
# outcome, out (standard output) and err (standard error).
run() {
    rm -rf "$scratch/play" && mkdir "$scratch/play"
    outcome=0
    (cd "$scratch/play" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
        timeout 10 "$game" "$@" >"$scratch/out" 2>"$scratch/err") || outcome=$?
    out=$(cat "$scratch/out") err=$(cat "$scratch/err")
}

# Arguments | what the first line of standard output is
while IFS='|' read -r arguments first_line; do
    eval "set -- $arguments"
    run "$@"
    [[ $outcome -eq 0 ]] || fail "$arguments ended with $outcome: $err"
    [[ "${out%%$'\n'*}" == "$first_line" ]] || fail "$arguments first printed '${out%%$'\n'*}'"
    [[ -z "$err" ]] || fail "$arguments wrote on standard error: $err"
    [[ -z "$(ls -A "$scratch/play")" ]] || fail "$arguments wrote $(ls -A "$scratch/play")"
done <<CASES
--version|zibrac (Jeu de Zibrac) $version
--help|Usage: zibrac [--help | --version]
--version --help|zibrac (Jeu de Zibrac) $version
--help --version|Usage: zibrac [--help | --version]
-platform offscreen --version|zibrac (Jeu de Zibrac) $version
CASES

run --version
grep -qx "Copyright [0-9]* the Jeu de Zibrac developers" <<<"$out" ||
    fail "--version names no holder: $out"
grep -q "GNU General Public License, version 3 or any later" <<<"$out" ||
    fail "--version names no licence: $out"
run --help
grep -q -- "--version" <<<"$out" || fail "--help does not tell of --version: $out"

# A text that cannot be written is a failure.
outcome=0
"$game" --version >/dev/full 2>/dev/null || outcome=$?
[[ $outcome -eq 1 ]] || fail "--version into a full disk ended with $outcome"

# Anything else starts the game, which writes its pictures and goes on playing; after -- nothing
# is an option.
started() { [[ -s "$scratch/play/balgreen.gif" && -s "$scratch/play/Animation1.gif" ]]; }
for arguments in "" "--versions" "-version" "--Help" "-h" "help" "-- --version"; do
    eval "set -- $arguments"
    rm -rf "$scratch/play" && mkdir "$scratch/play"
    (cd "$scratch/play" && QT_QPA_PLATFORM=offscreen exec "$game" "$@") >"$scratch/out" 2>&1 &
    game_pid=$!
    tries=0
    until started || ((++tries > 500)); do sleep 0.02; done
    if ! started; then
        kill "$game_pid" 2>/dev/null || true
        wait "$game_pid" 2>/dev/null || true
        # The others would wait as long for the same fault.
        fail "'$arguments' did not start the game within 10 s: $(cat "$scratch/out")"
        break
    elif ! kill "$game_pid" 2>/dev/null; then
        fail "'$arguments' ended instead of playing: $(cat "$scratch/out")"
    fi
    wait "$game_pid" 2>/dev/null || true
done
exit $status
