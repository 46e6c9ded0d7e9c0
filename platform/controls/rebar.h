#pragma once
// The re-bar ("ReBarWindow32"): bands in rows, each with a gripper, an optional title and a child
// window that the bar places; it reports a change of its height with RBN_HEIGHTCHANGE. And the class
// library's CReBarCtrl.
#include "platform/controls/commctrl.h"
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
};
