#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The dist target writes zibrac-<version>.tar.gz with every committed file of HEAD below
# zibrac-<version>/ but those a user does not need, and nothing else; the same commit
# gives the same bytes again.
set -euo pipefail
cmake=$1 build=$2 version=$3 git=$4 source=$5
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }
tarball=$build/zibrac-$version.tar.gz

"$cmake" --build "$build" --target dist >"$scratch/dist.log" 2>&1 ||
    { cat "$scratch/dist.log"; fail "the dist target failed"; exit 1; }
[[ -s "$tarball" ]] || { fail "no $tarball"; exit 1; }
[[ ! -e "$tarball.partial" ]] || fail "the partial tarball was left beside it"
cp "$tarball" "$scratch/first.tar.gz"

tar -tzf "$tarball" | grep -v '/$' | sort >"$scratch/listed"
"$git" -C "$source" ls-tree -r --name-only HEAD | sed "s|^|zibrac-$version/|" | sort >"$scratch/committed"
left_out=$(comm -13 "$scratch/listed" "$scratch/committed")
extra=$(comm -23 "$scratch/listed" "$scratch/committed")
[[ -z "$extra" ]] || fail "the tarball holds files HEAD does not: $extra"
# What is left out, and only that: the rest a user builds, tests and packages with.
expected_out=$(grep -E "^zibrac-$version/(\.ci/|\.gitignore$|\.gitattributes$|\.clang-format$|tools/check-format$|tools/faults/)" \
    "$scratch/committed" || true)
[[ "$left_out" == "$expected_out" ]] || fail "left out: $left_out; expected: $expected_out"
for needed in CMakeLists.txt LICENSE AUTHORS REUSE.toml README.md CHANGELOG.md \
    resources/pictures/level5.jpg tests/CMakeLists.txt tools/install-deps; do
    grep -qx "zibrac-$version/$needed" "$scratch/listed" || fail "the tarball lacks $needed"
done
# A file's bytes are those of HEAD.
"$git" -C "$source" show HEAD:resources/pictures/level5.jpg >"$scratch/committed.jpg"
tar -xzOf "$tarball" "zibrac-$version/resources/pictures/level5.jpg" >"$scratch/packed.jpg"
cmp -s "$scratch/committed.jpg" "$scratch/packed.jpg" || fail "level5.jpg differs from HEAD's"

"$cmake" --build "$build" --target dist >/dev/null 2>&1 || fail "the second dist failed"
cmp -s "$tarball" "$scratch/first.tar.gz" || fail "the same commit gave other bytes"
exit $status
