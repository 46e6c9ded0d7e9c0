#pragma once
// The browser of the news-flash list: clicks on the page's web links open them in the program's
// web pop-up (or, without one, in the user's browser) instead of replacing the list; the page cannot be
// refreshed with F5 and shows no context menu of its own.
#include "platform/window/html_view.h"

#include <cstdint>

class CHtmlViewCtrl : public CHtmlView {
public:
    static constexpr UINT kRefreshKey = 0x74; // F5
    // Within this many pixels of the page's end the owner is asked for more, at most once in
    // kLoadGapSeconds; a scroll there sooner is put back.
    static constexpr int kNearEndPixels = 15;
    static constexpr int64_t kLoadGapSeconds = 2;
    static constexpr UINT kLoadMoreMessage = 3017;

    // The window that loads more (null: none).
    void SetOwner(CWnd* owner) { m_owner = owner; }
    void OnScrollChange(int top, int scrollHeight) override;

    void OnBeforeNavigate2(LPCTSTR lpszURL, DWORD nFlags, LPCTSTR lpszTargetFrameName,
                           CByteArray& baPostedData, LPCTSTR lpszHeaders, BOOL* pbCancel) override;
    BOOL OnShowContextMenu() override { return TRUE; }
    BOOL OnPreKeyEvent(UINT nKey, BOOL bDown) override;

private:
    CWnd* m_owner = nullptr;
    int m_scrollTop = 0;
    int64_t m_lastLoadTrigger = 0;
};

// Whether the address is an http or https address.
bool IsWebAddress(const CString& address);
