/*
 * Lists single trades whose volume lies in a chosen band, from two sources: the answer to the
 * grid's own request, which replaces the list, and pushed trades, which are added to it.
 * MakeMassRequest empties the table and remembers the market; OnAnswer checks the reply before
 * OnQuoteAnswer reads it. Both sources build their rows with AddTrade and show them with
 * ShowTrades, which sorts by time. m_rowStocks owns one stock record per trade and the row values
 * are keyed by the addresses of those records, so values must go before records. The lower bound
 * is included, the upper excluded.
 */
#include "lmr/analysis/grid_mass_data.h"

#include "common/config/marvane_app.h"
#include "common/stock/market_kind.h"
#include "common/stock/stock_user_info.h"
#include "lmr/analysis/analysis_page_hooks.h"
#include "lmr/chart/framework/ask_dispatch.h"
#include "lmr/chart/framework/code_lookups.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/frame/received_data.h"
#include "lmr/grid/grid_shared.h"
#include "lmr/grid/market_word.h"
#include "lmr/grid/uo_grid/uo_grid_table_open.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/value_format.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/page_frame_of.h"
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "platform/base/bounded_bytes.h"
#include "platform/base/win_geometry.h"
#include "platform/window/input_api.h"
#include "platform/window/menu.h"
#include "platform/window/menu_table.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

constexpr WORD kMassTimeColumn = 11000;
constexpr WORD kMassPriceColumn = 10049;
constexpr WORD kMassVolumeColumn = 10052;
constexpr WORD kMassTradesColumn = 11006;
constexpr int kMassShowFlags = 0x1100000;
constexpr SHORT kMassRequestUnits = 18;
constexpr WORD kBlockMarketGroup = 0x1400;
constexpr WORD kUnitVolumeGroup = 0x4000;
// A count of single trades outside 1 to this value is shown as an empty text.
constexpr int kMostSingleTrades = 999998;
constexpr UINT kMassEmptyTableMenuId = 31906;

// Registered during static initialisation, so that OnRButtonUp can later load the menu by
// kRowMenuId.
const platform::MenuTableRegistrar kMassRowMenu(CGridMassData::kRowMenuId,
                                                {{"",
                                                  {{kBottomTicksCommand, "明细"},
                                                   {kBottomPriceTableCommand, "分价图"},
                                                   {kMinuteChartCommand, "走势图"},
                                                   {kBottomIndexCommand, "大盘指数"}}}});

#pragma pack(push, 1)
// One trade of an answer, packed to 24 bytes. The volume is in lots, unlike that of a pushed
// entry.
struct MassAnswerEntry {
    int minute;
    CodeInfo code;
    int price;
    int volume;
    int trades;
};
// One pushed trade, packed to 20 bytes. The volume is unsigned and has to be divided by 100 to
// compare with the band; there is no count of single trades.
struct MassPushEntry {
    CodeInfo code;
    BYTE unused[2];
    SHORT minute;
    int price;
    DWORD volume;
};
#pragma pack(pop)
// The count checks divide the packet length by these sizes, so a changed struct has to fail here
// rather than shift the entries being read.
static_assert(sizeof(MassAnswerEntry) == CGridMassData::kAnswerEntrySize);
static_assert(sizeof(MassPushEntry) == CGridMassData::kPushEntrySize);

// The lead replaces the first character of the formatted text instead of being put before it, so
// the formatter's text must start with a place for the sign.
CString MassNumberText(int value, char lead) {
    char text[kFormattedValueSize];
    FormatLongValue(value, 0, 1, 0, text, 0);
    CString formatted = text;
    if (!formatted.IsEmpty())
        formatted.SetAt(0, lead);
    return formatted;
}

} // namespace

bool CGridMassData::IsValidBand(int lower, int upper) {
    return lower < upper && lower >= kLeastBound && upper <= kMostBound;
}

void CGridMassData::ReadProfileBand(SHORT& lower, SHORT& upper) {
    // The defaults are written first, so a missing application or a refused band leaves 4..8 in
    // both outputs.
    lower = kDefaultLower;
    upper = kDefaultUpper;
    IMarvaneApp* app = GetMarvaneApp();
    if (app == nullptr)
        return;
    // The fallback texts repeat kDefaultLower and kDefaultUpper and have to change with them. Text
    // that is no number becomes 0, which IsValidBand refuses.
    const int stored[2] = {std::atoi(app->GetProfileString(kProfileSection, kLowerKey, "4")),
                           std::atoi(app->GetProfileString(kProfileSection, kUpperKey, "8"))};
    // A band edited into the file by hand is taken only when it is a valid one.
    if (IsValidBand(stored[0], stored[1])) {
        // Both values are within 4..30000 here, so narrowing them to SHORT loses nothing.
        lower = static_cast<SHORT>(stored[0]);
        upper = static_cast<SHORT>(stored[1]);
    }
}

CGridMassData::CGridMassData() {
    ReadProfileBand(m_settings.lowerBound, m_settings.upperBound);
    RegisterDataWindow(this);
    ModifyStyleFlags(kGridStretchColumns, FALSE);
    SetHelpText("[商品-右小图单]");
}

CGridMassData::~CGridMassData() {
    UnregisterDataWindow(this);
    // ClearCalcData runs while the stock records still exist; DeleteRows(-1) then frees them. The
    // same order is kept wherever the list is emptied.
    ClearCalcData(TRUE, -1);
    DeleteRows(-1);
}

// Takes the bounds unchecked. A lower bound of 0 turns requests off, because MakeMassRequest then
// returns an empty packet.
void CGridMassData::SetBand(SHORT lower, SHORT upper) {
    m_settings.lowerBound = lower;
    m_settings.upperBound = upper;
}

// Does not validate either: a band that IsValidBand refuses would be stored, but ReadProfileBand
// would give the next grid 4..8. Without an application the band lasts just as long as this grid.
void CGridMassData::SaveBand(SHORT lower, SHORT upper) {
    SetBand(lower, upper);
    if (IMarvaneApp* app = GetMarvaneApp()) {
        CString text;
        text.Format("%d", lower);
        app->WriteProfileString(kProfileSection, kLowerKey, text);
        text.Format("%d", upper);
        app->WriteProfileString(kProfileSection, kUpperKey, text);
    }
}

void CGridMassData::ResetColumnIndexMap(const CString& name) {
    // The old columns are removed first, so a repeated call does not list the five columns twice.
    RemoveColumns(0, -1);
    for (WORD id : {kMassTimeColumn, kNameColumn, kMassPriceColumn, kMassVolumeColumn, kMassTradesColumn})
        AddColumn(id);
    CUOGridTable::ResetColumnIndexMap(name);
}

// Building the packet already changes the grid: the list is emptied and the market remembered,
// whether or not the caller sends it. The 164 bytes are a head of 20, the settings of 138 and 6
// zero bytes.
AskPacket CGridMassData::MakeMassRequest(const StockUserInfo* stock, BYTE serial, int force) {
    if (m_settings.lowerBound == 0 || stock == nullptr)
        return {};
    // Compares with the market as the stock has it, not with the one sent, so an unforced call for
    // 0x1103 after 0x1103 is recognised as a repeat.
    if (force == 0 && stock->code.market == m_settings.marketWord)
        return {};
    ClearCalcData(TRUE, -1);
    DeleteRows(-1);
    TableUpdateParam empty;
    empty.flags = 0x100000;
    empty.rowCount = 0;
    CUOGridTable::ApplyTableUpdate(&empty);
    m_requestSent = true;
    m_settings.marketWord = stock->code.market;
    // The area filled by the previous answer belongs to the previous request and must not travel
    // with this one.
    std::memset(m_settings.serverArea, 0, sizeof m_settings.serverArea);

    AskPacket packet(kRequestSize, 0);
    AskDataHead head{};
    head.type = kMassRequestType;
    head.serial = serial;
    // The server's reply brings this token back, and OnAnswer drops replies whose token differs.
    head.key = GetRequesterToken();
    head.code = stock->code;
    head.count = kMassRequestUnits;
    std::memcpy(packet.data(), &head, sizeof head);
    // The market is changed in a copy, since m_settings must keep the real one for the repeat
    // check above.
    MassSettings sent = m_settings;
    // The server knows the kinds 0, 3 and 4 of a market by kind 1.
    const WORD kind = sent.marketWord & 0x0F;
    // 0x1103 has kind 3 and is sent as 0x1101; 0x1202 has kind 2 and is sent unchanged.
    if (kind == 0 || kind == 3 || kind == 4)
        sent.marketWord = static_cast<WORD>((sent.marketWord & 0xFFF0) | 1);
    std::memcpy(packet.data() + sizeof head, &sent, sizeof sent);
    return packet;
}

void CGridMassData::RequestMassData(int force) {
    CPageFrameBase* frame = GetActiveChildFrame();
    StockUserInfo* stock = GetStockByCodeInfo(nullptr, FALSE);
    // This check must precede MakeMassRequest, which would empty the list even though nothing
    // could be asked.
    if (frame == nullptr || stock == nullptr)
        return;
    const BYTE serial = NextAskSerial(1);
    AskPacket packet = MakeMassRequest(stock, serial, force);
    if (packet.empty())
        return;
    std::vector<AskPacket> packets{std::move(packet)};
    SendAskBatch(serial, packets, {stock}, kAskSendAtOnce);
}

int CGridMassData::OnAnswer(const AnswerView& received) {
    if (received.Type() != kMassRequestType)
        return CGridReportAnalysisBase::OnAnswer(received);
    // A reply of this type for another requester ends here and is not offered to the base class.
    if (received.Requester() != GetRequesterToken())
        return 0;
    // A packet too short to hold the count reads as 0 and is dropped like an empty answer. The
    // list then stays as it was left by the request.
    const DWORD count = received.Read<DWORD>(kAnswerCountAt).value_or(0);
    // The count is checked against the bytes present before anything is read.
    if (count == 0 || count >= 65536 || !received.Holds(kAnswerEntriesAt, count, kAnswerEntrySize))
        return 0;
    OnQuoteAnswer(received.Data(), received.Length(), static_cast<int>(count));
    return 0;
}

// Each trade gets its own copy of the stock record because a row is found by the record's address:
// two trades of one stock would otherwise share a row. The unique_ptr keeps that address fixed
// while the vector grows.
ZovOneRowData* CGridMassData::AddTrade(const StockUserInfo& stock, int minute, LONG price) {
    m_rowStocks.push_back(std::make_unique<StockUserInfo>(stock));
    StockUserInfo* copy = m_rowStocks.back().get();
    ZovOneRowData* row = GetOrAddRowData(copy);
    bool known = false;
    const CString time = FormatInstrumentMinute(copy, minute, &known);
    // A minute that cannot be turned into a time leaves the row without a time item.
    if (known)
        row->SetItem(kMassTimeColumn, time, "", ZovDataItem::kNumericText);
    char text[kFormattedValueSize];
    FormatLongValue(price, copy->prevClose, GetCodePriceUnit(&copy->code),
                    static_cast<short>(GetCodeDecimals(&copy->code)), text, 0);
    row->SetItem(kMassPriceColumn, text, "", ZovDataItem::kNumericText);
    return row;
}

void CGridMassData::ShowTrades(int count) {
    TableUpdateParam update;
    update.flags = kMassShowFlags;
    update.rowCount = count;
    CUOGridTable::ApplyTableUpdate(&update);
    // Fewer trades can mean fewer pages: page index 3 of now 3 pages becomes 2, the last one.
    if (currentPage >= pageCount && pageCount > 0)
        currentPage = pageCount - 1;
    // Earlier trades first.
    sortAscending = 1;
    // SortByColumnId reads sortAscending, so the direction is set beforehand. Showing new trades
    // therefore replaces an order chosen by a header click.
    SortByColumnId(kMassTimeColumn);
}

void CGridMassData::OnQuoteAnswer(const BYTE* packet, int length, int count) {
    if (packet == nullptr || count <= 0 ||
        static_cast<size_t>(count) > (static_cast<size_t>(length) - kAnswerEntriesAt) / kAnswerEntrySize)
        return;
    // The server's area takes the 128 bytes from 16 up to 144, where the count begins.
    std::memcpy(m_settings.serverArea, packet + 16, sizeof m_settings.serverArea);
    // An answer replaces the whole list, including trades pushed since the last one.
    ClearCalcData(TRUE, -1);
    DeleteRows(-1);
    int listed = 0;
    for (int i = 0; i < count; ++i) {
        MassAnswerEntry entry;
        std::memcpy(&entry, packet + kAnswerEntriesAt + static_cast<size_t>(i) * kAnswerEntrySize,
                    sizeof entry);
        // Bounds are in hundreds of lots and this volume in lots: the band 4..8 keeps 400 to 799.
        // The largest bound gives 30000 * 100 = 3000000, which fits an int.
        if (entry.volume < m_settings.lowerBound * 100 || entry.volume >= m_settings.upperBound * 100)
            continue;
        // A trade whose code has no stock record is left out and not counted in the rows to show.
        const StockUserInfo* stock = GetStockByCodeInfo(&entry.code, FALSE);
        if (stock == nullptr)
            continue;
        ++listed;
        ZovOneRowData* row = AddTrade(*stock, entry.minute, entry.price);
        row->SetItem(kMassVolumeColumn, MassNumberText(entry.volume, '+'), "", ZovDataItem::kNumericText);
        row->SetItem(kMassTradesColumn,
                     entry.trades >= 1 && entry.trades <= kMostSingleTrades
                         ? MassNumberText(entry.trades, '+')
                         : CString(),
                     "", ZovDataItem::kNumericText);
    }
    // Called with 0 as well, so an answer without a fitting trade shows an empty table.
    ShowTrades(listed);
}

// Adds pushed trades to the list without clearing it.
void CGridMassData::OnPushUpdate(const BYTE* packet, int length, int count) {
    const BoundedBytes push(packet, static_cast<size_t>(length));
    // The type must stand both in the word at 0 and in the double word at 4, since another kind of
    // push shares the first word. The count in the packet must also equal the caller's and fit the
    // bytes present.
    if (packet == nullptr || static_cast<size_t>(length) < kPushEntriesAt || count <= 0 ||
        push.Field<WORD>(0) != kTradePushType || push.Field<DWORD>(4) != kTradePushType ||
        push.Field<SHORT>(kPushCountAt) != count ||
        static_cast<size_t>(count) > (static_cast<size_t>(length) - kPushEntriesAt) / kPushEntrySize)
        return;
    bool hit = false;
    for (int i = 0; i < count; ++i) {
        MassPushEntry entry;
        std::memcpy(&entry, packet + kPushEntriesAt + static_cast<size_t>(i) * kPushEntrySize, sizeof entry);
        // Whole lots are compared: 39999 becomes 399 and misses the band 4..8, while 40000 becomes
        // 400 and is taken.
        const DWORD lots = entry.volume / 100;
        if (lots < static_cast<DWORD>(m_settings.lowerBound) * 100 ||
            lots >= static_cast<DWORD>(m_settings.upperBound) * 100)
            continue;
        hit = true;
        const StockUserInfo* stock = GetStockByCodeInfo(&entry.code, FALSE);
        if (stock == nullptr)
            continue;
        ZovOneRowData* row = AddTrade(*stock, entry.minute, entry.price);
        // Futures, world markets, bonds and indices count their volumes in units, the rest in lots.
        const bool inUnits =
            (stock->code.market & 0xF000) == kUnitVolumeGroup || GetVolumeUnitOfCode(&stock->code, 0) == 1;
        // Just the shown volume depends on this: 50000 shares read 500, and 60000 units read
        // 60000. The band check above divides by 100 for both.
        const DWORD divisor = inUnits ? 1 : 100;
        // The volume borrows the first character of the price text, so both carry the same lead;
        // without a price text it is '+'.
        const ZovDataItem* price = row->GetItem(kMassPriceColumn);
        const char lead = price != nullptr && !price->text.IsEmpty() ? price->text[0] : '+';
        row->SetItem(kMassVolumeColumn, MassNumberText(static_cast<int>(entry.volume / divisor), lead), "",
                     ZovDataItem::kNumericText);
    }
    // A hidden grid still keeps the trades in m_rowStocks. The next ShowTrades takes them in,
    // because it sorts from that list.
    if (hit && IsWindowVisible())
        ShowTrades(ListedTrades());
}

// Rebuilds the code list from m_rowStocks, so trades not shown yet are included. Other columns,
// such as the name, are sorted by the base class.
void CGridMassData::SortByColumnId(WORD id) {
    if (id != kMassTimeColumn && id != kMassPriceColumn && id != kMassVolumeColumn && id != kMassTradesColumn)
        return CGridReportAnalysisBase::SortByColumnId(id);
    std::vector<std::pair<StockUserInfo*, double>> order;
    order.reserve(m_rowStocks.size());
    for (const auto& trade : m_rowStocks)
        order.emplace_back(trade.get(), GetSortValue(GetRowData(trade.get()), id));
    const bool ascending = sortAscending != 0;
    std::stable_sort(order.begin(), order.end(), [ascending](const auto& a, const auto& b) {
        return ascending ? a.second < b.second : a.second > b.second;
    });
    // The code list starts with empty places for the header rows, so that list positions match row
    // numbers. With no trades it stays completely empty.
    ClearCodeList();
    if (!order.empty())
        m_codeList.SetSize(fixedRowCount);
    for (const auto& entry : order)
        m_codeList.Add(entry.first);
    RefillShownRows();
}

// With -1 just the stock records are freed, so the caller must have run ClearCalcData first.
// Otherwise the oldest go until `first` remain: of 5 trades, DeleteRows(3) removes the first two.
void CGridMassData::DeleteRows(int first) {
    if (first == -1) {
        m_rowStocks.clear();
        return;
    }
    while (static_cast<int>(m_rowStocks.size()) > first && !m_rowStocks.empty()) {
        // The address is the key of the row values, so they are erased before the record is freed.
        m_rowData.erase(m_rowStocks.front().get());
        m_rowStocks.erase(m_rowStocks.begin());
    }
}

int CGridMassData::OpenFocusStock(UINT /*key*/) {
    StockUserInfo* stock = GetStockByRow(GetFocusCell().row);
    if (stock == nullptr)
        return 0;
    // The mask ignores the kind in the low four bits, so 0x1400 to 0x140F all count as blocks.
    if ((stock->code.market & 0xFFF0) == kBlockMarketGroup) {
        StockLinkParam link{};
        link.Init();
        link.type = 130;
        link.code = stock->code;
        link.SetName(stock->GetName());
        link.flags = GetPublicData()->BlockExists(stock->GetName()) ? 0x8300 : 0x8200;
        // The current page's view opens the block's page.
        CPageFrameBase* frame = GetActiveChildFrame();
        if (CViewCutPage* page = frame != nullptr ? frame->GetCurrentPage() : nullptr)
            page->GotoStock(&link, 1, 1, nullptr, 0);
        // A block counts as handled even when there is no current page to open it.
        return 1;
    }
    const TableOpenHooks& hooks = GetTableOpenHooks();
    // Without the hook, or when it opens no page, the answer is 0.
    return hooks.openInstrumentPage &&
           hooks.openInstrumentPage(GetActiveChildFrame(), stock, nullptr, false) != nullptr;
}

CFont* CGridMassData::GetCustomFont() {
    return GridSettingsFont(kReportFontId);
}

DWORD CGridMassData::GetGridLineStyle() {
    return kGridStretchColumns | kGridNoLines;
}

BOOL CGridMassData::OnRButtonUp(UINT flags, CPoint point) {
    // The base grid sees the release first; when it has used it, no menu follows.
    if (CUOGridCtrl::OnRButtonUp(flags, point))
        return TRUE;
    const CCellID cell = GetCellFromPt(point.x, point.y, TRUE);
    // The header menu was already opened by the press in WindowProc, so the release there shows
    // nothing more.
    if (cell.row >= 0 && cell.row < fixedRowCount)
        return TRUE;
    CPoint cursor;
    ::GetCursorPos(&cursor);
    if (CWnd* partner = displayParam.partnerWnd) {
        // An empty list can only go back.
        if (GetRowCount() > GetFixedRowCount()) {
            // With trades listed, the partner window builds its own menu. WM_CONTEXTMENU carries
            // screen coordinates, which is what GetCursorPos gives.
            partner->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(partner->GetSafeHwnd()),
                                 MAKELPARAM(cursor.x, cursor.y));
            return TRUE;
        }
        CMenu menu;
        if (menu.LoadMenu(kMassEmptyTableMenuId))
            if (CMenu* popup = menu.GetSubMenu(0))
                TrackGridPopupMenu(partner, popup, cursor.x, cursor.y, TPM_RIGHTBUTTON, 0);
        return TRUE;
    }
    // The trades' menu commands go to the active page frame; without one there is nobody to take them.
    CPageFrameBase* frame = GetActiveChildFrame();
    CMenu menu;
    if (frame != nullptr && menu.LoadMenu(kRowMenuId))
        if (CMenu* popup = menu.GetSubMenu(0))
            TrackGridPopupMenu(frame, popup, cursor.x, cursor.y, TPM_RIGHTBUTTON, 0);
    return TRUE;
}

void CGridMassData::OnRefreshTimer() {
    // The timer is stopped at its first tick, so it leads to at most one request, about 100
    // seconds after creation.
    KillTimer(RefreshTimerId());
    m_refreshTimer = 0;
    CPageFrameBase* active = GetActiveChildFrame();
    // The request is forced, since the market is usually the one already asked for and would
    // otherwise be skipped. A grid that is hidden or on an inactive page does not ask.
    if (IsWindowVisible() && (active == nullptr || PageFrameOf(this) == active))
        RequestMassData(1);
}

LRESULT CGridMassData::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: {
        if (CGridReportAnalysisBase::WindowProc(message, wParam, lParam) == -1)
            return -1;
        // Set after the base class has handled creation. The id comes from this object's address,
        // and KillTimer is given the same id.
        m_refreshTimer = SetTimer(RefreshTimerId(), kRefreshMs, nullptr);
        return 0;
    }
    case WM_DESTROY:
        if (m_refreshTimer != 0)
            KillTimer(RefreshTimerId());
        m_refreshTimer = 0;
        break;
    case WM_TIMER:
        // Ticks with another id belong to the base class and go on to it.
        if (wParam == RefreshTimerId()) {
            OnRefreshTimer();
            return 0;
        }
        break;
    case WM_RBUTTONDOWN: {
        // A press on the header remembers the column and offers the table's header menu.
        const CCellID cell = GetCellFromPt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), TRUE);
        if (cell.row >= 0 && cell.row < fixedRowCount && cell.col >= 0) {
            SetLastHeaderColumn(cell.col);
            ShowColumnSetMenu();
            return 0;
        }
        break;
    }
    default:
        break;
    }
    return CGridReportAnalysisBase::WindowProc(message, wParam, lParam);
}
