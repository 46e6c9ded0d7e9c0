#pragma once
// What the right-hand panel's tab bar needs of the view whose pages it switches: the view keeps the
// small windows the bar makes, by page id, and its bottom panel shows the tables of the other ids.
#include "platform/window/wnd.h"

#include <memory>

class CDefRightBase;

class RightPageHost {
public:
    virtual ~RightPageHost() = default;
    // The view keeps the window under the id from now on.
    virtual void AddPageWindow(int pageId, std::unique_ptr<CDefRightBase> window) = 0;
    // The window kept under the id; null when there is none.
    virtual CDefRightBase* FindPageWindow(int pageId) const = 0;
    // The bottom panel switches to the table of the id; FALSE when the view has no bottom panel.
    virtual BOOL ShowPanelTable(int pageId) = 0;
};
