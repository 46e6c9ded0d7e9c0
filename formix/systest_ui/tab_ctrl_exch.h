#pragma once
// The wizard's strip of numbered tabs: each tab is as wide as its text, drawn in black, red when
// selected and blue under the mouse. A click asks the owner's callback whether to switch; the
// clicked tab becomes the only selected one when the callback agrees.
#include "platform/window/wnd.h"

#include <vector>

class CTabCtrlExch : public CWnd {
public:
    // Answers 0 when the switch to the tab at index took place.
    using Callback = int (*)(void* userData, int index, UINT pageId);

    struct tabItem {
        CRect rect;
        CString text;
        int state = 0; // 0 normal, 1 selected, 2 hot
        CWnd* page = nullptr;
        UINT pageId = 0;
    };
    static constexpr int kNormal = 0;
    static constexpr int kSelected = 1;
    static constexpr int kHot = 2;

    BOOL Create(const RECT& rect, CWnd* parent, UINT id, int tabCount);
    // Tab index gets its text (when not empty), page and page id; out of range only lays out again.
    void SetTab(int index, LPCSTR text, CWnd* page, UINT pageId);
    void SetCallback(Callback callback, void* userData);
    void Select(int index);
    // Every tab back to normal but the selected one, as when the mouse leaves the strip.
    void ResetHotStates();

    int TabCount() const { return static_cast<int>(m_tabs.size()); }
    const tabItem& Tab(int index) const { return m_tabs[static_cast<size_t>(index)]; }

protected:
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void Layout();
    int TabAt(CPoint point) const;

    std::vector<tabItem> m_tabs;
    COLORREF m_background = 0;
    Callback m_callback = nullptr;
    void* m_userData = nullptr;
};
