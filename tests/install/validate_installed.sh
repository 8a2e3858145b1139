#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the desktop files into a scratch prefix and checks the one named with the
# validator given, so that what is checked is what an install writes.
set -euo pipefail
cmake=$1 build=$2 file=$3 validator=$4
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
"$cmake" --install "$build" --component desktop --prefix "$prefix" >/dev/null
"$validator" "$prefix/$file"
