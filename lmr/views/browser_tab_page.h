#pragma once
// A browser page that a tab manager holds. The tab manager makes it quiet (no script error dialogs)
// and drops its sunken edge when it makes the page, and shows its whole title as the tip of a tab
// whose caption was cut short. The browser view lives above the pages and answers through this.
#include "platform/base/cstring.h"

class CUOBaseView;

class BrowserTabPage {
public:
    virtual CString GetTitle() const = 0;
    // The page that takes the page commands while the browser has the focus: the page that holds
    // the tabbed browser page, when that page lies inside another one; else null.
    virtual CUOBaseView* GetHostView() const { return nullptr; }

protected:
    ~BrowserTabPage() = default;
};
