#pragma once
// The library's report list: the small images of its rows, full-row selection, columns the user can
// drag, and a double-clicked row reported to the parent with the row's item data.
#include "platform/controls/list_view.h"
#include "platform/gdi/image_list.h"

class CBaseListCtrl : public CListCtrl {
    DECLARE_DYNAMIC(CBaseListCtrl)
public:
    static constexpr UINT kRowImagesBitmap = 133;
    // To the parent on a double click: wParam 0, lParam the row's item data.
    static constexpr UINT kRowChosenMessage = 1125;

    // Once: the row images and the extended styles. Owners that take the list over from a dialog
    // template call it themselves.
    void SetupList();
    CImageList& RowImages() { return m_smallImages; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    CImageList m_smallImages;
};
