#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The dist target writes zibrac-<version>.tar.gz with every committed file of HEAD below
# zibrac-<version>/ but those a user does not need, and nothing else: each with HEAD's bytes,
# mode 0644 (0755 for a program, and for every folder), root's and the commit's time. The
# maker's umask and git settings reach no byte: the same commit gives the same bytes again.
set -euo pipefail
cmake=$1 build=$2 version=$3 git=$4 source=$5
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
fail() { echo "FAIL: $*"; status=1; }
tarball=$build/zibrac-$version.tar.gz
top=zibrac-$version

# A maker whose git would give the files its own umask, CRLF line ends, and leave out
# README.md; the second maker has no settings at all. Both in a home of the test's own.
home=$scratch/home
mkdir "$home"
export HOME=$home XDG_CONFIG_HOME=$home
printf '[tar]\n\tumask = user\n[core]\n\tautocrlf = true\n\tattributesFile = %s\n' \
    "$home/attributes" >"$home/meddling.gitconfig"
echo 'README.md export-ignore' >"$home/attributes"
: >"$home/plain.gitconfig"
make_dist() { # <umask> <git settings> <copy>
    (umask "$1" && GIT_CONFIG_GLOBAL=$home/$2 "$cmake" --build "$build" --target dist) >"$scratch/dist.log" 2>&1 ||
        { cat "$scratch/dist.log"; fail "the dist target failed under umask $1 with $2"; exit 1; }
    [[ -s "$tarball" ]] || { fail "no $tarball"; exit 1; }
    [[ ! -e "$tarball.partial" ]] || fail "the partial tarball was left beside it"
    cp "$tarball" "$scratch/$3"
}
make_dist 002 meddling.gitconfig first.tar.gz

tar -tzf "$tarball" | grep -v '/$' | sort >"$scratch/listed"
"$git" -C "$source" ls-tree -r --name-only HEAD | sed "s|^|$top/|" | sort >"$scratch/committed"
left_out=$(comm -13 "$scratch/listed" "$scratch/committed")
extra=$(comm -23 "$scratch/listed" "$scratch/committed")
[[ -z "$extra" ]] || fail "the tarball holds files HEAD does not: $extra"
# What is left out, and only that: the rest a user builds, tests and packages with.
expected_out=$(grep -E "^$top/(\.ci/|\.gitignore$|\.gitattributes$|\.clang-format$|tools/check-format$|tools/faults/)" \
    "$scratch/committed" || true)
[[ "$left_out" == "$expected_out" ]] || fail "left out: $left_out; expected: $expected_out"
for needed in CMakeLists.txt LICENSE AUTHORS REUSE.toml README.md CHANGELOG.md \
    resources/pictures/level5.jpg tests/CMakeLists.txt tools/install-deps; do
    grep -qx "$top/$needed" "$scratch/listed" || fail "the tarball lacks $needed"
done

# Every entry as HEAD has it: mode, owner, time; a folder is 0755.
commit_time=$(TZ=UTC date -d "@$("$git" -C "$source" log -1 --format=%ct HEAD)" '+%F %T')
"$git" -C "$source" ls-tree -r HEAD | awk -v top="$top" -v time="$commit_time" '
    BEGIN { mode["100644"] = "-rw-r--r--"; mode["100755"] = "-rwxr-xr-x"; mode["120000"] = "lrwxrwxrwx" }
    { split($0, entry, "\t"); print top "/" entry[2], mode[$1], "root/root", time }' |
    sort >"$scratch/committed-entries"
tar --utc --full-time -tvzf "$tarball" | awk '{ print $6, $1, $2, $4 " " $5 }' | sort >"$scratch/entries"
grep -v '/ ' "$scratch/entries" >"$scratch/file-entries" || true
wrong=$(comm -23 "$scratch/file-entries" "$scratch/committed-entries" | head -5)
[[ -z "$wrong" ]] || fail "entries unlike HEAD's (path mode owner time; HEAD's time is $commit_time): $wrong"
wrong=$(grep '/ ' "$scratch/entries" | grep -v " drwxr-xr-x root/root $commit_time\$" | head -5 || true)
[[ -z "$wrong" ]] || fail "folders not 0755, root's, at $commit_time: $wrong"

# Every file's bytes are HEAD's, line ends included.
mkdir "$scratch/unpacked"
tar -xzf "$tarball" -C "$scratch/unpacked"
(cd "$scratch/unpacked" && find "$top" -type f | sort >"$scratch/unpacked-files")
paste -d ' ' <(cd "$scratch/unpacked" && "$git" hash-object --no-filters --stdin-paths <"$scratch/unpacked-files") \
    "$scratch/unpacked-files" | sort >"$scratch/packed-blobs"
"$git" -C "$source" ls-tree -r HEAD | awk -v top="$top" '$1 != "120000" { split($0, entry, "\t"); print $3, top "/" entry[2] }' |
    sort >"$scratch/committed-blobs"
wrong=$(comm -23 "$scratch/packed-blobs" "$scratch/committed-blobs" | awk '{ print $2 }' | head -5)
[[ -z "$wrong" ]] || fail "files whose bytes differ from HEAD's: $wrong"

# The tarball's README is the checkout's: where it names a file the tarball leaves out, the
# same paragraph, list item or table row says that file is in the repository.
unsaid=$(awk '
    function judge() {
        if (block ~ /\.ci\/|check-format|faults\/run-faults|tools\/faults|\.clang-format/ && block !~ /repository/)
            print block
        block = ""
    }
    /^ *$/ || /^(- |\| |[0-9]+\. )/ { judge() }
    { block = block " " $0 }
    END { judge() }' "$source/README.md")
[[ -z "$unsaid" ]] || fail "the README names files the tarball leaves out without saying where they are:$unsaid"

# Another maker, a second later: the same bytes.
sleep 1
make_dist 022 plain.gitconfig second.tar.gz
cmp -s "$scratch/first.tar.gz" "$scratch/second.tar.gz" ||
    fail "the same commit gave other bytes under umask 022 with no git settings than under umask 002 with some"
exit $status
