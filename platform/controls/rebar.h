#pragma once
// The re-bar ("ReBarWindow32"): bands in rows, each with a gripper, an optional image and title and
// a child window that the bar places; the user drags bands along and between rows. It reports a
// change of its height with RBN_HEIGHTCHANGE, a drag with RBN_BEGINDRAG and RBN_ENDDRAG, the new
// layout after it with RBN_LAYOUTCHANGED and each new place of a child with RBN_CHILDSIZE. And the
// class library's CReBarCtrl.
#include "platform/controls/commctrl.h"
#include "platform/gdi/image_list.h"
#include "platform/window/wnd.h"

class CReBarCtrl : public CWnd {
    DECLARE_DYNAMIC(CReBarCtrl)
public:
    CReBarCtrl() = default;
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    UINT GetBandCount() const;
    BOOL GetBandInfo(UINT uBand, REBARBANDINFO* prbbi) const;
    BOOL SetBandInfo(UINT uBand, REBARBANDINFO* prbbi);
    // At uIndex, or at the end for -1.
    BOOL InsertBand(UINT uIndex, REBARBANDINFO* prbbi);
    BOOL DeleteBand(UINT uBand);
    UINT GetBarHeight() const;
    UINT GetRowCount() const;
    UINT GetRowHeight(UINT uRow) const;
    BOOL GetRect(UINT uBand, LPRECT prc) const;
    int IDToIndex(UINT uBandID) const;
    BOOL ShowBand(UINT uBand, BOOL fShow = TRUE);
    COLORREF GetBkColor() const;
    COLORREF SetBkColor(COLORREF clr);
    BOOL GetBarInfo(REBARINFO* prbi) const;
    BOOL SetBarInfo(REBARINFO* prbi);
    // The images that bands show by RBBIM_IMAGE.
    CImageList* GetImageList() const;
    BOOL SetImageList(CImageList* pImageList);
    void MaximizeBand(UINT uBand, BOOL fIdeal = FALSE);
    void MinimizeBand(UINT uBand);
    int HitTest(RBHITTESTINFO* prbht);
};
