#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The manual page, as an install writes it, typesets without a single warning and says what
# the game writes and where, how it ends, who holds it, and its version.
set -euo pipefail
groff=$1 cmake=$2 build=$3 mandir=$4 version=$5
# An absolute folder would be installed outside the scratch prefix, into the system.
[[ "$mandir" != /* ]] || { echo "SKIP: $mandir is outside the prefix, which this test chooses"; exit 77; }
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
"$cmake" --install "$build" --component manual --prefix "$prefix" >/dev/null
page=$prefix/$mandir/man6/zibrac.6
warnings=$(LC_ALL=C.UTF-8 "$groff" -man -ww -z -K utf8 "$page" 2>&1)
[[ -z "$warnings" ]] || { echo "$warnings"; exit 1; }
text=$(LC_ALL=C.UTF-8 "$groff" -man -Tutf8 -K utf8 -P -cbou "$page")
status=0
for words in balgreen.gif Animation1.gif .cache/zibrac XDG_CACHE_HOME "Liberation Sans" \
    "Go Go Go !!!" "EXIT STATUS" "zibrac-from-menu" "the Jeu de Zibrac developers" \
    "zibrac $version" "--version" "/doc/zibrac/"; do
    grep -qF -- "$words" <<<"$text" || { echo "the manual page never says '$words'"; status=1; }
done
# A distribution installs the documents compressed or renamed: the page names their folder.
if grep -qE 'README\.md|CHANGELOG\.md' <<<"$text"; then
    echo "the manual page names a document by its file name, which a distribution may change"
    status=1
fi
exit $status
