// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the game's own widgets are to a screen reader: its windows are frames, the play area
// a panel, the target, the banner and the reward pictures are pictures, and a message box is
// an alert, announced as it opens. Controls the program hides are not in the tree at all:
// the picture carriers, and the target between rounds. Installed once, by the application
// object.
void InstallAccessibleRoles();
