#pragma once
// The icon tool bar of eleven chart and tool commands (bar 4098): docked on the left of a page frame,
// its buttons send their commands to the active page frame.
#include "lmr/frame/dialogs/dlg_tool_bar_base.h"
#include "lmr/frame/main_tool_bar.h"
#include "lmr/tables/command_ids.h"

#include <array>
#include <memory>

class CDlgToolBarMain : public CDlgToolBarBase {
    DECLARE_DYNAMIC(CDlgToolBarMain)
public:
    static constexpr UINT kToolBarId = 28598;
    // Child, visible, flat, wrapable, tool tips, no parent alignment, no resize, no vertical move.
    static constexpr DWORD kToolBarStyle = 0x50000B0E;
    static constexpr int kButtonSide = 24;
    static constexpr int kSide = 30;
    static constexpr std::array<UINT, 11> kCommands = {
        kChooseInstrumentCommand, kTrendPageCommand,     kDailyCommand,
        kChooseIndicatorCommand,  kPanCommand,           kRightInfoCommand,
        kStockPickingCommand,     kSystemSignsCommand,   kAlarmSystemCommand,
        kIndicatorRankingCommand, kFormulaManagerCommand};

    CDlgToolBarMain();
    ~CDlgToolBarMain() override;

    CMainToolBar* GetToolBar() const { return m_pToolBar.get(); }

    // The tool bar goes on the bar even when it cannot be made: the bar stands without it.
    int OnCreateBar(LPCREATESTRUCT lpCreateStruct) override;
    BOOL OnEraseBkgnd(CDC* pDC) override;
    void ReleaseContent() override;
    void RecalcContentLayout() override;
    CSize GetDefaultSize() override;

private:
    std::unique_ptr<CMainToolBar> m_pToolBar;
};
