#pragma once
// A browser page that a tab manager holds. The tab manager makes it quiet (no script error dialogs)
// and drops its sunken edge when it makes the page, and shows its whole title as the tip of a tab
// whose caption was cut short. The browser view lives above the pages and answers through this.
#include "platform/base/cstring.h"

class BrowserTabPage {
public:
    virtual CString GetTitle() const = 0;

protected:
    ~BrowserTabPage() = default;
};
