#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a prefix chosen at install time, as `--prefix ~/.local` does, and
# checks every file a desktop needs: there, with the paths of that prefix, and working
# (the menu's command starts the installed game). Then a staged install (DESTDIR) names its
# final place and never the stage, and the uninstall removes every file it put in place.
set -euo pipefail
cmake=$1 build=$2 id=$3
here=$(dirname "$0")
# shellcheck source=install_checks.sh
. "$here/install_checks.sh"

scratch=$(mktemp -d)
manifest=$build/install_manifest.txt
# The build's manifest of a real install stays as it was.
[[ -e "$manifest" ]] && cp -p "$manifest" "$scratch/saved_manifest"
restore() {
    if [[ -e "$scratch/saved_manifest" ]]; then cp -p "$scratch/saved_manifest" "$manifest"; else rm -f "$manifest"; fi
    rm -rf "$scratch"
}
trap restore EXIT

home=$scratch/home
prefix=$home/.local
"$cmake" --install "$build" --prefix "$prefix" >/dev/null

expected=(bin/zibrac libexec/zibrac/zibrac-from-menu share/man/man6/zibrac.6
          "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml")
for size in 16 32 48 64 128 256; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for file in "${expected[@]}"; do
    [[ -s "$prefix/$file" ]] || fail "missing after install: $file"
done
[[ -x "$prefix/bin/zibrac" && -x "$prefix/libexec/zibrac/zibrac-from-menu" ]] ||
    fail "the program or its launcher is not executable"
# A PNG's width and height stand in its header, big-endian, at bytes 16 to 23.
for size in 16 32 48 64 128 256; do
    read -r width height < <(od -An -tu1 -j16 -N8 "$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png" |
        awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4, $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }')
    [[ "$width x $height" == "$size x $size" ]] || fail "the ${size} px icon is $width x $height"
done

# What the installed files say.
entry=$prefix/share/applications/$id.desktop
[[ "$(desktop_key "$entry" Exec)" == "\"$prefix/libexec/zibrac/zibrac-from-menu\"" ]] ||
    fail "the menu entry runs $(desktop_key "$entry" Exec)"
[[ "$(desktop_key "$entry" TryExec)" == "$prefix/bin/zibrac" ]] ||
    fail "the menu entry tries $(desktop_key "$entry" TryExec)"
[[ "$(launcher_binary "$prefix/libexec/zibrac/zibrac-from-menu")" == "$prefix/bin/zibrac" ]] ||
    fail "the launcher starts '$(launcher_binary "$prefix/libexec/zibrac/zibrac-from-menu")'"
for stale in /usr/local "$build"; do
    named=$(files_naming "$prefix" "$stale")
    [[ -z "$named" ]] || fail "installed files name $stale: $named"
done
play_from_menu "$entry" "$home"

# The documented uninstall: every file the install listed is gone, with the launcher's folder.
"$cmake" --build "$build" --target uninstall >/dev/null
left=$(find "$prefix" ! -type d)
[[ -z "$left" ]] || fail "left after uninstall: $left"
[[ ! -e "$prefix/libexec/zibrac" ]] || fail "the launcher's folder is left after uninstall"

# Staged, as a package is built: the files land below DESTDIR and name the final prefix.
stage=$scratch/stage
DESTDIR=$stage "$cmake" --install "$build" --prefix /opt/zibrac-staged >/dev/null
entry=$stage/opt/zibrac-staged/share/applications/$id.desktop
[[ "$(desktop_key "$entry" Exec)" == '"/opt/zibrac-staged/libexec/zibrac/zibrac-from-menu"' ]] ||
    fail "staged, the menu entry runs $(desktop_key "$entry" Exec)"
[[ "$(desktop_key "$entry" TryExec)" == /opt/zibrac-staged/bin/zibrac ]] ||
    fail "staged, the menu entry tries $(desktop_key "$entry" TryExec)"
[[ "$(launcher_binary "$stage/opt/zibrac-staged/libexec/zibrac/zibrac-from-menu")" == /opt/zibrac-staged/bin/zibrac ]] ||
    fail "staged, the launcher starts the wrong program"
named=$(files_naming "$stage" "$stage")
[[ -z "$named" ]] || fail "staged files name the stage: $named"
DESTDIR=$stage "$cmake" --build "$build" --target uninstall >/dev/null
left=$(find "$stage" ! -type d)
[[ -z "$left" ]] || fail "left after the staged uninstall: $left"
exit "$status"
