#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a widget test on a real X server of its own (Xvfb, the first free display) with Qt's
# X11 platform, where the window system's activation is real: what the offscreen platform
# does by itself, such as handing the activation back when a box closes, is the game's own
# doing there.
set -euo pipefail
source "$(dirname "$0")/x_server.sh"

start_x_server
export DISPLAY=$x_display QT_QPA_PLATFORM=xcb
unset WAYLAND_DISPLAY
"$@"
