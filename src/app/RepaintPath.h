#pragma once

// Qt hands each repaint to the X server through shared memory (MIT-SHM) and
// then waits for the server to say it has read it, a round trip per repaint.
// At rest the window repaints a few cells of a status label ten times a
// second: sent over the connection itself they cost the program a fifth
// less and no round trip, while a flood of full-screen repaints costs it 3
// to 7 % more. So the program asks Qt for that, for itself alone, before
// the application object exists; a user who set QT_XCB_NO_MITSHM keeps it.
void RepaintOverTheConnection();
