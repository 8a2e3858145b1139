#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# tools/install-deps installs what is missing through apt-get: directly as root, through
# sudo otherwise, and without sudo it installs nothing and says how to run it as root. It
# runs here among stand-ins: a package database where nothing is installed, an id that
# gives the user id of the case, and apt-get and sudo that write down how they were called.
set -euo pipefail
install_deps=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }

# A folder of commands: the real grep and env, the stand-ins, and sudo when asked for.
commands() {
    local folder=$scratch/commands-$1
    mkdir -p "$folder"
    ln -sf "$(command -v grep)" "$folder/grep"
    ln -sf "$(command -v env)" "$folder/env"
    printf '#!/bin/sh\nexit 1\n' >"$folder/dpkg-query"
    printf '#!/bin/sh\necho "$USER_ID"\n' >"$folder/id"
    printf '#!/bin/sh\necho "apt-get $*" >> "%s/calls"\n' "$scratch" >"$folder/apt-get"
    if [[ "$1" == with-sudo ]]; then
        printf '#!/bin/sh\necho "sudo $1 $2" >> "%s/calls"\nexec "$@"\n' "$scratch" >"$folder/sudo"
    fi
    chmod +x "$folder"/*
    echo "$folder"
}

bash=$(command -v bash)
# user id | sudo | exit code | the first call made, or none | words on standard error
while IFS='|' read -r user_id sudo code first_call words; do
    rm -f "$scratch/calls"
    outcome=0
    USER_ID=$user_id PATH=$(commands "$sudo") "$bash" "$install_deps" --tests \
        >"$scratch/out" 2>"$scratch/err" || outcome=$?
    case="as user $user_id $sudo"
    [[ $outcome -eq $code ]] || fail "$case ended with $outcome: $(cat "$scratch/err")"
    first=$(head -1 "$scratch/calls" 2>/dev/null || echo none)
    [[ "$first" == "$first_call" ]] || fail "$case first called '$first'"
    [[ -z "$words" ]] || grep -qF -- "$words" "$scratch/err" || fail "$case said '$(cat "$scratch/err")'"
    # What the tests need is installed with the rest: git too, for the release tarball's test.
    if [[ $code -eq 0 ]]; then
        install=$(tail -1 "$scratch/calls")
        [[ "$install" == "apt-get install -y --no-install-recommends "* ]] ||
            fail "$case last called '$install'"
        for package in libgtest-dev xvfb openbox orca git; do
            [[ " $install " == *" $package "* ]] || fail "$case does not install $package: '$install'"
        done
    fi
done <<'CASES'
0|without-sudo|0|apt-get update|
1000|with-sudo|0|sudo apt-get update|
1000|without-sudo|1|none|as root, or as su -c '
CASES
exit $status
