#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# `zibrac --version` and `zibrac --help` (-v, -h, --help-all) print their text and exit,
# before any window system is asked for and without writing a picture; any other command
# line starts the game as ever, which then writes its pictures where it is started, and
# says in one line which arguments it ignores: none of Qt's own.
set -euo pipefail
game=$1 version=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }

# The game's home and runtime folders, its own.
mkdir -m 700 "$scratch/runtime"
export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/home/config XDG_CACHE_HOME=$scratch/home/cache \
    XDG_DATA_HOME=$scratch/home/data XDG_STATE_HOME=$scratch/home/state XDG_RUNTIME_DIR=$scratch/runtime

# Runs the game with the arguments given, without a display, in a fresh folder; sets
# outcome, out (standard output) and err (standard error).
run() {
    rm -rf "$scratch/play" && mkdir "$scratch/play"
    outcome=0
    (cd "$scratch/play" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM \
        timeout 10 "$game" "$@" >"$scratch/out" 2>"$scratch/err") || outcome=$?
    out=$(cat "$scratch/out") err=$(cat "$scratch/err")
}
usage="Usage: zibrac [options]"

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
-v|zibrac (Jeu de Zibrac) $version
-version|zibrac (Jeu de Zibrac) $version
--help|$usage
-h|$usage
-help|$usage
--help-all|$usage
--version --help|zibrac (Jeu de Zibrac) $version
--help --version|$usage
-platform offscreen --version|zibrac (Jeu de Zibrac) $version
-reverse -stylesheet none.qss --help|$usage
other -v|zibrac (Jeu de Zibrac) $version
CASES

run --version
grep -qx "Copyright [0-9]* the Jeu de Zibrac developers" <<<"$out" ||
    fail "--version names no holder: $out"
grep -q "GNU General Public License, version 3 or any later" <<<"$out" ||
    fail "--version names no licence: $out"
run --help
grep -q -- "-v, --version" <<<"$out" || fail "--help does not tell of --version: $out"

# A text that cannot be written is a failure: into a full disk, or a pipe nobody reads.
outcome=0
"$game" --version >/dev/full 2>/dev/null || outcome=$?
[[ $outcome -eq 1 ]] || fail "--version into a full disk ended with $outcome"
outcome=0
perl -e 'pipe(my $read, my $write) or die; close $read; open(STDOUT, ">&", $write) or die;
    exec @ARGV' "$game" --help 2>/dev/null || outcome=$?
[[ $outcome -eq 1 ]] || fail "--help into a closed pipe ended with $outcome"

# Anything else starts the game, which writes its pictures and goes on playing; after -- nothing
# is an option. Qt takes its own options; the game names the others it ignores.
started() { [[ -s "$scratch/play/balgreen.gif" && -s "$scratch/play/Animation1.gif" ]]; }
while IFS='|' read -r arguments ignored; do
    eval "set -- $arguments"
    rm -rf "$scratch/play" && mkdir "$scratch/play"
    (cd "$scratch/play" && QT_QPA_PLATFORM=offscreen exec "$game" "$@") >"$scratch/out" 2>"$scratch/err" &
    game_pid=$!
    tries=0
    until started || ((++tries > 500)); do sleep 0.02; done
    if ! started; then
        kill "$game_pid" 2>/dev/null || true
        wait "$game_pid" 2>/dev/null || true
        # The others would wait as long for the same fault.
        fail "'$arguments' did not start the game within 10 s: $(cat "$scratch/err")"
        break
    elif ! kill "$game_pid" 2>/dev/null; then
        fail "'$arguments' ended instead of playing: $(cat "$scratch/err")"
    fi
    wait "$game_pid" 2>/dev/null || true
    said=$(grep '^Jeu de Zibrac : ' "$scratch/err" || true)
    [[ "$said" == "$ignored" ]] || fail "'$arguments' said '$said' of its arguments, not '$ignored'"
done <<'CASES'
|
-platform offscreen -reverse -style fusion|
--versions|Jeu de Zibrac : l'argument « --versions » est ignoré.
--Help -V|Jeu de Zibrac : les arguments « --Help » et « -V » sont ignorés.
-hv|Jeu de Zibrac : l'argument « -hv » est ignoré.
help 'two words'|Jeu de Zibrac : les arguments « help » et « two words » sont ignorés.
-- --version -x|Jeu de Zibrac : les arguments « -- », « --version » et « -x » sont ignorés.
CASES
exit $status
