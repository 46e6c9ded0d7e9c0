#pragma once
// The base of the program's docking control bars that are not dialog bars: the information-tree bar
// and the trading bar. A bar places its children itself when its size changes, and deletes itself
// once its window is gone, after leaving its frame's bar map. Docked at the side its style names, it
// spans that edge at its default width or height.
#include "lmr/frame/control_bar_registry.h"

class CExtControlBarZov : public CControlBar, public ControlBarMapMember {
    DECLARE_DYNAMIC(CExtControlBarZov)
public:
    CExtControlBarZov();

    // A bar of the frame, without a title; the style holds the window styles and the bar's own.
    BOOL Create(CWnd* parent, DWORD style);

    virtual int OnCreate(LPCREATESTRUCT lpCreateStruct);
    virtual void OnSize(UINT nType, int cx, int cy);
    // Places the bar's children; the base has none.
    virtual void RecalcLayout();
    virtual CSize GetDefaultSize() = 0;
    // A bar that hosts another program's window asks that program to close, as the main window
    // closes; other bars have nothing to do.
    virtual void CloseTradingProgram() {}
    // Such a bar tells its program that it is wanted again (shown, or after a login); other bars
    // have nothing to tell.
    virtual void ShowTradingProgram() {}

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void PostNcDestroy() override;

protected:
    afx_msg LRESULT OnCreateMsg(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
