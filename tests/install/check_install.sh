#!/usr/bin/env bash
# Installs the build into a scratch prefix and checks that every file a desktop needs is
# there: the program, the menu entry and its launcher, the metainfo and the six icons.
set -euo pipefail
cmake=$1 build=$2 id=$3
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
"$cmake" --install "$build" --prefix "$prefix" >/dev/null

expected=(bin/zibrac libexec/zibrac/zibrac-from-menu
          "share/applications/$id.desktop" "share/metainfo/$id.metainfo.xml")
for size in 16 32 48 64 128 256; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done
status=0
for file in "${expected[@]}"; do
    if [[ ! -s "$prefix/$file" ]]; then
        echo "missing after install: $file"
        status=1
    fi
done
[[ -x "$prefix/bin/zibrac" && -x "$prefix/libexec/zibrac/zibrac-from-menu" ]] || {
    echo "the program or its launcher is not executable"
    status=1
}
# A PNG's width and height stand in its header, big-endian, at bytes 16 to 23.
for size in 16 32 48 64 128 256; do
    read -r width height < <(od -An -tu1 -j16 -N8 "$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png" |
        awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4, $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }')
    if [[ "$width x $height" != "$size x $size" ]]; then
        echo "the ${size} px icon is $width x $height"
        status=1
    fi
done
exit $status
