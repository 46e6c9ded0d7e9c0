/*
 * Declares a window wrapper for a header control, whose items are passed as HDITEM records and
 * addressed by index, while a separate order array says where each is shown.
 */
#pragma once
// The class library's header control.
#include "platform/controls/commctrl.h"
#include "platform/controls/commctrl_support.h"
#include "platform/gdi/image_list.h"
#include "platform/window/wnd.h"

class CHeaderCtrl : public CWnd {
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetItemCount() const;
    int InsertItem(int nPos, HDITEM* phdi);
    BOOL DeleteItem(int nPos);
    BOOL GetItem(int nPos, HDITEM* pHeaderItem) const;
    BOOL SetItem(int nPos, HDITEM* pHeaderItem);
    BOOL GetItemRect(int nIndex, LPRECT lpRect) const;
    BOOL Layout(HDLAYOUT* pHeaderLayout);
    int HitTest(HDHITTESTINFO* pHeaderHitTestInfo);
    // Position and index part once the order changes: after SetOrderArray with {1, 0}, position 0
    // holds item 1.
    int OrderToIndex(int nOrder) const;
    BOOL GetOrderArray(LPINT piArray, int iCount) const;
    BOOL SetOrderArray(int iCount, LPINT piArray);
    CImageList* SetImageList(CImageList* pImageList);
    CImageList* GetImageList() const;
};
