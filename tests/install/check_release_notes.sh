#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The version and its date, stated once in the top CMakeLists.txt, are the latest release of
# the changelog and of the metainfo as the build writes it: a release cannot forget either.
set -euo pipefail
source=$1 version=$2 date=$3 metainfo=$4
status=0
fail() { echo "FAIL: $*"; status=1; }

latest=$(grep -m1 '^## ' "$source/CHANGELOG.md")
[[ "$latest" == "## $version ($date)" ]] ||
    fail "the changelog's latest release is '$latest', not '## $version ($date)'"
release=$(grep -m1 '<release ' "$metainfo" | sed 's/^ *//')
[[ "$release" == "<release version=\"$version\" date=\"$date\">" ]] ||
    fail "the metainfo's latest release is '$release'"
exit $status
