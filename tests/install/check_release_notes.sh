#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The version and its date, stated once in the top CMakeLists.txt, are the latest release of
# the changelog; the metainfo as the build writes it lists the same releases, newest first,
# each with its version and date. The metainfo's latest release takes the version from the
# build, so only the whole list tells a release the metainfo forgot (or kept twice).
set -euo pipefail
source=$1 version=$2 date=$3 metainfo=$4
status=0
fail() { echo "FAIL: $*"; status=1; }

latest=$(grep -m1 '^## ' "$source/CHANGELOG.md")
[[ "$latest" == "## $version ($date)" ]] ||
    fail "the changelog's latest release is '$latest', not '## $version ($date)'"

changelog_releases=$(sed -n 's/^## \([^ ]*\) (\([^)]*\))$/\1 \2/p' "$source/CHANGELOG.md")
metainfo_releases=$(grep '<release ' "$metainfo" |
    sed -E 's/.*<release( [^>]*)>.*/\1/' |
    awk '{ v = d = "?"
           if (match($0, / version="[^"]*"/)) v = substr($0, RSTART + 10, RLENGTH - 11)
           if (match($0, / date="[^"]*"/)) d = substr($0, RSTART + 7, RLENGTH - 8)
           print v, d }')
[[ -n "$metainfo_releases" ]] || fail "the metainfo $metainfo names no release"
[[ "$metainfo_releases" == "$changelog_releases" ]] ||
    fail "the metainfo's releases (version date, newest first) are:
$metainfo_releases
and the changelog's are:
$changelog_releases"
exit $status
