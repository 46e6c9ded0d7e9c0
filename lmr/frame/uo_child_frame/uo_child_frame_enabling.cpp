// Which menu items and tool buttons of the page frame's central command range are enabled, ticked
// or marked. The current page answers first; the rules below follow the page's kind, period, link
// type and instrument, the option words and the connections. Last, an item that nothing would carry
// out (no family of the frame, no registered runner, no handler of the page) is greyed, whatever the
// rules said: no handler, no enabling.
#include "common/stock/market_words.h"
#include "lmr/chart/trend/cut_trend/cut_trend.h"
#include "lmr/frame/alarm_list_window.h"
#include "lmr/frame/dialogs/dlg_tool_bar_status.h"
#include "lmr/frame/frame_bar_windows.h"
#include "lmr/frame/frame_commands.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/period_commands.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/window_class_name.h"
#include "lmr/settings/option_bits.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "lmr/views/view_report.h"

#include "common/config/comm_data_manager.h"
#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/stock/stock_user_info.h"
#include "platform/window/cmd_ui.h"
#include "platform/window/control_bar.h"
#include "platform/window/menu.h"
#include "platform/window/win_thread.h"

#include <algorithm>
#include <initializer_list>

namespace {

// Ids enabled when the frame has no page.
constexpr UINT kEnabledWithoutPage[] = {kReinitDataCommand,
                                        kTrendPageCommand,
                                        kTechAnalysisCommand,
                                        kCompanyInfoCommand,
                                        kDrawingBarCommand,
                                        kEscapeCommand,
                                        kBackCommand,
                                        kAddToBlockCommand,
                                        kNoAdjustCommand,
                                        kBackwardAdjustCommand,
                                        kForwardAdjustCommand,
                                        kEraserCommand,
                                        kChartToolSpareOneCommand,
                                        kChartToolSpareTwoCommand,
                                        kChartMenuOneCommand,
                                        kChartMenuTwoCommand,
                                        kInfoTreeBarCommand,
                                        kPeriodMenuCommand,
                                        kDialogHelpCommand,
                                        kFlipAxisCommand,
                                        kIntervalLinesCommand,
                                        kGridLinesCommand};

// Ids disabled when the frame has no page.
constexpr UINT kDisabledWithoutPage[] = {kExportFileCommand, kAutoPageTurnCommand};

bool IsOneOf(int value, std::initializer_list<int> values) {
    return std::find(values.begin(), values.end(), value) != values.end();
}

template <size_t N> bool IsListed(UINT id, const UINT (&ids)[N]) {
    return std::find(std::begin(ids), std::end(ids), id) != std::end(ids);
}

// The pages whose content can be written to a file.
bool CanExportLink(LONG link) {
    return (link >= 16 && link <= 40) ||
           IsOneOf(static_cast<int>(link), {96, 105, 117, 130, 131, 132, 133, 153, 161, 162, 163});
}

// The kinds on which no chart command applies.
bool IsChartlessKind(int kind) {
    return kind >= 24 && kind <= 26;
}

bool OptionSet(DWORD bit) {
    return GetPublicData()->TestOptionBits(bit, 0) != 0;
}

// The multi-day trend parameter that updating 30013 removes: only when it is there, so an idle
// update never rewrites the settings file.
void RemoveMultiDayTrendParameter() {
    const CString file = GetUserPath(kUserPathSettings, 0) + "UserSeting\\UserSeting.ini";
    CString value;
    if (GetPublicData()->ReadSetting("多日分时", "多日分时参数", &value, file, CString()) != 0)
        GetPublicData()->WriteSetting("多日分时", "多日分时参数", nullptr, file, CString());
}

// The page as a report page that hosts its own report grid, the one its list commands reach.
CViewReport* ReportPageWithGrid(CViewCutPage* page) {
    auto* report = dynamic_cast<CViewReport*>(page);
    return report != nullptr && report->GetContentGrid() != nullptr ? report : nullptr;
}

// The rules of one item for a frame with a page; false when no rule names the id.
bool UpdateWithPage(CCmdUI* ui, CViewCutPage* page) {
    const UINT id = ui->m_nID;
    const int kind = page->GetPageKind();
    const LONG link = page->GetPageRecord() != nullptr ? page->GetPageRecord()->type : 0;
    const StockUserInfo* stock = page->GetCurrentStock(0);
    const WORD market = stock != nullptr ? stock->code.market : 0;
    if (const int period = PeriodOfCommand(id); period != 0) {
        if (IsChartlessKind(kind))
            ui->Enable(FALSE);
        else
            ui->SetRadio(page->GetPeriod() == period);
        return true;
    }
    if (id >= kTwoDaysCommand && id <= kTwelveDaysCommand) {
        ui->Enable(!IsChartlessKind(kind) && IsOneOf(kind, {1, 3, 4, 5, 15, 16, 17, 21}));
        return true;
    }
    switch (id) {
    case kBestTradingSystemCommand:
        ui->Enable(stock != nullptr);
        return true;
    case kReplayCommand:
        ui->Enable(kind >= 3 && kind <= 9);
        return true;
    case kFuturesDialogCommand:
        ui->Enable(kind == 4 || kind == 5);
        return true;
    case kF10InfoCommand:
        ui->Enable(TRUE);
        return true;
    case kCrossCursorCommand:
        if (kind < 3 || kind > 9) {
            ui->Enable(FALSE);
        } else {
            ui->Enable(TRUE);
            ui->SetCheck(OptionSet(kCrossCursorOption) ? 1 : 0);
        }
        return true;
    case kMultiStockCommand:
    case kMultiPeriodCommand:
        if (IsChartlessKind(kind) || link == kHotBlockReportLink)
            ui->Enable(FALSE);
        return true;
    case kRemoveStockOverlayCommand:
    case kSystemSignsCommand:
    case kKLineToolCommand:
    case kPanCommand:
        ui->Enable(kind == 4 || kind == 5);
        return true;
    case kTechAnalysisCommand:
        ui->Enable(!IsChartlessKind(kind) && link != kHotBlockReportLink && kind != 4 && kind != 5);
        return true;
    case kExportFileCommand:
        ui->Enable(CanExportLink(link));
        return true;
    case kAutoPageTurnCommand:
        ui->Enable(page->GetCurrentCut() != nullptr);
        if (ui->m_pMenu != nullptr)
            ui->SetText(page->IsAutoPageChanging() ? "停止自动换页" : "自动换页");
        return true;
    case kStageStatisticsCommand:
        ui->Enable(!IsChartlessKind(kind) && link != kHotBlockReportLink && kind >= 3 && kind <= 7);
        return true;
    case kTrendPageCommand:
        if (IsChartlessKind(kind)) {
            ui->Enable(FALSE);
            return true;
        }
        RemoveMultiDayTrendParameter();
        ui->Enable(kind == 3 || !IsOneOf(kind, {6, 7, 8, 9}));
        return true;
    case kCompanyInfoCommand: {
        if (link == kHotBlockReportLink) {
            ui->Enable(FALSE);
            return true;
        }
        const WORD group = MarketOf(market);
        ui->Enable(!(group == 0x1100 || group == 0x1200) || MarketKindOf(market) != 0);
        return true;
    }
    case kStarFieldCommand:
        ui->Enable(MarketClassOf(market) == 0x1000 && !IsRorovoziStockKind(market));
        return true;
    case kGannSquareCommand:
    case kGannHexagonCommand:
    case kExpertGannSquareCommand: {
        const WORD group = MarketGroupOf(market);
        ui->Enable(!IsChartlessKind(kind) && !IsOneOf(group, {0x1400, 0x1800, 0x2400, 0x2800}));
        return true;
    }
    case kTicksCommand:
        ui->Enable(kind == 3 || IsOneOf(kind, {1, 4, 16, 17, 21, 23}));
        return true;
    case kDrawingBarCommand:
        // The drawing-line tool bar's tick comes with the bar; on pages without charts it is off.
        if (IsChartlessKind(kind))
            ui->Enable(FALSE);
        return true;
    case kReportTypeCommand:
        // The type switch is the report page's Tab key; any other page would drop it.
        ui->Enable(IsWindowOfClassNamed(page, "CViewReport"));
        return true;
    case kGridFieldsCommand:
        // The fields are those of the page's table grid; a page without one has none to set.
        ui->Enable(page->GetLinkedTableWnd() != nullptr);
        return true;
    case kExportListCommand:
        // The rows exported are those of the page's own report grid.
        ui->Enable(ReportPageWithGrid(page) != nullptr);
        return true;
    case kRemoveFromSelfSelectCommand:
    case kMoveToFrontCommand:
    case kMoveToEndCommand:
        // Rows are removed or moved in the named list the page's own report grid shows; a chart
        // page has no rows, a market's report no list of the user's.
        ui->Enable(ReportPageWithGrid(page) != nullptr && ReportPageWithGrid(page)->ShowsEditableList());
        return true;
    default:
        return false;
    }
}

bool IsShownWindow(const CWnd* window) {
    return window != nullptr && window->m_hWnd != nullptr && window->IsWindowVisible();
}

// In a menu the item reads as what choosing it does.
void SetMenuText(CCmdUI* ui, const char* text) {
    if (ui->m_pMenu != nullptr)
        ui->SetText(text);
}

// The 10% axis is ticked while the trend pane of the quote page it applies to shows it.
void UpdateTenPercentScale(CCmdUI* ui, CWnd* frame, CViewCutPage* page) {
    CViewCutPage* quote = TenPercentScalePage(frame, page);
    auto* trend = quote != nullptr ? dynamic_cast<CCutStockTrend*>(quote->GetCurrentCut()) : nullptr;
    ui->SetCheck(trend != nullptr && trend->OnMenu(kTenPercentScaleCommand,
                                                   static_cast<int>(kTenPercentScaleCommand)) != 0
                     ? 1
                     : 0);
}

// The rules that do not depend on the page itself.
void UpdateEveryFrame(CCmdUI* ui) {
    switch (ui->m_nID) {
    case kMainToolBarCommand: {
        CMainFrame* main = GetMainFrameObject();
        ui->SetCheck(main != nullptr && IsShownWindow(main->GetControlBar(kMainToolBarCommand)) ? 1 : 0);
        return;
    }
    case kNewsBarCommand: {
        const CMainFrame* main = GetMainFrameObject();
        CDlgToolBarStatus* bar = main != nullptr ? main->GetStatusBar() : nullptr;
        const CWnd* news = GetScrollNewsBar();
        if (news == nullptr)
            return;
        // A bar elsewhere than in the status bar (floating) shows on its own.
        if (bar == nullptr || bar->GetContent() == nullptr || !::IsChild(bar->m_hWnd, news->m_hWnd)) {
            ui->SetCheck(IsShownWindow(news) ? 1 : 0);
            ui->Enable(TRUE);
            return;
        }
        const bool statusShown = IsShownWindow(bar);
        ui->SetCheck(statusShown && IsShownWindow(news) ? 1 : 0);
        ui->Enable(statusShown);
        return;
    }
    case kFavouritesBarCommand:
        ui->SetCheck(IsShownWindow(GetFavouritesBar()) ? 1 : 0);
        return;
    case kAlarmSwitchCommand:
        // The alarms are on while their list window runs and says so.
        ui->SetRadio(IsAlarmWindowActive() == 1);
        return;
    case kInfoTreeCommand: {
        CMainFrame* main = GetMainFrameObject();
        ui->SetCheck(main != nullptr && IsShownWindow(FindControlBar(main->GetBarMap(), kInfoTreeBarId)) ? 1
                                                                                                         : 0);
        return;
    }
    case kRightInfoCommand:
        // The option follows the right-hand bar, which sets it as it opens and clears it as it closes.
        SetMenuText(ui, OptionSet(kRightInfoShownOption) ? "隐藏右边信息栏" : "显示右边信息栏");
        return;
    case kStatusBarCommand: {
        const CMainFrame* main = GetMainFrameObject();
        CDlgToolBarStatus* bar = main != nullptr ? main->GetStatusBar() : nullptr;
        ui->SetCheck(bar != nullptr && bar->IsWindowVisible() ? 1 : 0);
        return;
    }
    case kPageTabsCommand:
        if (const CMainFrame* main = GetMainFrameObject(); main != nullptr && AfxGetMainWnd() == main)
            ui->SetCheck(main->CanUpdateMenuCommands() != 0 ? 1 : 0);
        return;
    case kForwardAdjustCommand:
        ui->SetCheck(OptionSet(kAutoExRightsOption) && !OptionSet(kBackwardExRightsOption) ? 1 : 0);
        return;
    case kBackwardAdjustCommand:
        ui->SetCheck(OptionSet(kBackwardExRightsOption) ? 1 : 0);
        return;
    case kNoAdjustCommand:
        ui->SetCheck(OptionSet(kAutoExRightsOption) ? 0 : 1);
        return;
    case kFullScreenCommand:
        if (ui->m_pMenu != nullptr && ui->m_pMenu->GetMenuItemCount() > 0)
            ui->SetText(OptionSet(kFullScreenOption) ? "关闭全屏显示\tALT+ENTER" : "全屏显示\tALT+ENTER");
        return;
    case kDisconnectCommand:
        ui->Enable(GetCommDataManager().CountConnected() > 0);
        return;
    default:
        return;
    }
}

// The choice of information providers has nothing to choose without a provider in "infopath.ini".
bool HasInfoProviders() {
    CStringArray providers;
    return ListIniSections(GetUserPath(kUserPathSettings, 0) + "infopath.ini", providers) > 0;
}
} // namespace

void CUOChildFrame::OnUpdateMenuCommand(CCmdUI* pCmdUI) {
    CViewCutPage* page = GetCurrentPage();
    if (page != nullptr && page->OnCmdMsg(pCmdUI->m_nID, CN_UPDATE_COMMAND_UI, pCmdUI, nullptr))
        return;
    const UINT id = pCmdUI->m_nID;
    if (id == kTenPercentScaleCommand) {
        UpdateTenPercentScale(pCmdUI, this, page);
    } else if (id == kInfoSettingsCommand) {
        pCmdUI->Enable(HasInfoProviders());
    } else if (page == nullptr) {
        if (IsListed(id, kEnabledWithoutPage))
            pCmdUI->Enable(TRUE);
        else if (IsListed(id, kDisabledWithoutPage))
            pCmdUI->Enable(FALSE);
    } else if (!UpdateWithPage(pCmdUI, page)) {
        UpdateEveryFrame(pCmdUI);
    }
    if (!CanRunCommand(id))
        pCmdUI->Enable(FALSE);
}
