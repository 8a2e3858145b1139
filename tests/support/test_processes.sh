#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The processes a test's script started, and their end. Each carries the mark
# ZIBRAC_TEST_FOLDER=<the test's scratch folder> in the environment it inherited, wherever it
# went since: into a session or terminal of its own (orca under script), or away from a
# parent that ended before it. Sourced; run as
#     test_processes.sh outlive <the test's process> <its scratch folder>
# it waits for the test to end, then ends what the test left running and removes its folder.
# That is for a test killed outright, which runs no clean-up of its own: CTest's SIGKILL at
# the time limit reaches only the processes still below the test, a kill by hand none.

# The processes still running with the folder's mark, but this shell and the subshell that
# looks.
test_processes() {
    local mark="ZIBRAC_TEST_FOLDER=$1" environments=(/proc/[0-9]*/environ) file pid
    for file in $(grep -lzxF -- "$mark" "${environments[@]}" 2>/dev/null || true); do
        pid=${file#/proc/}
        pid=${pid%/environ}
        [[ $pid == "$$" || $pid == "$BASHPID" ]] || echo "$pid"
    done
}

# Asks every process with the folder's mark to end, gives them five seconds (an X server
# removes its socket and lock file as it ends), then kills those still there.
end_test_processes() {
    local folder=$1 left i
    left=$(test_processes "$folder")
    [[ -n "$left" ]] || return 0
    # shellcheck disable=SC2086 # a list of process numbers
    kill -TERM $left 2>/dev/null || true
    for ((i = 0; i < 250; i++)); do
        left=$(test_processes "$folder")
        [[ -n "$left" ]] || return 0
        sleep 0.02
    done
    # shellcheck disable=SC2086
    kill -KILL $left 2>/dev/null || true
}

if [[ "${BASH_SOURCE[0]}" == "$0" && "${1:-}" == outlive && $# -eq 3 ]]; then
    tail --pid="$2" --sleep-interval=0.2 --follow /dev/null
    end_test_processes "$3"
    rm -rf "$3"
fi
