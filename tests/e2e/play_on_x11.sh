#!/usr/bin/env bash
# The game on a real X server, played from outside as a player would: XTest clicks at the
# screen places of its controls, screenshots read back for what a player sees, and a close
# asked the way a window manager asks. With ZIBRAC_SCREENSHOT set, also saves the window
# during a round there.
set -euo pipefail
game=$(realpath "$1") probe=$(realpath "$2")

scratch=$(mktemp -d)
cleanup() {
    [[ -n "${game_pid:-}" ]] && kill "$game_pid" 2>/dev/null || true
    [[ -n "${xvfb_pid:-}" ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

# An X server on the first free display.
exec 3> "$scratch/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [[ -s "$scratch/display" ]] && break; sleep 0.1; done
export DISPLAY=":$(cat "$scratch/display")"
unset QT_QPA_PLATFORM WAYLAND_DISPLAY

mkdir "$scratch/play"
(cd "$scratch/play" && exec "$game") >"$scratch/game.log" 2>&1 &
game_pid=$!

# Waits, for at most ten seconds, for a visible window whose title matches.
find_window() {
    timeout 10 xdotool search --sync --onlyvisible --name "$1" | head -1
}

window=$(find_window '^Jeu de Zibrac à la Grimbalou\.\.\.$') || true
[[ -n "$window" ]] || { cat "$scratch/game.log"; fail "the main window never showed"; }
caption=$(xdotool getwindowname "$window")
[[ "$caption" == "Jeu de Zibrac à la Grimbalou..." ]] || fail "the window's caption is '$caption'"
eval "$(xdotool getwindowgeometry --shell "$window")" # X, Y, WIDTH, HEIGHT of the client area
[[ "$WIDTH x $HEIGHT" == "704 x 500" ]] || fail "the window is $WIDTH x $HEIGHT"
sleep 0.5

click() { xdotool mousemove $((X + $1)) $((Y + $2)) click 1; sleep 0.2; }
shot() { "$probe" screenshot "$scratch/$1.png"; }
count() { "$probe" count "$scratch/$1.png" $((X + $2)) $((Y + $3)) "$4" "$5" "$6"; }
# The play area, the report column.
play_area=(16 96 513 337)
report=(544 152 153 113)

[[ -s "$scratch/play/balgreen.gif" && -s "$scratch/play/Animation1.gif" ]] ||
    fail "the pictures were not written where the game was started"

shot idle
letters=$(count idle "${play_area[@]}" green)
(( letters > 1500 )) || fail "the banner's green letters are not in the play area ($letters pixels)"
(( $(count idle "${play_area[@]}" orange) < 10 )) || fail "the target shows before the round"
(( $(count idle "${report[@]}" ink) == 0 )) || fail "a report before any round"

click 588 64 # "Go Go Go !!!"
sleep 0.3
shot round
ball=$(count round "${play_area[@]}" orange)
(( ball > 40 )) || fail "no ball in the play area after Go Go Go !!! ($ball pixels)"
if [[ -n "${ZIBRAC_SCREENSHOT:-}" ]]; then
    "$probe" crop "$scratch/round.png" "$X" "$Y" 704 500 "$ZIBRAC_SCREENSHOT"
fi
for _ in 1 2 3; do click 30 110; done # shots on the bare panel

click 588 20 # "Infos..." shows three boxes, one after the other
for box in 1 2 3; do
    message=$(find_window '^Jeu de Zibrac$') || true
    [[ -n "$message" ]] || fail "box $box of Infos... never showed"
    eval "$(xdotool getwindowgeometry --shell --prefix BOX_ "$message")"
    xdotool mousemove $((BOX_X + BOX_WIDTH / 2)) $((BOX_Y + 5)) key Return
    for _ in $(seq 50); do
        xdotool search --onlyvisible --name '^Jeu de Zibrac$' | grep -qx "$message" || break
        sleep 0.1
    done
done
xdotool search --onlyvisible --name '^Jeu de Zibrac$' >/dev/null && fail "a box of Infos... stayed open"

click 588 104 # "Stop"
shot report
ink=$(count report "${report[@]}" ink)
(( ink > 60 )) || fail "no report after Stop ($ink pixels of text)"

"$probe" close "$window"
for _ in $(seq 100); do kill -0 "$game_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$game_pid" 2>/dev/null && fail "the game did not end after the close request"
status=0
wait "$game_pid" || status=$?
game_pid=
[[ $status -eq 0 ]] || { cat "$scratch/game.log"; fail "the game ended with exit code $status"; }
echo "played: $letters letter pixels, $ball ball pixels, $ink report pixels; exit code 0"
