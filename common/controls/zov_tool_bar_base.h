#pragma once
// A tool bar built from one bitmap strip and a list of command ids: button i shows image i and
// carries the i-th command. A press on a button sends its command to the main window at once; a
// button's tip is the first line of its command's string, at most 79 characters.
#include <vector>

#include "platform/base/coll_types.h"
#include "platform/base/cstring.h"
#include "platform/controls/toolbar_control.h"
#include "platform/gdi/gdi_classes.h"

class CZovToolBarBase : public CToolBarCtrl {
public:
    static constexpr int kMaxTipLength = 79;
    // Where the customised layout is kept under the current user's key (saved when customising
    // begins, restored on a reset).
    static constexpr const char* kLayoutKey = "Software\\Microsoft\\VC40\\Samples\\CtrlDemo";
    static constexpr const char* kLayoutValue = "Standard Tool Bar";

    CZovToolBarBase();
    ~CZovToolBarBase() override;

    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID, UINT nBitmapId,
                        int nBitmapWidth, int nBitmapHeight, int nButtonWidth, int nButtonHeight);
    virtual int LoadButtons(UINT nBitmapId, int nBitmapWidth, int nBitmapHeight, int nButtonWidth,
                            int nButtonHeight);
    virtual int OnButtonAdded(UINT nBitmapId, int nIndex, BYTE fsState);
    // The command id of the button holding the client point, else -1.
    virtual int HitTestButton(int x, int y);
    virtual LRESULT SendButtonCommand(UINT nCommandId, LPARAM lValue);
    virtual void FreeButtons();
    virtual void OnNeedTextA(UINT nCommandId, NMTTDISPINFOA* pInfo, LRESULT* pResult);
    virtual void OnNeedTextW(UINT nCommandId, NMHDR* pInfo, LRESULT* pResult);

    // The tip of a command: its string up to the first "\n", cut to kMaxTipLength bytes.
    static CString TipTextOf(UINT nCommandId);

    CDWordArray m_commandIds;

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    DECLARE_MESSAGE_MAP()

    CBitmap m_bitmap;
    std::vector<TBBUTTON> m_buttons;
};
