#pragma once
// The one-time start of the connections, run by the first page frame of the process: with the
// "StartAutoConnect" switch the channels' connect timers run at once; otherwise, when a quotes
// server is configured, the connect dialog is asked for. Without a configured server nothing is
// asked: the offline start needs no login page.
class CUOChildFrame;

// The connect dialog's command, posted to the frame.
inline constexpr unsigned kConnectDialogCommand = 30046;

void StartConnection(CUOChildFrame* frame);
