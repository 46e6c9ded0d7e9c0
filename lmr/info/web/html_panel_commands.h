#pragma once
// The links of the HTML panels and pop-ups: "x&word&argument..." addresses that open pages and
// addresses, apply formulas to the chart, show the menus of "FilterMenu.cfg", act on the main
// window or on the alarm pop-up's instrument. Words compare exactly, letter case included.
#include "lmr/services/service_slot.h"
#include "platform/base/cstring.h"
#include "platform/base/win_geometry.h"
#include "platform/base/win_types.h"

#include <string>

class CHtmlInfoDlg;

// "%username%" becomes the signed-in user's name. "%password%" becomes nothing: a password never
// goes into an address or a page (the first template that asks for it is noted in the run log).
CString ExpandUserTemplate(const CString& text);
// Mode 1 applies the favourite formula group of the name, mode 2 the formula of the name, to the
// chart of the active page (or of the page that opens the frame's instrument); 1 when sent.
int ApplyFormulaToChart(int mode, LPCSTR name);
// Opens the address of the kind in the active page frame's browser page ("Compile Drag Data" 4107),
// full-width "＆" and "？" and bars made plain and the user template filled in.
void OpenAddressInPageFrame(int kind, const std::string& address);
// The command of a link of the dialog's page; non-zero cancels the navigation.
LRESULT RunPanelCommand(CHtmlInfoDlg& dialog, LPCSTR address);
// The status bar lives above the pages: the program fills how a status page's links open the bar's
// ticker settings (-107) and its connection menu at the cursor (-108); a link without its opener
// does nothing.
struct StatusBarLinks {
    ServiceSlot<void()> indexSettings{"StatusBarLinks.indexSettings"};
    ServiceSlot<void(POINT screenPoint)> connectionMenu{"StatusBarLinks.connectionMenu"};
};
StatusBarLinks& GetStatusBarLinks();
