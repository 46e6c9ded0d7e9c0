#pragma once
// What the page frames' connection start leans on: the login page of the first start and the windows
// it opens once, which live above the page frames and which the program installs, and the names of a
// connection's server. Every hook may stay empty: the start then goes on without that window.
#include "lmr/services/service_slot.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

class CCommConnection;
class CUOChildFrame;

// Shows the login page of the first start and answers how it ended: IDCANCEL ends the program; OK
// (signed in) and "continue without an account" go on.
inline ServiceSlot<INT_PTR()> AccountPageRunner{"AccountPageRunner"};
// The news flash and the hidden quick-information view of the process, made by the first start.
inline ServiceSlot<void(CUOChildFrame* frame)> InfoServicesStarter{"InfoServicesStarter"};
// The operator's notice, offered once after the first start's login page.
inline ServiceSlot<void(CUOChildFrame* frame)> NoticeOpener{"NoticeOpener"};
// The notes of a fresh update, shown once after the configuration updater restarted the program.
inline ServiceSlot<void()> UpdateHintsShower{"UpdateHintsShower"};

// Whether a start has passed the login page in this process; the program's shutdown and tests forget it.
BOOL AreChannelsStarted();
void ForgetChannelsStarted();
// Whether "Communication.ini" names a current quotes server with an address and a port.
bool HasConfiguredQuotesServer();

// The server name, or its address, of the connection (null: the quotes channel's); empty without one.
void GetChannelServerName(CString& out, CCommConnection* connection = nullptr);
void GetChannelServerAddress(CString& out, CCommConnection* connection = nullptr);
