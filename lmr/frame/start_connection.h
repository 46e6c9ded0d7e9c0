#pragma once
// The one-time start of the connections, run by the first page frame of the process. Without a
// configured quotes server nothing is asked: the offline start needs neither the account page nor
// the connect dialog. Otherwise the account page comes first; then, with the "StartAutoConnect"
// switch the channels' connect timers run at once, else the connect dialog is asked for.
#include "platform/base/win_types.h"

#include <functional>

class CUOChildFrame;

// The connect dialog's command, posted to the frame.
inline constexpr unsigned kConnectDialogCommand = 30046;

// Shows the account page of the start and answers how it ended: IDCANCEL ends the program; OK (signed
// in) and "continue without an account" go on. The account page lives above the page frames, so the
// program installs it; without one the start goes on without an account.
using AccountPageRunner = std::function<INT_PTR()>;
void SetAccountPageRunner(AccountPageRunner runner);

void StartConnection(CUOChildFrame* frame);
