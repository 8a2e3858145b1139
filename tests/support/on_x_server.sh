#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a widget test on a real X server of its own (Xvfb, the first free display) with Qt's
# X11 platform, where the window system's activation is real: what the offscreen platform
# does by itself, such as handing the activation back when a box closes, is the game's own
# doing there.
set -euo pipefail
scratch=$(mktemp -d)
cleanup() {
    [[ -n "${xvfb_pid:-}" ]] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

exec 3> "$scratch/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [[ -s "$scratch/display" ]] && break; sleep 0.1; done
[[ -s "$scratch/display" ]] || { cat "$scratch/xvfb.log"; echo "FAIL: no X server"; exit 1; }
export DISPLAY=":$(cat "$scratch/display")" QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
"$@"
