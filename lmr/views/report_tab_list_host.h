#pragma once
// What the tab bar's tab-set commands (27970 to 27982) ask of the report window that owns the bar,
// and the dialogs they run, which live in folders above and are installed by the program.
#include "lmr/services/service_slot.h"
#include "platform/base/coll_types.h"
#include "platform/base/cstring.h"

class CWnd;
struct PageDefineItem;

class ReportTabListHost {
public:
    // The host shows a report whose tabs it keeps as its own list.
    virtual BOOL HasReportTabs() = 0;
    // The host's tab list: caption=code lines in tab order.
    virtual void CopyReportTabList(CStringArray* lines) = 0;
    // The host's tabs made anew from the lines, the tab of that index current (-1: the one the page
    // remembers), and its report opened.
    virtual void ReloadReportTabs(const CStringArray& lines, int current) = 0;
    // The host's tabs made anew from the tab set the code text names.
    virtual void ReloadReportTabsFor(const CString& codeText) = 0;
    // The definition of the page the host's frame shows; null without one.
    virtual PageDefineItem* GetHostPageDefinition() = 0;

protected:
    ~ReportTabListHost() = default;
};

// Left empty, the commands that need a dialog do nothing.
struct ReportTabDialogs {
    // The tab settings dialog on a copy of a report window's tab list; true on OK with the new list.
    ServiceSlot<bool(CWnd* owner, CStringArray& lines)> editTabList{"ReportTabDialogs.editTabList"};
    // The tab settings dialog on a report style (shown by its name); true on OK with the chosen one.
    ServiceSlot<bool(CWnd* owner, CString& style)> editTabStyle{"ReportTabDialogs.editTabStyle"};
    // The block wizard with no block chosen; true on OK with the name of the block it maintained.
    ServiceSlot<bool(CWnd* owner, CString& block)> runBlockWizard{"ReportTabDialogs.runBlockWizard"};
};
ReportTabDialogs& GetReportTabDialogs();
