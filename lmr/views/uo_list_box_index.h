#pragma once
// The list of information titles that a page tab bar shows in its list mode: one row per item, each
// an owned copy of the item's index record, painted in the information colours. A double-click tells
// the window above the tab bar which row was chosen, as the tab bar itself tells of a new tab.
#include "platform/base/carray.h"
#include "platform/controls/list_box.h"

struct InfoIndex;

class CUOListBoxIndex : public CListBox {
public:
    // The settings entries it paints with.
    static constexpr short kBackgroundColour = 83;
    static constexpr short kForegroundColour = 84;
    static constexpr short kHighlightColour = 89;
    static constexpr short kTitleFont = 2009;

    ~CUOListBoxIndex() override;

    int AddItem(const InfoIndex* record);
    // Empties the list and frees the copies, the last first.
    void DeleteAll();
    INT_PTR GetRecordCount() const { return m_items.GetSize(); }

    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
    int CompareItem(LPCOMPAREITEMSTRUCT) override { return 0; }
    void DeleteItem(LPDELETEITEMSTRUCT) override {}

protected:
    afx_msg void OnPaint();
    afx_msg LRESULT OnEraseBackground(WPARAM wParam, LPARAM lParam);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnReflectedNotice() {}
    DECLARE_MESSAGE_MAP()

private:
    void FillBackground(HDC dc);

    CArray<InfoIndex*, InfoIndex*> m_items;
};
