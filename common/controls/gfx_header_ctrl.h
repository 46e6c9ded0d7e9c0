#pragma once
// The report header of the owner-drawn list: it paints its owner-drawn items in the scheme's header
// colours, marks the sort column with a raised triangle and keeps the sort direction per column.
#include "common/controls/gfx_background.h"
#include "common/controls/gfx_list_records.h"
#include "platform/controls/header.h"

class CGfxHeaderCtrl : public CHeaderCtrl, public CBackground {
public:
    CGfxHeaderCtrl();
    ~CGfxHeaderCtrl() override;

    // Stores the sort column and direction, owner-draws that item and repaints; the previous column.
    int SetSortColumn(int position, BOOL ascending);
    int GetSortColumn() const { return m_sortColumn; }
    BOOL IsSortAscending(int position) const { return m_ascending.Has(position); }
    void RefreshColors() override;

    // Ascending by item position; no-arrow and fixed width by column id.
    CGfxIdMask m_ascending;
    CGfxIdMask m_noArrow;
    CGfxIdMask m_fixedWidth;

protected:
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    void DrawItem(const DRAWITEMSTRUCT& draw);
    void DrawTriangle(HDC dc, const RECT& r, int m) const;

    int m_sortColumn = -1;
    BOOL m_sortAscending = TRUE;
    HFONT m_font = nullptr;
};
