#pragma once
// The page pane of the login page. The embedded browser lives above this folder, so it installs a
// factory that makes its view in the place the page gives; with no factory the page has no pane.
#include "lmr/services/service_slot.h"
#include "platform/base/cstring.h"
#include "platform/base/geometry_classes.h"

class CWnd;

class CLoginPaneView {
public:
    virtual ~CLoginPaneView() = default;
    // A click in the pane is reported to the main window with this code and tag.
    virtual void SetClickCode(int nCode, const CString& strTag) = 0;
    virtual void Navigate(const CString& strAddress) = 0;
};

// Makes the login page's web pane; without one the page shows none. The program installs the web
// views' own.
inline ServiceSlot<CLoginPaneView*(CWnd* pParent, const CRect& place)> LoginPaneFactory{"LoginPaneFactory"};
