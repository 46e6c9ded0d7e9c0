#pragma once
// The account windows that the main window fills from the records the account service sends; they
// belong to a folder above the frames, which puts its windows in place when the program starts.
#include "lmr/services/service_slot.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

class CWnd;

class AccountRecordWindows {
public:
    virtual ~AccountRecordWindows() = default;
    // A coin ledger record (bounded by the communication library): the one ledger window under the
    // parent, its title and the record's rows.
    virtual void ShowCoinLedger(CWnd* parent, const BYTE* record) = 0;
    // The account service's text with a new coin balance, in the message pop-up.
    virtual void ShowCoinNotice(const CString& text) = 0;
    // The text of a coin operation that failed, in the coin error pop-up.
    virtual void ShowCoinError(const CString& text) = 0;
};

// The program's account windows, null while none are in place.
inline ServiceSlot<AccountRecordWindows> AccountWindows{"AccountWindows"};
