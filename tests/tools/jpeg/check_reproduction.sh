#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The reward pictures' generator, run afresh, writes exactly the five committed pictures: a
# change to what it draws or writes must come with the pictures regenerated
# (regenerate_reward_pictures).
set -euo pipefail
generator=$1 committed=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$generator" "$scratch" >/dev/null
status=0
for level in 1 2 3 4 5; do
    picture=level$level.jpg
    difference=$(cmp "$scratch/$picture" "$committed/$picture" 2>&1) ||
        { echo "FAIL: $picture as drawn now differs from the committed one: $difference"; status=1; }
done
exit $status
