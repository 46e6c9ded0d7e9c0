#pragma once
// The report header of the owner-drawn list: it paints its owner-drawn items in the scheme's header
// colours, marks the sort column with a raised triangle and keeps the sort direction per column.
#include <functional>
#include <vector>

#include "common/controls/gfx_background.h"
#include "common/controls/gfx_list_records.h"
#include "platform/controls/header.h"
#include "platform/gdi/image_list.h"

class CGfxListCtrl;

class CGfxHeaderCtrl : public CHeaderCtrl, public CBackground {
public:
    CGfxHeaderCtrl();
    ~CGfxHeaderCtrl() override;

    // Stores the sort column and direction, owner-draws that item and repaints; the previous column.
    int SetSortColumn(int position, BOOL ascending);
    int GetSortColumn() const { return m_sortColumn; }
    BOOL IsSortAscending(int position) const { return m_ascending.Has(position); }
    void RefreshColors() override;
    // The list's column move, called at the end of a drag with the source and drop positions.
    using MoveHandler = std::function<bool(int& source, int& drop)>;
    void SetDragHandler(MoveHandler handler, CGfxListCtrl* owner) {
        m_moveHandler = std::move(handler);
        m_ownerList = owner;
    }
    void EnableDrag(bool on) { m_dragEnabled = on; }
    // The images that captions of the form "N_" show; not owned.
    void SetImageList(HIMAGELIST images) { m_images = images; }
    HIMAGELIST ImageList() const { return m_images; }

    // Ascending by item position; no-arrow and fixed width by column id.
    CGfxIdMask m_ascending;
    CGfxIdMask m_noArrow;
    CGfxIdMask m_fixedWidth;

protected:
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    void DrawItem(const DRAWITEMSTRUCT& draw);
    void DrawTriangle(HDC dc, const RECT& r, int m) const;
    bool DrawCaptionImage(HDC dc, const RECT& r, const char* caption) const;

    // Column drag.
    void OnDragPress(CPoint at);
    void OnDragMove(CPoint at, bool buttonDown);
    void OnDragRelease();
    int DropPosition(int x) const;
    void DrawDropMarker(int position);
    // The dragged item's frame on the list, centred on the mouse; the last one drawn is erased.
    void DrawDragFrame(CPoint at);
    void EraseDragFrame();
    // Whether the point lies on the right divider of a column whose width is fixed.
    bool IsOnLockedDivider(CPoint at) const;

    HIMAGELIST m_images = nullptr;
    bool m_dragEnabled = true;
    bool m_dragPending = false;
    bool m_dragging = false;
    std::vector<int> m_widths;
    int m_dragSource = -1;
    int m_dropPosition = -1;
    CRect m_marker;
    CSize m_dragFrameSize;
    CRect m_lastDragFrame;
    MoveHandler m_moveHandler;
    CGfxListCtrl* m_ownerList = nullptr;
    int m_sortColumn = -1;
    BOOL m_sortAscending = TRUE;
    HFONT m_font = nullptr;
};
