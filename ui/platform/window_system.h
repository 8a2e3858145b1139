#pragma once

// Hands the window system every request made so far, without handling a single event. On
// X11 requests wait in a buffer until the event loop next runs; the closing animation runs
// no event loop, and without this its 204 changes would reach the screen all at once.
void FlushWindowSystemRequests();

class QWidget;

// Writes the window's caption as its legacy X11 name (WM_NAME) in ISO Latin-1, the only
// encoding that name's STRING type has. Qt writes it in the encoding of the C library's
// locale, which a C locale reads as Latin-1: every accented letter came out as two.
// Captions beyond Latin-1 are left as Qt wrote them.
void WriteLegacyWindowName(QWidget& window);
