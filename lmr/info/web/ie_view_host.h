#pragma once
// What the information browser view asks of the tabbed page that holds it: the page view lives above
// the view, so it takes this interface on and the view finds it in its parent.
#include "platform/base/win_types.h"

class CUOIEView;

class CIEViewHost {
public:
    virtual ~CIEViewHost() = default;
    // The caption of the tab that holds the view.
    virtual void SetViewCaption(CUOIEView* view, LPCSTR caption) = 0;
    // The address the view's page now shows.
    virtual void ShowViewAddress(CUOIEView* view, LPCSTR address) = 0;
    // The windows of the page laid out again over its client area.
    virtual void ArrangeViews() = 0;
    // The tab menu at the cursor; the current tab closed; Escape handled as the page does.
    virtual void ShowTabMenu() = 0;
    virtual void CloseViewTab() = 0;
    virtual void OnViewEscape() = 0;
};

// The message a view sends its host for a new tab (wParam 1 for a copy of its own page, 0 for a
// page's new window); the answer is the new tab's view, or 0.
inline constexpr UINT kNewBrowserTabMessage = 0x0400 + 20;
