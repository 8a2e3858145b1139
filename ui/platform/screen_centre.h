#pragma once

class QWidget;

// Puts a window's whole frame in the middle of the available area of its screen. Before
// the window is first shown its frame is not known yet and the window itself is centred;
// centring again once it is shown makes up for the frame.
void CentreOnScreen(QWidget& window);
