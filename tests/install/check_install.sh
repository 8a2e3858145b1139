#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a prefix chosen at install time, as `--prefix ~/.local` does, and
# checks every file a desktop needs: there, with the paths of that prefix, and working
# (the menu's command starts the installed game). Then a staged install (DESTDIR) names its
# final place and never the stage, and the uninstall removes every file it put in place.
# The folders are the build's own, below the prefix: bin or games, libexec, share...
set -euo pipefail
cmake=$1 build=$2 id=$3 bindir=$4 libexecdir=$5 datadir=$6 mandir=$7 docdir=$8
here=$(dirname "$0")
# shellcheck source=install_checks.sh
. "$here/install_checks.sh"
for folder in "$bindir" "$libexecdir" "$datadir" "$mandir" "$docdir"; do
    # An absolute folder would be installed outside any scratch prefix, into the system.
    [[ "$folder" != /* ]] || { echo "SKIP: $folder is outside the prefix, which this test chooses"; exit 77; }
done
launcher=$libexecdir/zibrac/zibrac-from-menu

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
# Another user's install left its list of files, which this user may not write: the install
# replaces it. What the install writes for itself goes in a scratch folder it then removes,
# never in the build folder, which may be another user's.
: >"$manifest" && chmod 0444 "$manifest"
mkdir "$scratch/tmp"
find "$build" -type d | sort >"$scratch/folders-before"
TMPDIR=$scratch/tmp "$cmake" --install "$build" --prefix "$prefix" >"$scratch/install.log" 2>&1 ||
    { cat "$scratch/install.log"; fail "the install failed"; exit 1; }
grep -qF "$prefix/$bindir/zibrac" "$manifest" || fail "the install's list does not name its files"
[[ -z "$(ls -A "$scratch/tmp")" ]] || fail "the install left $(ls -A "$scratch/tmp") in its scratch folder"
written=$(find "$build" -name zibrac-from-menu -o -name "$id.desktop" -o -name zibrac.6)
[[ -z "$written" ]] || fail "the install wrote into the build folder: $written"
made=$(find "$build" -type d | sort | comm -13 "$scratch/folders-before" -)
[[ -z "$made" ]] || fail "the install made folders in the build folder: $made"

expected=("$bindir/zibrac" "$launcher" "$mandir/man6/zibrac.6"
          "$datadir/applications/$id.desktop" "$datadir/metainfo/$id.metainfo.xml"
          "$docdir/README.md" "$docdir/CHANGELOG.md" "$docdir/AUTHORS")
for size in 16 32 48 64 128 256; do
    expected+=("$datadir/icons/hicolor/${size}x${size}/apps/$id.png")
done
for file in "${expected[@]}"; do
    [[ -s "$prefix/$file" ]] || fail "missing after install: $file"
done
[[ -x "$prefix/$bindir/zibrac" && -x "$prefix/$launcher" ]] ||
    fail "the program or its launcher is not executable"
# A PNG's width and height stand in its header, big-endian, at bytes 16 to 23.
for size in 16 32 48 64 128 256; do
    read -r width height < <(od -An -tu1 -j16 -N8 "$prefix/$datadir/icons/hicolor/${size}x${size}/apps/$id.png" |
        awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4, $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }')
    [[ "$width x $height" == "$size x $size" ]] || fail "the ${size} px icon is $width x $height"
done

# What the installed files say.
entry=$prefix/$datadir/applications/$id.desktop
[[ "$(desktop_key "$entry" Exec)" == "\"$prefix/$launcher\"" ]] ||
    fail "the menu entry runs $(desktop_key "$entry" Exec)"
[[ "$(desktop_key "$entry" TryExec)" == "$prefix/$bindir/zibrac" ]] ||
    fail "the menu entry tries $(desktop_key "$entry" TryExec)"
[[ "$(launcher_binary "$prefix/$launcher")" == "$prefix/$bindir/zibrac" ]] ||
    fail "the launcher starts '$(launcher_binary "$prefix/$launcher")'"
for named in "$prefix/$bindir/zibrac" "$prefix/$launcher" "$prefix/$docdir/"; do
    manual_names "$prefix/$mandir/man6/zibrac.6" "$named" || fail "the manual page never names $named"
done
# The documents tell of other installs; the rest names this one only.
for stale in /usr/local "$build"; do
    named=$(files_naming "$prefix" "$stale" | grep -vF "$prefix/$docdir/" || true)
    [[ -z "$named" ]] || fail "installed files name $stale: $named"
done
play_from_menu "$entry" "$home"

# The documented uninstall: every file the install listed is gone, with the launcher's folder.
"$cmake" --build "$build" --target uninstall >/dev/null
left=$(find "$prefix" ! -type d)
[[ -z "$left" ]] || fail "left after uninstall: $left"
for own in "$libexecdir/zibrac" "$docdir"; do
    [[ ! -e "$prefix/$own" ]] || fail "the game's own folder $own is left after uninstall"
done

# Staged, as a package is built: the files land below DESTDIR and name the final prefix.
stage=$scratch/stage
DESTDIR=$stage "$cmake" --install "$build" --prefix /opt/zibrac-staged >/dev/null
final=/opt/zibrac-staged
entry=$stage$final/$datadir/applications/$id.desktop
[[ "$(desktop_key "$entry" Exec)" == "\"$final/$launcher\"" ]] ||
    fail "staged, the menu entry runs $(desktop_key "$entry" Exec)"
[[ "$(desktop_key "$entry" TryExec)" == "$final/$bindir/zibrac" ]] ||
    fail "staged, the menu entry tries $(desktop_key "$entry" TryExec)"
[[ "$(launcher_binary "$stage$final/$launcher")" == "$final/$bindir/zibrac" ]] ||
    fail "staged, the launcher starts '$(launcher_binary "$stage$final/$launcher")'"
manual_names "$stage$final/$mandir/man6/zibrac.6" "$final/$launcher" ||
    fail "staged, the manual page does not name the launcher at $final/$launcher"
named=$(files_naming "$stage" "$stage")
[[ -z "$named" ]] || fail "staged files name the stage: $named"
DESTDIR=$stage "$cmake" --build "$build" --target uninstall >/dev/null
left=$(find "$stage" ! -type d)
[[ -z "$left" ]] || fail "left after the staged uninstall: $left"
exit "$status"
