#!/usr/bin/env bash
# The menu's launcher starts the game in a folder of its own under the user's cache
# directory, made if missing. A stand-in program that prints its working directory plays
# the game here.
set -euo pipefail
template=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
sed "s|@ZIBRAC_BINARY@|/bin/pwd|" "$template" > "$scratch/launcher"
chmod +x "$scratch/launcher"

shown=$(cd / && XDG_CACHE_HOME="$scratch/cache" HOME="$scratch/home" "$scratch/launcher")
[[ "$shown" == "$scratch/cache/zibrac" ]] || { echo "ran in '$shown'"; exit 1; }

mkdir -p "$scratch/home"
shown=$(cd / && env -u XDG_CACHE_HOME HOME="$scratch/home" "$scratch/launcher")
[[ "$shown" == "$scratch/home/.cache/zibrac" ]] || { echo "without XDG_CACHE_HOME ran in '$shown'"; exit 1; }
