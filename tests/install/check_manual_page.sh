#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The manual page typesets without a single warning, and says what the game writes and where.
set -euo pipefail
groff=$1 page=$2
warnings=$(LC_ALL=C.UTF-8 "$groff" -man -ww -z -K utf8 "$page" 2>&1)
[[ -z "$warnings" ]] || { echo "$warnings"; exit 1; }
text=$(LC_ALL=C.UTF-8 "$groff" -man -Tutf8 -K utf8 -P -cbou "$page")
status=0
for words in balgreen.gif Animation1.gif .cache/zibrac XDG_CACHE_HOME "Liberation Sans" "Go Go Go !!!"; do
    grep -qF -- "$words" <<<"$text" || { echo "the manual page never says '$words'"; status=1; }
done
exit $status
