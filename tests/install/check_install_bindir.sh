#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Configured with Debian's folder for games (CMAKE_INSTALL_BINDIR=games), the menu entry and
# its launcher name the program there, and the menu's command starts it. Only the desktop
# files are installed from that configure; the program comes from the tested build.
set -euo pipefail
cmake=$1 source=$2 game=$3 id=$4
here=$(dirname "$0")
# shellcheck source=install_checks.sh
. "$here/install_checks.sh"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

"$cmake" -S "$source" -B "$scratch/build" -DCMAKE_INSTALL_BINDIR=games -DBUILD_TESTING=OFF >/dev/null
prefix=$scratch/prefix
"$cmake" --install "$scratch/build" --component desktop --prefix "$prefix" >/dev/null
entry=$prefix/share/applications/$id.desktop
[[ "$(desktop_key "$entry" TryExec)" == "$prefix/games/zibrac" ]] ||
    fail "the menu entry tries $(desktop_key "$entry" TryExec)"
[[ "$(launcher_binary "$prefix/libexec/zibrac/zibrac-from-menu")" == "$prefix/games/zibrac" ]] ||
    fail "the launcher starts '$(launcher_binary "$prefix/libexec/zibrac/zibrac-from-menu")'"
mkdir -p "$prefix/games"
cp "$game" "$prefix/games/zibrac"
play_from_menu "$entry" "$scratch/home"
exit "$status"
