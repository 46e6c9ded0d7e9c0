// The frame range's market lists and indicator menus: the quote entries of the main menu open a
// market's list in the quote report page, the indicator-group entries offer the formulas that
// "TechList.ini" lists for the group and apply the one chosen to the chart, the chart tool bar's
// named indicators apply their formula, the chart-state commands hand their number to the K-line
// page's current pane, and the operator's addresses open in the desktop's browser. An entry shows greyed
// while it has nothing to open: a quote entry whose market class has no bourse, a chart-state entry without a
// K-line page showing an instrument.
#include "lmr/frame/market_class_menus.h"
#include "lmr/frame/operator_addresses.h"
#include "lmr/frame/popup_menus.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/uo_control_app.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/config/ini_file.h"
#include "common/config/program_profile.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bourse_registry.h"
#include "platform/window/cmd_ui.h"
#include "platform/window/input_api.h"
#include "platform/window/menu.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

constexpr LONG kMarketListType = 130;
constexpr LONG kMarketListFlags = 0x8100;
constexpr LONG kSelfSelectedListFlags = 768;
constexpr WORD kSelfSelectedMarket = 0x6000;
constexpr char kSelfSelectedListName[] = "自选商品";
// What the chart applies a formula dropped from a menu with.
constexpr WPARAM kApplyFormulaDrag = 0x1002;
constexpr BYTE kIndicatorFormulaKind = 1;
constexpr BYTE kColouredCandleFormulaKind = 8;
// The K-line pages, whose pane takes the chart states.
constexpr int kKLineViewTypes[] = {4, 5};
// The instrument the chart states leave alone: the market index shows no state of its own.
constexpr char kMarketIndexCode[] = "000001";

struct MarketList {
    UINT id;
    WORD market;
};
constexpr MarketList kMarketLists[] = {
    {kFirstMarketRangeCommand, 0x5B00},
    {28753, 0x5600},
    {28754, 0x5900},
    {28755, 0x5A00},
    {28756, 0x5C00},
    {28758, 0x560D},
    {kStockQuotesCommand, 0x1100},
    {kHongKongQuotesCommand, 0x2100},
    {kFuturesQuotesCommand, 0x4201},
    {kOverseasQuotesCommand, 0x5110},
    {kForexQuotesCommand, 0x8100},
    {kFinancialFuturesQuotesCommand, 0x4510},
};

// The market class whose bourses the quote entries of the main menu need.
constexpr struct {
    UINT id;
    WORD marketClass;
} kQuoteEntryClasses[] = {{kStockQuotesCommand, 0x1000},
                          {kHongKongQuotesCommand, 0x2000},
                          {kFuturesQuotesCommand, 0x4000},
                          {kOverseasQuotesCommand, 0x5000},
                          {kForexQuotesCommand, 0x8000}};

const MarketList* FindMarketList(UINT id) {
    const auto it = std::find_if(std::begin(kMarketLists), std::end(kMarketLists),
                                 [id](const MarketList& list) { return list.id == id; });
    return it != std::end(kMarketLists) ? &*it : nullptr;
}

bool IsIndicatorGroupCommand(UINT id) {
    return id >= kTrendIndicatorsCommand && id <= kVolumeIndicatorsCommand;
}

bool IsChartStateCommand(UINT id) {
    return id >= kFirstChartStateCommand && id <= kLastChartStateCommand;
}

bool HasBourseOfClass(UINT id) {
    for (const auto& entry : kQuoteEntryClasses)
        if (entry.id == id) {
            CArray<CUOBourseInfo*, CUOBourseInfo*> bourses;
            return CollectBourses(entry.marketClass, bourses, 1) > 0;
        }
    return true;
}

// The K-line page that shows an instrument and has a current pane, or null.
CViewCutPage* KLinePageOf(CUOChildFrame* frame) {
    CViewCutPage* page = frame->GetCurrentPage();
    if (page == nullptr || !::IsWindow(page->m_hWnd) || page->GetCurrentCut() == nullptr)
        return nullptr;
    const int type = page->GetViewType(nullptr);
    if (std::find(std::begin(kKLineViewTypes), std::end(kKLineViewTypes), type) == std::end(kKLineViewTypes))
        return nullptr;
    const StockUserInfo* stock = page->GetStock();
    return stock != nullptr ? page : nullptr;
}

CString CodeText(const StockUserInfo& stock) {
    return CString(stock.code.code, static_cast<int>(strnlen(stock.code.code, sizeof(stock.code.code))));
}

bool IsNamedIndicatorCommand(UINT id) {
    return id >= kTrafficLightsCommand && id <= kVareskRainbowCommand;
}

bool IsAddressCommand(UINT id) {
    return id == kFeedbackCommand || (id >= kFirstAddressCommand && id <= kLastAddressCommand);
}

CString AddressOf(UINT id) {
    if (id == kFeedbackCommand) {
        const CString fromServer = GetPublicData()->GetUrl("yijian", "fankui");
        if (!fromServer.IsEmpty())
            return fromServer;
        return ReadIniText("用户反馈", "用户反馈", "", ProgramProfileFile());
    }
    return OperatorAddress(id);
}

void OpenAddress(UINT id, CWnd* owner) {
    OpenOperatorAddress(id == kFeedbackCommand ? nullptr : owner, AddressOf(id), nullptr, SW_SHOWNORMAL);
}

void ApplyToActiveChart(CExpression* formula) {
    if (CPageFrameBase* active = formula != nullptr ? GetActiveChildFrame() : nullptr)
        active->SendMessage(messages::CompileDragDataMessage(), kApplyFormulaDrag,
                            reinterpret_cast<LPARAM>(formula));
}

} // namespace

void CUOChildFrame::OpenListInReportPage(WORD market) {
    CUOChildFrame* frame = ::OpenPageFrame(static_cast<int>(kReportPageId), 1);
    CViewCutPage* page = frame != nullptr ? frame->GetCurrentPage() : nullptr;
    if (page == nullptr)
        return;
    StockLinkParam record{};
    record.type = kMarketListType;
    record.flags = kMarketListFlags;
    record.code.market = market;
    if (market == kSelfSelectedMarket) {
        record.flags = kSelfSelectedListFlags;
        record.SetName(kSelfSelectedListName);
    }
    page->GotoStock(&record, 1, 1, nullptr, 0);
    page->RelayoutPanes();
    page->Invalidate(FALSE);
}

void CUOChildFrame::OnMarketRangeCommand(UINT id) {
    if (const MarketList* list = FindMarketList(id))
        OpenListInReportPage(list->market);
    else if (IsIndicatorGroupCommand(id))
        ApplyIndicatorOfGroup(id);
    else if (IsChartStateCommand(id))
        SendChartState(id);
    else if (IsNamedIndicatorCommand(id))
        ApplyToActiveChart(GetPublicData()->FindFormula(CommandCaption(id), kColouredCandleFormulaKind));
    else if (IsAddressCommand(id))
        OpenAddress(id, AfxGetMainWnd());
}

void CUOChildFrame::SendChartState(UINT id) {
    CViewCutPage* page = KLinePageOf(this);
    if (page == nullptr || CodeText(*page->GetStock()) == kMarketIndexCode ||
        page->GetStock()->GetName().IsEmpty())
        return;
    page->SendMessage(CViewCutPage::kPanModeMessage, CViewCutPage::kPanModeToPane,
                      static_cast<LPARAM>(id - kFirstChartStateCommand));
}

void CUOChildFrame::OnUpdateMarketRangeCommand(CCmdUI* pCmdUI) {
    const UINT id = pCmdUI->m_nID;
    if (pCmdUI->m_pSubMenu != nullptr && IsMarketClassMenuCommand(id))
        RefillMarketClassMenu(pCmdUI);
    else if (IsChartStateCommand(id))
        pCmdUI->Enable(KLinePageOf(this) != nullptr);
    else if (FindMarketList(id) != nullptr)
        pCmdUI->Enable(HasBourseOfClass(id));
    else
        pCmdUI->Enable(IsIndicatorGroupCommand(id) || IsNamedIndicatorCommand(id) || IsAddressCommand(id));
}

int CUOChildFrame::ApplyIndicatorOfGroup(UINT command) {
    CMenu menu;
    menu.CreatePopupMenu();
    BuildIndicatorMenu(&menu, command);
    UINT chosen = 0;
    if (menu.GetMenuItemCount() > 0) {
        POINT cursor{};
        ::GetCursorPos(&cursor);
        chosen = static_cast<UINT>(
            menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD | TPM_RIGHTBUTTON, cursor.x, cursor.y, this));
    }
    CString text;
    if (chosen != 0)
        menu.GetMenuString(chosen, text, MF_BYCOMMAND);
    menu.DestroyMenu();
    // The item reads the entry's key, a tab and the formula's name.
    const int tab = text.Find('\t');
    if (tab < 0)
        return 0;
    CExpression* formula = GetPublicData()->FindFormula(text.Mid(tab + 1), kIndicatorFormulaKind);
    if (formula == nullptr)
        return 0;
    OpenCodeInNewFrame(nullptr);
    ApplyToActiveChart(formula);
    return 1;
}
