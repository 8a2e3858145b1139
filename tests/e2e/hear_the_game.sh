#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What a player who cannot see the screen hears: orca, the screen reader, reads the game on
# an X server of its own, through the accessibility bus of a private D-Bus session, while the
# player plays from the keyboard alone. What orca says comes back from its debug log, step by
# step: after each key, the exact lines it spoke, its echo of the keys aside.
#   keyboard  the track bar (End, Home, and found again after a move), back to "Go Go Go !!!"
#             (space), "Stop", a code and the first reward window, closed by Escape, and the
#             three boxes of "Infos..."
#   time-out  a round left to run out on its clock
# Orca runs with the home and runtime folder the test gives everything it starts, settings
# of its own in the scratch folder, and without a speech server: it logs what it would say.
set -euo pipefail
shopt -s extglob # for the expected lines that take one of several exact forms
game=$(realpath "$1") session=$2
export LANG=C.UTF-8 # orca's own words (the roles) in English, the game's in French
unset LANGUAGE LC_ALL

source "$(dirname "$0")/../support/x_server.sh"
fail_context="($session)"

# Orca runs once per user: the screen reader's tests of all the user's suites take turns,
# and another orca, the player's own screen reader, would make this one give up at its start.
# Where orca is not to be had, the test cannot run, which is no fault of the game's: it is
# left out (exit code 77), saying why.
orca_lock="${TMPDIR:-/tmp}/zibrac-orca-$(id -u).lock"
exec 5>>"$orca_lock" || fail "cannot open the lock $orca_lock of the screen reader's tests"
if ! flock -w 60 5; then
    echo "SKIP: another suite's screen reader test of this user has had orca for a minute"
    exit 77
fi
if others=$(pgrep -u "$(id -u)" -x orca); then
    echo "SKIP: an orca of this user is running already (process $others); orca runs once per user"
    exit 77
fi

start_x_server -ardelay 30000
export DISPLAY=$x_display
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

mkdir "$scratch/orca-settings"

# The D-Bus session; it starts the accessibility bus and its registry when the first one asks.
dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$scratch/bus" >"$scratch/dbus.log" 2>&1 &
helpers+=($!)
poll 20 test -s "$scratch/bus" || fail "the D-Bus session did not start"
DBUS_SESSION_BUS_ADDRESS=$(head -1 "$scratch/bus")
export DBUS_SESSION_BUS_ADDRESS

# No speech server: orca would start one, which would look for a sound card.
SPEECHD_CMD=$(command -v false)
export SPEECHD_CMD SPEECHD_ADDRESS="unix_socket:$scratch/no-speech-server"

# Orca writes its debug log line by line only to a terminal; script gives it one and copies
# what it writes to the log at once.
log=$scratch/orca.log
SHELL=/bin/sh script --quiet --flush --return --command \
    "exec orca --user-prefs=$scratch/orca-settings --disable=braille --disable=braille-monitor --debug-file=/dev/tty" \
    "$log" </dev/null >/dev/null 2>&1 &
helpers+=($!)
orca_terminal=$!

# Everything orca spoke, in order, one utterance a line, each line break within it shown as
# "↵"; its echo of the keys ends with a space. In the log (whose lines the terminal ends with
# CR LF) an utterance starts after "<time> - SPEECH OUTPUT: '" and ends at the quote before
# its voice's settings, "'{...}" (after a space for an echo), on that line or a later one: a
# text of several lines, as the boxes of "Infos..." show, goes on over the lines that follow,
# each indented by the width of the time stamp. An utterance broken off ends in "↵(cut)".
spoken() {
    tr -d '\r' <"$log" | awk '
        function close_utterance() {
            if (!sub(/\047 ?\{[^{}]*\}$/, "", text))
                text = text "↵(cut)"
            print text
            open = 0
        }
        /^[0-9:.]+ - SPEECH OUTPUT: \047/ {
            if (open)
                close_utterance()
            text = $0
            sub(/^[0-9:.]+ - SPEECH OUTPUT: \047/, "", text)
            open = 1
        }
        !/^[0-9:.]+ - SPEECH OUTPUT: \047/ && open {
            if (!sub(/^                  /, ""))
                close_utterance()
            else
                text = text "↵" $0
        }
        open && text ~ /\047 ?\{[^{}]*\}$/ { close_utterance() }
        END { if (open) close_utterance() }
    '
}
said() { spoken | grep -v ' $' || true; }
transcript() { spoken | sed 's/^/    heard: /'; }
fail_hearing() { echo "what orca said:"; transcript; fail "$@"; }

# An orca of this user started by another suite after the look above (one whose TMPDIR, and
# so its lock, is not ours) makes this one give up at once.
taken="Another screen reader process is already running"
poll 20 grep -qsE "SPEECH OUTPUT: 'Screen reader on.'|$taken" "$log" ||
    { cat "$log"; fail "orca did not start"; }
if grep -qs "$taken" "$log"; then
    echo "SKIP: an orca of this user started meanwhile; orca runs once per user"
    exit 77
fi
orca_pid=$(pgrep -P "$orca_terminal" -x orca) || fail "orca runs outside its terminal"
# Orca is gone before the test ends: the next one finds no orca running.
stop_orca() {
    kill -KILL "$orca_pid" 2>/dev/null || true
    poll 10 eval '! kill -0 "$orca_pid" 2>/dev/null' || echo "orca (process $orca_pid) did not end"
}
trap 'stop_orca; cleanup' EXIT

# What orca said after line $1 of its speech, echoes aside, is exactly the lines given, each a
# pattern ([[ == ]], with extglob's @(a|b) for a line that takes one of several exact forms).
said_since() {
    local from=$1
    shift
    mapfile -t heard < <(said | tail -n +$((from + 1)))
    ((${#heard[@]} == $#)) || return 1
    local i=0 expected
    for expected in "$@"; do
        # shellcheck disable=SC2053 # the expected line is a pattern
        [[ ${heard[i]} == $expected ]] || return 1
        i=$((i + 1))
    done
}

# step SECONDS KEY EXPECTED...: presses the key (none for "-"), then waits that long at most for
# orca to say exactly the expected lines.
step() {
    local seconds=$1 key=$2
    shift 2
    local from
    from=$(said | wc -l)
    [[ $key == - ]] || xdotool key "$key"
    poll "$seconds" said_since "$from" "$@" ||
        fail_hearing "after '$key', orca said [${heard[*]/%/|}] instead of [${*/%/|}]"
}

mkdir "$scratch/play"
(cd "$scratch/play" && QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 exec "$game") >"$scratch/game.log" 2>&1 &
game_pid=$!

frame="Jeu de Zibrac à la Grimbalou... frame."
step 30 - "$frame" "Go Go Go !!! push button."
case "$session" in
keyboard)
    step 20 Tab "Stop push button."
    step 20 Tab "Quitter push button."
    step 20 Tab "Choix du niveau de difficultées : slider 0." "Facile."
    step 20 End "4" "Malade de la gachette."
    step 20 Home "0" "Facile."
    # Left and found again, the track bar says where its thumb was left.
    step 20 Right "1" "Entre Facile et Intermédiaire."
    step 20 Tab "Niveau 1 push button."
    step 20 shift+Tab "Choix du niveau de difficultées : slider 1." "Entre Facile et Intermédiaire."
    step 20 Home "0" "Facile."
    step 20 shift+Tab "Quitter push button."
    step 20 shift+Tab "Stop push button."
    step 20 shift+Tab "Go Go Go !!! push button."
    step 20 space "Temps : 0 secondes."
    step 20 Tab "Stop push button."
    # Played for a second or two, with no shot: the seconds are the clock's, and once the
    # clock has ticked the report has a score and a rate too.
    step 20 space "@(Tirs : 0, Gagnés : 0, Temps : 0 secondes, Réussite : 100%|Tirs : 0, Gagnés : 0, Temps : [1-9]*([0-9]) secondes, Réussite : 100%, Score : 0 points, Cadence : 0.0 tirs/sec.)"
    step 20 shift+Tab "Go Go Go !!! push button." # the focus stayed on "Stop"
    step 20 shift+Tab "Code de fin du niveau push button."
    step 20 shift+Tab "Code de fin du niveau text."
    xdotool type --delay 20 "Lune grise"
    step 20 Tab "Code de fin du niveau push button."
    step 20 space "alert Jeu de Zibrac." "Niveau 1 débloqué." "OK push button."
    step 20 Return "$frame" "Code de fin du niveau push button."
    step 20 Tab "Go Go Go !!! push button."
    step 20 Tab "Stop push button."
    step 20 Tab "Quitter push button."
    step 20 Tab "Choix du niveau de difficultées : slider 0." "Facile."
    step 20 Tab "Niveau 1 push button."
    step 20 space "Double-Clikez pour Fermer frame." "Image du niveau 1 image." \
        "Échap ou un clic ferme l'image."
    step 20 Escape "$frame" "Niveau 1 push button."
    # Each box of "Infos..." is heard whole, line breaks and all.
    step 20 Tab "Niveau 2 push button."
    step 20 Tab "Infos... push button."
    step 20 space "alert Jeu de Zibrac." \
        "Ce jeu est composé en 5 niveaux, si pour chacun↵ de ces niveaux, vous remplissez les conditions↵nécessaires, alors vous aurez l'image de fin du ↵niveau de débloquée..." \
        "OK push button."
    step 20 Return "alert Jeu de Zibrac." \
        "Les conditions de débloquage sont : ↵-remplir les autres conditions en 30 secondes maximum↵-effectuer 40 tirs minimum↵-avoir un taux de réussite > 60 %" \
        "OK push button."
    step 20 Return "alert Jeu de Zibrac." \
        "Il vous suffit de clicker sur l'image pour la faire disparaître..." "OK push button."
    xdotool key Return
    ;;
time-out)
    # The clock ends the round on its 41st tick; nothing is said in between, and the report
    # once.
    step 60 space "Temps : 0 secondes." \
        "Tirs : 0, Gagnés : 0, Temps : 40 secondes, Réussite : 100%, Score : 0 points, Cadence : 0.0 tirs/sec."
    step 20 Tab "Stop push button." # the focus stayed on "Go Go Go !!!"
    ;;
*)
    fail "no session '$session'"
    ;;
esac

kill -0 "$game_pid" 2>/dev/null || { cat "$scratch/game.log"; fail "the game ended"; }
echo "what orca said, in order:"
transcript
