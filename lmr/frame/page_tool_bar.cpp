/*
 * Builds a page frame's tool bar from two static registrations, the button layout and the button
 * texts, which are tied together by the command ids. CreatePageToolBar creates, loads and then
 * docks the bar, and returns null when creating or loading fails. The caller owns the result,
 * while the frame is handed a plain pointer to it for docking.
 */
#include "lmr/frame/page_tool_bar.h"

#include "lmr/frame/dock_bar_ex.h"
#include "lmr/tables/command_ids.h"
#include "platform/base/string_table.h"
#include "platform/window/frame_wnd.h"

namespace {

// Child, visible, aligned top, a border below, tool tips.
constexpr DWORD kPageToolBarStyle = 0x50002810;

// The buttons are 23 by 22 pixels around images of 16 by 15, and each 0 in the list separates two
// groups.
const platform::ToolBarResource kChartPageButtons(kChartPageToolBar, {23, 22}, {16, 15},
                                                  {kChooseInstrumentCommand, kTrendPageCommand, kDailyCommand,
                                                   0, kChooseIndicatorCommand, kPanCommand, kRightInfoCommand,
                                                   0, kStockPickingCommand, kSystemSignsCommand,
                                                   kAlarmSystemCommand, kFormulaManagerCommand});

// The texts of the buttons: what the tool tip and the customise dialog show after the line feed.
const platform::StringTableRegistrar kChartPageButtonTexts{{kChooseInstrumentCommand, "选择股票\n选择股票"},
                                                           {kTrendPageCommand, "分时走势\n分时"},
                                                           {kDailyCommand, "日线图\n日线"},
                                                           {kChooseIndicatorCommand, "选择指标\n指标"},
                                                           {kPanCommand, "平移画面\n平移"},
                                                           {kRightInfoCommand, "右边信息栏\n信息栏"},
                                                           {kStockPickingCommand, "选股系统\n选股"},
                                                           {kSystemSignsCommand, "系统指示\n指示"},
                                                           {kAlarmSystemCommand, "预警系统\n预警"},
                                                           {kFormulaManagerCommand, "公式管理\n公式"}};

} // namespace

std::unique_ptr<CUOCJToolBar> CreatePageToolBar(CFrameWnd* pFrame, int nToolBarId) {
    if (pFrame == nullptr || nToolBarId != static_cast<int>(kChartPageToolBar))
        return nullptr;
    // Owned from the start, so a failed creation or load destroys the bar on return.
    auto bar = std::make_unique<CUOCJToolBar>();
    if (!bar->CreateEx(pFrame, TBSTYLE_FLAT, kPageToolBarStyle, CRect(0, 0, 0, 0), AFX_IDW_TOOLBAR) ||
        !bar->LoadToolBar(static_cast<UINT>(nToolBarId)))
        return nullptr;
    // Takes off the bottom border that the creation style asked for and leaves its alignment and
    // tool tip bits.
    bar->SetBarStyle(bar->GetBarStyle() & ~CBRS_BORDER_ANY);
    // The bar and the frame must both accept docking before DockControlBar is called.
    bar->EnableBarDocking(CBRS_ALIGN_ANY);
    EnableFrameDocking(pFrame, CBRS_ALIGN_ANY);
    pFrame->DockControlBar(bar.get());
    return bar;
}
