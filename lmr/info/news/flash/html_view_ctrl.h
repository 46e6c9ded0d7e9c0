#pragma once
// The browser of the news-flash list: clicks on the page's web links open them in the program's
// web pop-up (or, without one, in the user's browser) instead of replacing the list; the page cannot be
// refreshed with F5 and shows no context menu of its own.
#include "platform/window/html_view.h"

class CHtmlViewCtrl : public CHtmlView {
public:
    static constexpr UINT kRefreshKey = 0x74; // F5

    void OnBeforeNavigate2(LPCTSTR lpszURL, DWORD nFlags, LPCTSTR lpszTargetFrameName,
                           CByteArray& baPostedData, LPCTSTR lpszHeaders, BOOL* pbCancel) override;
    BOOL OnShowContextMenu() override { return TRUE; }
    BOOL OnPreKeyEvent(UINT nKey, BOOL bDown) override;
};

// Whether the address is an http or https address.
bool IsWebAddress(const CString& address);
