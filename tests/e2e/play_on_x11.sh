#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The game on a real X server, played from outside as a player would: XTest clicks at the
# screen places of its controls, screenshots and the server's own events read back for what
# a player sees, and a close asked the way a window manager asks. With ZIBRAC_WM=openbox the
# game runs under a reparenting window manager and a compositor (openbox, xcompmgr), as on a
# desktop. With ZIBRAC_SCREENSHOT set, also saves the window during a round there.
set -euo pipefail
game=$(realpath "$1") probe=$(realpath "$2")
window_manager=${ZIBRAC_WM:-}

source "$(dirname "$0")/../support/x_server.sh"
fail_context=${window_manager:+under $window_manager}

# An X server on the first free display. A key held down a while by a busy machine would
# repeat and dismiss the boxes that follow; here keys never repeat in a test's time.
start_x_server -ardelay 30000
export DISPLAY=$x_display
unset QT_QPA_PLATFORM WAYLAND_DISPLAY
screen_width=1280 screen_height=1024

# What openbox said, and which windows it took in or let go, for a failure's report.
openbox_said() {
    grep -v '^Openbox-Debug' "$scratch/openbox.log" | tr '\n' ' '
    echo "; its windows: $(grep -E 'Managing|Managed|nmanag|Trying|not managing' "$scratch/openbox.log" |
        sed 's/^Openbox-Debug: //' | tail -20 | paste -sd '|' -)"
}

if [[ "$window_manager" == openbox ]]; then
    # Ready once it has run its start-up command, which it runs when it has finished
    # starting: it names itself on the root window earlier than that. Its debugging output
    # tells, should the test fail, which windows it took in.
    openbox --sm-disable --debug --startup "touch '$scratch/openbox-ready'" >"$scratch/openbox.log" 2>&1 &
    helpers+=($!)
    poll 20 test -e "$scratch/openbox-ready" ||
        fail "openbox did not start: $(openbox_said)"
    xcompmgr >"$scratch/xcompmgr.log" 2>&1 &
    helpers+=($!)
elif [[ -n "$window_manager" ]]; then
    fail "unknown window manager '$window_manager'"
fi

mkdir "$scratch/play"
(cd "$scratch/play" && exec "$game") >"$scratch/game.log" 2>&1 &
game_pid=$!

# CLIENT_X, CLIENT_Y, CLIENT_WIDTH, CLIENT_HEIGHT, FRAME_X, FRAME_Y, FRAME_WIDTH,
# FRAME_HEIGHT, TRANSIENT_FOR and ICON of a window.
describe() { eval "$("$probe" describe "$1")"; }
# The frame in the middle of the screen, to the pixel; the window manager adds its frame
# after the window shows, so this may take a moment.
frame_centred() {
    describe "$1"
    (( FRAME_X == (screen_width - FRAME_WIDTH) / 2 && FRAME_Y == (screen_height - FRAME_HEIGHT) / 2 ))
}
check_centred() {
    poll 10 frame_centred "$1" ||
        fail "$2 is not centred: frame at $FRAME_X, $FRAME_Y, $FRAME_WIDTH x $FRAME_HEIGHT"
}

window=$(find_window '^Jeu de Zibrac à la Grimbalou\.\.\.$') || true
if [[ -z "$window" ]]; then
    cat "$scratch/game.log"
    [[ -z "$window_manager" ]] || echo "$window_manager said: $(openbox_said)"
    fail "the main window never showed; visible: $(visible_windows)"
fi
caption=$(xdotool getwindowname "$window")
[[ "$caption" == "Jeu de Zibrac à la Grimbalou..." ]] || fail "the window's caption is '$caption'"
describe "$window"
[[ "$CLIENT_WIDTH x $CLIENT_HEIGHT" == "704 x 500" ]] ||
    fail "the window is $CLIENT_WIDTH x $CLIENT_HEIGHT"
check_centred "$window" "the main window"
main_frame="$FRAME_X, $FRAME_Y, $FRAME_WIDTH x $FRAME_HEIGHT" main_icon=$ICON
(( main_icon != 0 )) || fail "the main window has no icon"
icon_name=$(xprop -id "$window" -notype _NET_WM_ICON_NAME)
[[ "$icon_name" == '_NET_WM_ICON_NAME = "Jeu de Zibrac"' ]] ||
    fail "the task bar would read: $icon_name"
X=$CLIENT_X Y=$CLIENT_Y # the client area, where the centring left it

click() { xdotool mousemove $((X + $1)) $((Y + $2)) click 1; }
shot() { "$probe" screenshot "$scratch/$1.png"; }
count() { "$probe" count "$scratch/$1.png" $((X + $2)) $((Y + $3)) "$4" "$5" "$6"; }
# The play area, the report column.
play_area=(16 96 513 337)
report=(544 152 153 113)

poll 20 test -s "$scratch/play/balgreen.gif" -a -s "$scratch/play/Animation1.gif" ||
    fail "the pictures were not written where the game was started"

# The banner's letters: how many of them show depends on which of its frames is on screen,
# and their edges on how the frames were drawn; a banner missing shows none.
banner_shown() { shot idle && letters=$(count idle "${play_area[@]}" green) && (( letters > 1500 )); }
poll 20 banner_shown || fail "the banner's green letters are not in the play area ($letters pixels)"
idle_orange=$(count idle "${play_area[@]}" orange)
(( idle_orange == 0 )) || fail "the target shows before the round ($idle_orange pixels of its dark side)"
(( $(count idle "${report[@]}" ink) == 0 )) || fail "a report before any round"

click 588 64 # "Go Go Go !!!"
# The whole ball, as its picture has it: every pixel of its dark side, never leaving the play
# area. A screenshot between two parts of a repaint may catch it half moved: looked at again.
ball_pixels=$("$probe" count "$scratch/play/balgreen.gif" 0 0 42 42 orange)
ball_shown() { shot round && ball=$(count round "${play_area[@]}" orange) && (( ball == ball_pixels )); }
poll 20 ball_shown || fail "the ball in the play area after Go Go Go !!! has $ball pixels of its dark side, its picture $ball_pixels"
if [[ -n "${ZIBRAC_SCREENSHOT:-}" ]]; then
    "$probe" crop "$scratch/round.png" "$X" "$Y" 704 500 "$ZIBRAC_SCREENSHOT"
fi
for _ in 1 2 3; do click 30 110; done # shots on the bare panel

# A box of the game: its own window, transient for the main window, with the game's icon,
# centred frame and all, and wide enough for its caption "Jeu de Zibrac" in the title bar
# with the window manager's buttons beside it.
check_box() {
    describe "$1"
    (( TRANSIENT_FOR == window )) || fail "$2 is transient for $TRANSIENT_FOR, not the main window"
    (( ICON == main_icon )) || fail "$2 does not show the game's icon"
    (( FRAME_WIDTH >= 200 )) || fail "$2 is $FRAME_WIDTH px wide, too narrow for its caption"
    check_centred "$1" "$2"
}
# Under a window manager a window the game has hidden keeps its frame on screen until the
# window manager lets it go, in its own time: a click there meanwhile reaches the frame, not
# the game. A window is gone once it is hidden and no longer among the manager's clients.
clients() { xprop -root _NET_CLIENT_LIST | grep -o '0x[0-9a-f]*' || true; }
let_go() { [[ -z "$window_manager" ]] || ! clients | grep -qx "$(printf '0x%x' "$1")"; }
box_gone() { ! xdotool search --onlyvisible --name '^Jeu de Zibrac$' | grep -qx "$1" && let_go "$1"; }
dismiss_box() {
    describe "$1"
    xdotool mousemove $((CLIENT_X + CLIENT_WIDTH / 2)) $((CLIENT_Y + 5)) key Return
    poll 20 box_gone "$1" || fail "$2 stayed open"
}

click 588 20 # "Infos..." shows three boxes, one after the other
for box in 1 2 3; do
    message=$(find_window '^Jeu de Zibrac$') || true
    [[ -n "$message" ]] || fail "box $box of Infos... never showed; visible: $(visible_windows)"
    check_box "$message" "box $box of Infos..."
    dismiss_box "$message" "box $box of Infos..."
done
xdotool search --onlyvisible --name '^Jeu de Zibrac$' >/dev/null && fail "a box of Infos... stayed open"

click 588 104 # "Stop"
# Text's pixels: how many are dark depends on the font's rendering; no report shows none.
report_shown() { shot report && ink=$(count report "${report[@]}" ink) && (( ink > 60 )); }
poll 20 report_shown || fail "no report after Stop ($ink pixels of text)"

# The first level's code opens its reward window, which fades in and, clicked, fades out;
# every step of both fades reaches the server, where a compositor reads it.
click 608 330 # the code box
xdotool type --delay 5 "Lune grise"
click 608 300 # "Code de fin du niveau"
message=$(find_window '^Jeu de Zibrac$') || true
[[ -n "$message" ]] || fail "no box after the first level's code"
check_box "$message" "the code's box"
dismiss_box "$message" "the code's box"
"$probe" fade 10 >"$scratch/fade" 2>"$scratch/fade.log" &
fade_pid=$!
helpers+=($fade_pid)
poll 20 grep -q watching "$scratch/fade" || fail "the fade's watch did not start"
click 560 368 # "Niveau 1"
reward_shown() {
    shot reward
    [[ "$("$probe" count "$scratch/reward.png" $((screen_width / 2 - 20)) $((screen_height / 2 - 20)) 40 40 ink)" -gt 0 ]] ||
        [[ "$(xdotool search --onlyvisible --classname zibrac | wc -l)" -ge 2 ]]
}
poll 20 reward_shown || fail "the first level's reward window never showed"
poll 20 grep -q opaque "$scratch/fade" || fail "the first level's reward window never faded in"
xdotool mousemove $((screen_width / 2)) $((screen_height / 2)) click 1
wait "$fade_pid" || fail "the fade's watch failed"
eval "$(grep FADE_ "$scratch/fade")"
# The watch may start too late for part of the fade-in, which begins as the window appears,
# never for the fade-out: at least its 255 values.
(( FADE_CHANGES >= 255 )) || { cat "$scratch/fade.log"; fail "only $FADE_CHANGES opacity values of the two fades reached the server"; }
# Step by step: read back on each change, the window the game fades shows many of its
# values, where a fade sent all at once shows its last one or two. (What a compositor reads
# on the top-level window under a window manager, the frame, is the window manager's copy,
# made in its own time: on a busy machine it may copy only a few values, so it is told, not
# checked; that it copies them at all is.)
(( FADE_VALUES >= 10 )) ||
    { cat "$scratch/fade.log"; fail "only $FADE_VALUES opacity values read back during the fades: they came all at once"; }
(( FADE_SHOWN_CHANGES >= 1 )) ||
    { cat "$scratch/fade.log"; fail "no opacity value reached the top-level window, where a compositor reads it"; }

# Every level's window fades in on its picture: the server changes its opacity above the
# value it was made with only once it has painted it. The last level's code unlocks all five.
rewards_shown() { xdotool search --onlyvisible --classname zibrac | wc -l; }
main_alone() { (($(rewards_shown) == 1)) && { [[ -z "$window_manager" ]] || (($(clients | wc -l) == 1)); }; }
poll 20 main_alone || fail "the first level's window did not close"
click 608 330
xdotool key ctrl+a BackSpace
xdotool type --delay 5 "trois chandelle"
click 608 300
message=$(find_window '^Jeu de Zibrac$') || true
[[ -n "$message" ]] || fail "no box after the last level's code"
dismiss_box "$message" "the last level's code box"
"$probe" paint-order 60 5 >"$scratch/order" 2>"$scratch/order.log" &
order_pid=$!
helpers+=($order_pid)
poll 20 grep -q watching "$scratch/order" || fail "the painting's watch did not start"
level_places=("560 368" "608 368" "656 368" "560 384" "608 384")
for level in 1 2 3 4 5; do
    # shellcheck disable=SC2086 # the place is two numbers
    click ${level_places[level - 1]}
    if ((level == 5)); then
        message=$(find_window '^Jeu de Zibrac$') || true
        [[ -n "$message" ]] || fail "no warning before the last level's window"
        dismiss_box "$message" "the last level's warning"
    fi
    opaque_windows() { (($(grep -c opaque "$scratch/order") >= level)); }
    poll 20 opaque_windows || fail "the window of level $level never faded in"
    xdotool mousemove $((screen_width / 2)) $((screen_height / 2)) click 1
    poll 20 main_alone || fail "the window of level $level did not close"
done
wait "$order_pid" || { cat "$scratch/order.log"; fail "the painting's watch failed"; }
eval "$(grep PAINT_ORDER "$scratch/order")"
# One change may come before: the value the window is made with, before it is shown.
for changes in $PAINT_ORDER; do
    ((changes <= 1)) ||
        fail "opacity changes before the first painting, level by level: $PAINT_ORDER"
done

# The close asked as a window manager asks it: the shrink, watched change by change. A
# window manager may apply two of the game's changes at once, so a size or two may be
# skipped; the centre strays by at most the 6 px of a width change before its move.
eval "$("$probe" shrink "$window")" || fail "the main window was not unmapped after the close request"
(( SHRINK_DISORDER == 0 )) || fail "$SHRINK_DISORDER sizes of the shrink were skipped or out of order"
# 51 widths and 50 heights: the last height change finds the window at its smallest already.
(( SHRINK_SIZES == 101 )) || fail "the server applied only $SHRINK_SIZES sizes of the shrink"
(( SHRINK_DRIFT <= 6 )) || fail "the shrinking window's centre strayed by $SHRINK_DRIFT px"
await_game_end 20 "after the close request"
expect_game_status_0
echo "played${window_manager:+ under $window_manager}: $letters letter pixels, $ball ball pixels," \
     "$ink report pixels; main frame at $main_frame;" \
     "fades: $FADE_CHANGES opacity values received, $FADE_VALUES distinct read back;" \
     "$FADE_SHOWN_CHANGES on the top-level window, $FADE_SHOWN_VALUES distinct read back there;" \
     "opacity changes before the first painting, level by level: $PAINT_ORDER;" \
     "shrink: $SHRINK_SIZES sizes in order in $SHRINK_MS ms, centre within $SHRINK_DRIFT px; exit code 0"
