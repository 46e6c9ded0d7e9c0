#pragma once
// Where the program stands in its life, for the windows that must act differently while it starts
// or ends: ready once its start has finished, acknowledged once the quote server has answered the
// exit usage report, shutting down once the main window has begun to save and end.
// The acknowledgement is set by the connection's answer handler, so it may come from any thread.

// Close requests before the program is ready are ignored.
bool IsProgramReady();
void SetProgramReady(bool ready);

// The quote server's "ok" to the start or exit usage report; the exit countdown ends early on it.
bool IsLogoutAcknowledged();
void SetLogoutAcknowledged(bool acknowledged);

// From here on the page frames leave the main window's menus and title alone.
bool IsShuttingDown();
void SetShuttingDown(bool shuttingDown);
