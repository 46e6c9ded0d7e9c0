/*
 * Gives a report list its row images, extended styles and background, and tells the parent which
 * row was double-clicked. A list created in code is set up by OnCreate; one subclassed from a
 * template gets no WM_CREATE here.
 */
#include "formix/editor/base_list_ctrl.h"

#include "common/controls/control_colors.h"

#include "platform/window/message_map.h"

namespace {

constexpr int kRowImageSide = 16;
constexpr int kRowImagesGrow = 4;
constexpr COLORREF kRowImagesMask = RGB(0, 128, 128);
// The colour-table entry whose background the lists take.
constexpr int kListColourEntry = 6;

} // namespace

IMPLEMENT_DYNAMIC(CBaseListCtrl, CListCtrl)

BEGIN_MESSAGE_MAP(CBaseListCtrl, CListCtrl)
ON_WM_CREATE()
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

void CBaseListCtrl::SetupList() {
    // The image list doubles as the mark that setup has run, so a repeated call changes nothing.
    if (m_smallImages.GetSafeHandle())
        return;
    m_smallImages.Create(kRowImagesBitmap, kRowImageSide, kRowImagesGrow, kRowImagesMask);
    SetImageList(&m_smallImages, LVSIL_SMALL);
    SetExtendedStyle(GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_HEADERDRAGDROP);
}

int CBaseListCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CListCtrl::OnCreate(lpCreateStruct) == -1)
        return -1;
    SetupList();
    SetBkColor(GetControlColorTable().entries[kListColourEntry].crBack);
    return 0;
}

void CBaseListCtrl::OnLButtonDblClk(UINT nFlags, CPoint point) {
    // Negative when no row has been marked; the parent then hears nothing.
    const int row = GetSelectionMark();
    if (row >= 0 && GetParent())
        GetParent()->SendMessage(kRowChosenMessage, 0, static_cast<LPARAM>(GetItemData(row)));
    CListCtrl::OnLButtonDblClk(nFlags, point);
}
