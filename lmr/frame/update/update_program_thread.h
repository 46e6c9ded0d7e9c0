#pragma once
// The background update thread: its start is all the program asks of it, and its initialisation
// refuses at once, so the thread ends without opening a file or a connection.
#include "platform/window/win_thread.h"

class CUpdateProgramThread : public CWinThread {
    DECLARE_DYNCREATE(CUpdateProgramThread)
public:
    BOOL InitInstance() override { return FALSE; }
};

void StartUpdateProgramThread();
