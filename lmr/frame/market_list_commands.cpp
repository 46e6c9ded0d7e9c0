// The frame range's market lists and indicator menus: the quote entries of the main menu open a
// market's list in the quote report page, the indicator-group entries offer the formulas that
// "TechList.ini" lists for the group and apply the one chosen to the chart, the chart tool bar's
// named indicators apply their formula, the chart-state commands hand their number to the K-line
// page's current pane, and the operator's addresses open in the desktop's browser. An entry shows greyed
// while it has nothing to open: a quote entry whose market class has no bourse, a chart-state entry without a
// K-line page showing an instrument.
#include "lmr/frame/uo_child_frame.h"
#include "lmr/frame/uo_control_app.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/view_cut_page.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bourse_registry.h"
#include "platform/base/processes.h"
#include "platform/base/profile.h"
#include "platform/window/cmd_ui.h"
#include "platform/window/input_api.h"
#include "platform/window/menu.h"
#include "platform/window/win_app.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

namespace {

constexpr int kQuoteReportPageId = 26201;
constexpr LONG kMarketListType = 130;
constexpr LONG kMarketListFlags = 0x8100;
constexpr LONG kSelfSelectedListFlags = 768;
constexpr WORD kSelfSelectedMarket = 0x6000;
constexpr char kSelfSelectedListName[] = "自选商品";
// What the chart applies a formula dropped from a menu with.
constexpr WPARAM kApplyFormulaDrag = 0x1002;
constexpr BYTE kIndicatorFormulaKind = 1;
constexpr BYTE kColouredCandleFormulaKind = 8;
constexpr char kIndicatorGroupsFile[] = "TechList.ini";
// The K-line pages, whose pane takes the chart states.
constexpr int kKLineViewTypes[] = {4, 5};
// The instrument the chart states leave alone: the market index shows no state of its own.
constexpr char kMarketIndexCode[] = "000001";

struct MarketList {
    UINT id;
    WORD market;
};
constexpr MarketList kMarketLists[] = {
    {28752, 0x5B00},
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
    {28790, 0x4510},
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

constexpr struct {
    UINT id;
    const char* section;
} kIndicatorGroups[] = {{kTrendIndicatorsCommand, "趋势指标"},
                        {kSwingIndicatorsCommand, "摆动指标"},
                        {kVolumeIndicatorsCommand, "量仓指标"}};

const MarketList* FindMarketList(UINT id) {
    const auto it = std::find_if(std::begin(kMarketLists), std::end(kMarketLists),
                                 [id](const MarketList& list) { return list.id == id; });
    return it != std::end(kMarketLists) ? &*it : nullptr;
}

const char* IndicatorGroupOf(UINT id) {
    for (const auto& group : kIndicatorGroups)
        if (group.id == id)
            return group.section;
    return nullptr;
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

struct IndicatorChoice {
    CString text;
    CString formula;
};

// The group's entries in file order: key, tab, formula name; keys without a formula are left out.
std::vector<IndicatorChoice> ReadIndicatorGroup(const char* section) {
    const CString file = GetUserPath(kUserPathSettings, 0) + kIndicatorGroupsFile;
    std::vector<IndicatorChoice> choices;
    std::vector<char> keys(32 * 1024, 0);
    ::GetPrivateProfileString(section, nullptr, "", keys.data(), static_cast<DWORD>(keys.size()), file);
    char value[256];
    for (const char* key = keys.data(); *key != 0; key += std::strlen(key) + 1) {
        ::GetPrivateProfileString(section, key, "", value, sizeof(value), file);
        if (value[0] != 0)
            choices.push_back({CString(key) + "\t" + value, value});
    }
    return choices;
}

bool IsNamedIndicatorCommand(UINT id) {
    return id >= kTrafficLightsCommand && id <= kVareskRainbowCommand;
}

bool IsAddressCommand(UINT id) {
    return id == kFeedbackCommand || (id >= kFirstAddressCommand && id <= kLastAddressCommand);
}

// Only web addresses leave for the browser: an address from the settings names no program or file.
bool IsWebAddress(const CString& address) {
    CString scheme = address.Left(8);
    scheme.MakeLower();
    return scheme.Left(7) == "http://" || scheme == "https://";
}

CString AddressOf(UINT id) {
    if (id == kFeedbackCommand) {
        const CString fromServer = GetPublicData()->GetUrl("yijian", "fankui");
        if (!fromServer.IsEmpty())
            return fromServer;
        return ReadIniText("用户反馈", "用户反馈", "", GetUserPath(kUserPathSettings, 0) + "Quillmere.ini");
    }
    CString key;
    key.Format("%u", id);
    CWinApp* app = AfxGetApp();
    return app != nullptr ? app->GetProfileString("system", key, "") : CString();
}

void OpenAddress(UINT id, CWnd* owner) {
    const CString address = AddressOf(id);
    if (IsWebAddress(address))
        ::ShellExecute(id == kFeedbackCommand || owner == nullptr ? nullptr : owner->m_hWnd, nullptr, address,
                       nullptr, nullptr, SW_SHOWNORMAL);
}

void ApplyToActiveChart(CExpression* formula) {
    if (CPageFrameBase* active = formula != nullptr ? GetActiveChildFrame() : nullptr)
        active->SendMessage(messages::CompileDragDataMessage(), kApplyFormulaDrag,
                            reinterpret_cast<LPARAM>(formula));
}

} // namespace

void CUOChildFrame::OpenListInReportPage(WORD market) {
    CUOChildFrame* frame = ::OpenPageFrame(kQuoteReportPageId, 1);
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
    else if (const char* group = IndicatorGroupOf(id))
        ApplyIndicatorOfGroup(group);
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
    if (IsChartStateCommand(id))
        pCmdUI->Enable(KLinePageOf(this) != nullptr);
    else if (FindMarketList(id) != nullptr)
        pCmdUI->Enable(HasBourseOfClass(id));
    else
        pCmdUI->Enable(IndicatorGroupOf(id) != nullptr || IsNamedIndicatorCommand(id) ||
                       IsAddressCommand(id));
}

int CUOChildFrame::ApplyIndicatorOfGroup(const char* section) {
    const std::vector<IndicatorChoice> choices = ReadIndicatorGroup(section);
    if (choices.empty())
        return 0;
    CMenu menu;
    menu.CreatePopupMenu();
    for (size_t i = 0; i < choices.size(); ++i)
        menu.AppendMenu(MF_STRING, static_cast<UINT_PTR>(i + 1), choices[i].text);
    POINT cursor{};
    ::GetCursorPos(&cursor);
    const UINT chosen = static_cast<UINT>(
        menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD | TPM_RIGHTBUTTON, cursor.x, cursor.y, this));
    menu.DestroyMenu();
    if (chosen < 1 || chosen > choices.size())
        return 0;
    CExpression* formula = GetPublicData()->FindFormula(choices[chosen - 1].formula, kIndicatorFormulaKind);
    if (formula == nullptr)
        return 0;
    OpenCodeInNewFrame(nullptr);
    CPageFrameBase* active = GetActiveChildFrame();
    if (active == nullptr)
        return 0;
    active->SendMessage(messages::CompileDragDataMessage(), kApplyFormulaDrag,
                        reinterpret_cast<LPARAM>(formula));
    return 1;
}
