// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

// Puts a window's whole frame in the middle of the available area of its screen. Before
// the window is first shown its frame is not known yet and the window itself is centred;
// as soon as the window manager's frame becomes known, the window is centred once more.
void CentreOnScreen(QWidget& window);
