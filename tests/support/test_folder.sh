# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the tests' scripts: a scratch folder of the test's own, and an end for every
# process the test starts, however the test ends.
#   scratch  the folder; it holds the home and XDG folders of everything the test starts,
#            so that openbox's log, a font cache or orca's settings land there and none of
#            the settings of whoever runs the suite reach the test
# end_test_processes ends what is still running; the test's clean-up calls it, and a watcher
# outside the test's processes does it, and removes the folder, should the test be killed.
scratch=$(mktemp -d)
source "$(dirname "${BASH_SOURCE[0]}")/test_processes.sh"
export ZIBRAC_TEST_FOLDER=$scratch
# Started from a subshell that ends at once, the watcher is nobody's child in the test: a
# kill of the test and all below it leaves it watching. Its output goes nowhere, so that
# CTest does not wait for it.
(setsid "$(dirname "${BASH_SOURCE[0]}")/test_processes.sh" outlive $$ "$scratch" \
    </dev/null >/dev/null 2>&1 &)

export HOME=$scratch/home
export XDG_CONFIG_HOME=$HOME/.config XDG_CACHE_HOME=$HOME/.cache XDG_DATA_HOME=$HOME/.local/share
export XDG_STATE_HOME=$HOME/.local/state XDG_RUNTIME_DIR=$scratch/runtime
mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME" "$XDG_STATE_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
