#pragma once
// The special-data page of the outside news library ("ZovNewsDll.dll"): it places the library's
// window edge to edge, replays the keys and passes on the information requests the window sends
// wrapped in "ZOV Comm Data" records, and tells the library to close when the page frees its objects.
#include "lmr/views/view_cut_page/view_cut_page.h"

class CViewSpecial : public CViewCutPage {
    DECLARE_DYNCREATE(CViewSpecial)
public:
    // The library is always the program folder's own, whatever a page file says.
    static constexpr const char* kNewsLibrary = "ZovNewsDll.dll";
    // The hosted window overlaps the page's edges so that its own border does not show.
    static constexpr int kHostedOverlap = 4;
    static constexpr int kHostedGrowth = 6;
    // Window message, wParam and lParam inside a wrapped record; a shorter record is none.
    static constexpr size_t kWrappedMessageOffset = 6;
    static constexpr size_t kWrappedRecordSize = 18;

    // A wrapped Esc, character or information request; 1 for what the page handled.
    int OnAcceptData(WPARAM wParam, void* record) override;
    void FreeCreatedObjects() override;
    // Places the hosted window over the rectangle (empty: the drawing rectangle).
    void SetPaneRect(RECT rect);
    // The first line of the title string; empty without one.
    CString& GetViewTitle(CString& out) override;

    void SetHostedWindow(CWnd* window);
    CWnd* GetHostedWindow() const { return m_pHostedWnd; }
    void SetTitleStringId(int id) { m_nTitleId = id; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT create);
    afx_msg void OnDestroy();
    afx_msg void OnNcDestroy();
    afx_msg void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    CWnd* m_pHostedWnd = nullptr;
    int m_nTitleId = -1;
};

// The news library's window the program shows; null when none.
CWnd* GetSpecialHostedWindow();
