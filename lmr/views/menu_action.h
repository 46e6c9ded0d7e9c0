#pragma once
// The actions of the text main menu's entries: "type;parameter" texts that open a page of a kind
// for an instrument the user picks (K-lines, trends, several instruments, rankings, announcements,
// index pages). The pickers live above the pages; the program fills them.
#include "lmr/services/service_slot.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

class CWnd;
struct StockLinkParam;

struct MenuActionPickers {
    // The instrument picker: true on OK with the picked code in the record.
    ServiceSlot<bool(CWnd* owner, StockLinkParam* picked)> instrument{"MenuActionPickers.instrument"};
    // The market-family picker: true on OK with the chosen market word.
    ServiceSlot<bool(CWnd* owner, WORD* market)> stockType{"MenuActionPickers.stockType"};
};
MenuActionPickers& GetMenuActionPickers();

// Splits an entry text at its "?": the shown text is returned, the action is left in text (empty
// without "?").
CString SplitMenuItem(CString& text);
// Nothing for an empty text, without an active page frame, a cancelled picker or a type without a
// case; 1 when a page opened the record.
int RunMenuAction(const CString& action);
