#pragma once

// Hands the window system every request made so far, without handling a single event. On
// X11 requests wait in a buffer until the event loop next runs; the closing animation runs
// no event loop, and without this its 204 changes would reach the screen all at once.
void FlushWindowSystemRequests();
