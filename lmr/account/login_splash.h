#pragma once
// What the quote-server connection worker sees of the splash that hosts it: the status line, the
// end of the login, and the question when no server answers. The worker belongs to a higher folder;
// the splash makes it through the factory that folder installs.
#include "lmr/services/service_slot.h"
#include "platform/base/win_types.h"

class CWnd;

class CLoginSplash {
public:
    // The answers to the question when no server answers.
    enum UnreachableChoice { kUseLocalData = 1, kCommSettings = 2, kQuit = 3 };

    virtual ~CLoginSplash() = default;

    virtual CWnd* SplashWindow() = 0;
    virtual void SetStatusText(LPCSTR lpszText) = 0;
    // The markets are initialised from the server: the splash ends with OK.
    virtual void FinishLogin() = 0;
    // No server is configured: the start goes on from the local store, unasked.
    virtual void StartOffline() = 0;
    // Servers are configured but none answers. The splash asks the user; it carries out "use local
    // data" (as StartOffline) and "quit" (ends with Cancel) itself, and answers the choice, so that
    // on "communication settings" the worker opens the sheet and tries again.
    virtual UnreachableChoice AskWhenUnreachable() = 0;
};

// Makes the splash's connection worker: a hidden window owned by the caller, or null.
inline ServiceSlot<CWnd*(CLoginSplash* pSplash)> LoginWorkerFactory{"LoginWorkerFactory"};
