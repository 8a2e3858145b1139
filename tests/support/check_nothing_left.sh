#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A test killed outright, as CTest kills one at its time limit, leaves nothing behind: no
# process it started, however far it went (a session of its own, a parent gone before it),
# and not its scratch folder; and what it starts has a home and XDG folders of its own in
# that folder. Once for a test's script (test_folder.sh), once for a C++ test's children
# (StartChild, RunProgram): each killed with SIGKILL as soon as its children run.
#   check_nothing_left.sh <abandoned_children>
set -euo pipefail
children_program=$(realpath "$1")
support=$(realpath "$(dirname "$0")")
source "$support/x_server.sh"

alive() { local pid; for pid in "$@"; do [[ ! -e /proc/$pid ]] || return 0; done; return 1; }
none_alive() { ! alive "$@"; }

# The script: three sleeps, one its child, one left by a subshell that ended, one in a
# session of its own; then what its programs are given as home and XDG folders.
record=$scratch/record
cat >"$scratch/killed_test.sh" <<SCRIPT
#!/usr/bin/env bash
set -euo pipefail
source "$support/test_folder.sh"
sleep infinity &
echo \$! >>"$record.pids"
(sleep infinity & echo \$! >>"$record.pids")
setsid sleep infinity &
echo \$! >>"$record.pids"
env | grep -E '^(HOME|XDG_[A-Z_]+)=' | sort >"$record.env"
echo "\$scratch" >"$record.folder"
sleep infinity
SCRIPT
chmod +x "$scratch/killed_test.sh"
# Its output goes to a file: what it left must not hold this test's output open.
"$scratch/killed_test.sh" >"$scratch/killed_test.log" 2>&1 &
test_pid=$!
helpers+=($test_pid)
three_started() { [[ -s "$record.folder" && $(wc -l <"$record.pids") -eq 3 ]]; }
poll 20 three_started || fail "the script's test did not start its three processes"
mapfile -t started <"$record.pids"
helpers+=("${started[@]}")
folder=$(cat "$record.folder")
# Should the check fail, whatever the killed test left ends here.
trap 'end_test_processes "$folder"; rm -rf "$folder"; cleanup' EXIT
for variable in HOME XDG_CONFIG_HOME XDG_CACHE_HOME XDG_DATA_HOME XDG_STATE_HOME XDG_RUNTIME_DIR; do
    value=$(sed -n "s/^$variable=//p" "$record.env")
    [[ "$value" == "$folder"/* && -d "$value" ]] ||
        fail "the script's test gives its programs $variable='$value', not a folder in its own $folder"
    [[ $variable != XDG_RUNTIME_DIR || $(stat -c %a "$value") == 700 ]] ||
        fail "the script's test's runtime folder $value may be entered by others ($(stat -c %a "$value"))"
done
kill -KILL "$test_pid"
poll 10 none_alive "${started[@]}" ||
    fail "10 s after the script's test was killed, its processes $(for pid in "${started[@]}"; do alive "$pid" && echo -n "$pid "; done)still run"
poll 10 test ! -e "$folder" || fail "10 s after the script's test was killed, its folder $folder is still there"

# The C++ test: its StartChild child and its RunProgram child.
"$children_program" >"$scratch/children.out" 2>&1 &
program_pid=$!
helpers+=($program_pid)
two_children() { grep -qx ready "$scratch/children.out" && (($(pgrep -c -P "$program_pid") == 2)); }
poll 20 two_children || fail "the C++ test did not start its two children: $(cat "$scratch/children.out")"
mapfile -t children < <(pgrep -P "$program_pid")
helpers+=("${children[@]}")
kill -KILL "$program_pid"
poll 10 none_alive "${children[@]}" ||
    fail "10 s after the C++ test was killed, its children $(for pid in "${children[@]}"; do alive "$pid" && echo -n "$pid "; done)still run"
echo "killed outright, a script's test and a C++ test left nothing running"
