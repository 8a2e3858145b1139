#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The menu's launcher starts the game in a folder of its own under the user's cache folder,
# made if missing, following the XDG rules; when it cannot, it says why on standard error
# and in a box. A stand-in program that prints its working folder plays the game here, and
# the launcher sees only the commands of a folder of stand-ins: a user database that gives
# the home folder chosen by the case, and dialog programs that write down what they show.
set -euo pipefail
template=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
sed "s|@ZIBRAC_BINARY@|/bin/pwd|" "$template" > "$scratch/launcher"
chmod +x "$scratch/launcher"
status=0
fail() { echo "FAIL: $*"; status=1; }

# A folder of commands: the few real ones the launcher uses, getent answering with the
# home folder $passwd_home, and the dialog programs named.
commands() {
    local folder=$scratch/commands-$RANDOM$RANDOM
    mkdir "$folder"
    local tool
    for tool in mkdir id cut; do ln -s "$(command -v "$tool")" "$folder/$tool"; done
    printf '#!/bin/sh\n[ -n "$PASSWD_HOME" ] && echo "player:x:1000:1000::$PASSWD_HOME:/bin/sh"\n' \
        > "$folder/getent"
    for tool in "$@"; do
        printf '#!/bin/sh\nprintf "%%s\\n" "$0 $*" >> "%s/box.log"\n' "$scratch" > "$folder/$tool"
    done
    # The stand-ins only: a chmod through the links would change the system's own commands.
    (cd "$folder" && chmod +x getent "$@")
    echo "$folder"
}

# Runs the launcher from a working folder of its own with HOME and XDG_CACHE_HOME unset
# but for the NAME=value given, a display unless $display is empty, and prints where the
# game played.
display=:99
launch() {
    local from=$scratch/from
    rm -rf "$from" "$scratch/box.log" && mkdir "$from"
    (cd "$from" && env -u HOME -u XDG_CACHE_HOME -u WAYLAND_DISPLAY -u DISPLAY \
        ${display:+DISPLAY=$display} PASSWD_HOME="${passwd_home:-}" PATH="$path" "$@" \
        "$scratch/launcher" 2>"$scratch/stderr")
}

path=$(commands zenity)
home=$scratch/home
mkdir -p "$home"
# Where the game must play: environment, the user database's home, the folder expected.
while IFS='|' read -r environment passwd_home expected; do
    eval "set -- $environment; passwd_home=\"$passwd_home\" expected=\"$expected\""
    shown=$(launch "$@") || { fail "with $environment the launcher failed: $(cat "$scratch/stderr")"; continue; }
    [[ "$shown" == "$expected" ]] || fail "with $environment ran in '$shown'"
    [[ -z "$(ls -A "$scratch/from")" ]] || fail "with $environment left '$(ls -A "$scratch/from")' in its working folder"
done <<'CASES'
XDG_CACHE_HOME=$scratch/cache HOME=$home||$scratch/cache/zibrac
HOME=$home||$home/.cache/zibrac
XDG_CACHE_HOME= HOME=$home||$home/.cache/zibrac
XDG_CACHE_HOME=cache HOME=$home||$home/.cache/zibrac
XDG_CACHE_HOME=./cache HOME=$home||$home/.cache/zibrac
XDG_CACHE_HOME=-m777 HOME=$home||$home/.cache/zibrac
XDG_CACHE_HOME=--help HOME=$home||$home/.cache/zibrac
|$home|$home/.cache/zibrac
HOME=|$home|$home/.cache/zibrac
HOME=home|$home|$home/.cache/zibrac
HOME=-v|$home|$home/.cache/zibrac
HOME=/|$home|$home/.cache/zibrac
CASES

# Where it cannot play, nothing is started and the box says why.
touch "$scratch/a-file"
while IFS='|' read -r environment passwd_home words; do
    eval "set -- $environment; passwd_home=\"$passwd_home\""
    if shown=$(launch "$@"); then fail "with $environment the game started in '$shown'"; continue; fi
    [[ -z "$shown" ]] || fail "with $environment the game started in '$shown'"
    [[ ! -e /.cache/zibrac ]] || fail "with $environment a folder /.cache/zibrac was made"
    grep -q "$words" "$scratch/stderr" || fail "with $environment standard error says '$(cat "$scratch/stderr")'"
    grep -q "zenity .*$words" "$scratch/box.log" 2>/dev/null ||
        fail "with $environment the box says '$(cat "$scratch/box.log" 2>/dev/null)'"
done <<'CASES'
||Aucun dossier personnel
HOME=||Aucun dossier personnel
HOME=/|/|Aucun dossier personnel
HOME=relative|relative|Aucun dossier personnel
XDG_CACHE_HOME=$scratch/a-file||ne peut être créé
XDG_CACHE_HOME=$scratch/a-file/below HOME=$home||ne peut être créé
CASES

# Without zenity the other dialog programs, in turn; without a display, standard error only.
for dialogs in "kdialog xmessage notify-send" "xmessage notify-send" "notify-send"; do
    path=$(commands $dialogs)
    launch >/dev/null && fail "without a home the game started"
    first=${dialogs%% *}
    grep -q "^$path/$first .*Aucun dossier personnel" "$scratch/box.log" 2>/dev/null ||
        fail "with $dialogs the box says '$(cat "$scratch/box.log" 2>/dev/null)'"
done
display='' launch >/dev/null && fail "without a home the game started"
[[ ! -e "$scratch/box.log" ]] || fail "without a display a box was asked for: $(cat "$scratch/box.log")"
grep -q "Aucun dossier personnel" "$scratch/stderr" || fail "without a display standard error says nothing"

# A game missing from its place is said so too.
sed "s|@ZIBRAC_BINARY@|$scratch/no-game|" "$template" > "$scratch/launcher"
path=$(commands zenity)
launch HOME="$home" >/dev/null && fail "a missing game started"
grep -q "zenity .*introuvable.*$scratch/no-game" "$scratch/box.log" 2>/dev/null ||
    fail "for a missing game the box says '$(cat "$scratch/box.log" 2>/dev/null)'"
exit "$status"
