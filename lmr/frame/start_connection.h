#pragma once
// The one-time start of the connections, run by the first page frame of the process. The channels
// are created to report to the main window; with the "StartAutoConnect" switch the frame starts them
// at once (the login page first), else the connect dialog is asked for. Without a configured quotes
// server nothing is asked: the offline start needs neither the login page nor the connect dialog.
#include "lmr/frame/page_connection.h"

class CUOChildFrame;

void StartConnection(CUOChildFrame* frame);
