# shellcheck shell=bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What the install checks share; sourced. Each check sets status=1 through fail.
# shellcheck disable=SC2034 # read by the scripts that source this one
status=0
fail() { echo "FAIL: $*"; status=1; }

# The value of a key in the desktop entry given.
desktop_key() { sed -n "s/^$2=//p" "$1"; }

# The folder the program was installed to, as its launcher names it.
launcher_binary() { sed -n "s/^binary='\(.*\)'$/\1/p" "$1"; }

# Runs the command of the menu entry given, as a desktop would with the HOME given, for a
# few seconds, and checks that the game ran and wrote its pictures in its cache folder.
play_from_menu() {
    local entry=$1 home=$2
    local exec_line
    exec_line=$(desktop_key "$entry" Exec)
    local command=${exec_line#\"}
    command=${command%\"}
    mkdir -p "$home"
    local outcome=0
    (cd / && env -u XDG_CACHE_HOME HOME="$home" QT_QPA_PLATFORM=offscreen \
        timeout 4 "$command") >"$home/game.log" 2>&1 || outcome=$?
    # Still running when the time was up: the game had started.
    [[ $outcome -eq 124 ]] || fail "the menu's command $command ended with $outcome: $(cat "$home/game.log")"
    local picture
    for picture in balgreen.gif Animation1.gif; do
        [[ -s "$home/.cache/zibrac/$picture" ]] || fail "started from the menu, the game wrote no $picture"
    done
}

# Whether the manual page given names the path given, which troff writes with \- for -.
manual_names() { grep -qF -- "${2//-/\\-}" "$1"; }

# Every text file below the folder given that names the text given.
files_naming() { grep -rlIF -e "$2" "$1" || true; }
