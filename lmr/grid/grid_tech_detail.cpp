/*
 * Requests price bars in batches, merges them by date and shows them as grid rows.
 * MakeRequestPacket turns the progress held in m_ask into a packet, OnAnswer advances that
 * progress and hands the bars to MergeBars, and MergeBars updates m_stored, from which the local
 * data manager produces the rows of m_display. Filling and sorting read m_display alone.
 * m_needMore links paging to requests: a new table parameter or a move towards the first page sets
 * it, RedrawTable asks while it is set, and a readable answer clears it.
 */
#include "lmr/grid/grid_tech_detail.h"

#include "common/config/period_info.h"
#include "common/stock/local_data_manager.h"
#include "common/store/data_manager_base.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/grid/counted_answer_records.h"
#include "lmr/settings/value_format.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CGridTechDetail, CGridTableDetailBase)

namespace {

constexpr WORD kBarAskType = 0x0402;
constexpr WORD kLocalBarAnswerType = 0x0400;
constexpr int kBarCountOffset = 16;
constexpr int kBarsOffset = 20;
// The ask block copied in behind kAskRecordHead takes 20 of these bytes, so that head may be at
// most 24 bytes long.
constexpr int kBarRequestSize = 44;
// Three 8-byte units follow the head.
constexpr SHORT kBarRequestUnits = 3;
constexpr int kFewestBarsWanted = 24;
constexpr int kBarsWantedWhenFew = 50;
constexpr int kAverageSpan = 5;
// These ids must match the cells written by FillDetailRow and the cases of GetSortKey; a column
// added here needs both.
constexpr WORD kBarColumns[] = {11020, 11021, 11022, 11023, 11024, 11025, 11026};

bool IsWholeBar(const StockDay& bar) {
    return bar.date > 0 && bar.open > 0 && bar.high > 0 && bar.low > 0 && bar.close > 0;
}

} // namespace

bool ReadBarAnswer(const BYTE* packet, int length, std::vector<StockDay>& bars) {
    return ReadCountedRecords<LONG>(packet, length, kBarCountOffset, kBarsOffset, bars, kBarAnswerRecordSize);
}

void MergeBarBatch(std::vector<StockDay>& stored, const std::vector<StockDay>& bars) {
    std::vector<StockDay> joined = stored;
    joined.insert(joined.end(), bars.begin(), bars.end());
    // The sort must be stable: for equal dates the stored bar stays ahead of the new one, which is
    // what lets the loop below treat the later entry as the newer.
    std::stable_sort(joined.begin(), joined.end(), [](const StockDay& a, const StockDay& b) { return a.date < b.date; });
    std::vector<StockDay> merged;
    for (const StockDay& bar : joined) {
        // Incomplete bars are skipped before the date comparison, so they cannot displace a
        // complete bar of the same date.
        if (!IsWholeBar(bar))
            continue;
        if (!merged.empty() && merged.back().date == bar.date) {
            if (!(bar.markWord & CGridTechDetail::kKeepEarlierBar))
                merged.back() = bar;
            continue;
        }
        merged.push_back(bar);
    }
    if (!merged.empty())
        stored = std::move(merged);
}

CString FormatBarDate(DWORD date) {
    CString text;
    // Bars within a day pack the date as years since 1990, month, day, hour and minute, two digits
    // each: 3406151030 gives 34 + 1990, so "2024/06/15 10:30". Day bars are plain YYYYMMDD, below
    // 100000000, so the size of the number alone tells the two apart.
    if (date >= 100000000u)
        text.Format("%02d/%02d/%02d %02d:%02d", static_cast<int>(date / 100000000 + 1990),
                    static_cast<int>(date / 1000000 % 100), static_cast<int>(date / 10000 % 100),
                    static_cast<int>(date / 100 % 100), static_cast<int>(date % 100));
    else if (date < 10000000u || date == 99999999u)
        text = "--/--/--";
    else
        text.Format("%04d/%02d/%02d", static_cast<int>(date / 10000), static_cast<int>(date / 100 % 100),
                    static_cast<int>(date % 100));
    return text;
}

CGridTechDetail::CGridTechDetail() {
    m_ask.offset = -1;
    if (IsNarrowDetailScreen()) {
        ModifyStyleFlags(kGridStretchColumns, FALSE);
        displayParam.sectionCount = 1;
    }
    SetHelpText("[F1日线成交明细]");
}

void CGridTechDetail::ResetColumnIndexMap(const CString& name) {
    RemoveColumns(0, -1);
    for (WORD id : kBarColumns)
        AddColumn(id);
    CUOGridTable::ResetColumnIndexMap(name);
}

void CGridTechDetail::SetTableParam(const StockLinkParam* param) {
    CGridTableDetailBase::SetTableParam(param);
    m_ask.offset = -1;
    m_ask.localCount = 0;
    m_needMore = true;
    m_keptRecord = -1;
    // The period type is the low byte of the flags; a null parameter keeps the previous period but
    // still restarts the request progress.
    if (param != nullptr)
        m_periodType = param->flags & 0xFF;
}

AskPacket CGridTechDetail::MakeRequestPacket(BYTE serial, int, std::vector<StockUserInfo*>* stocks,
                                             std::vector<AskPacket>*) {
    AskPacket packet = MakeInstrumentRequest(kBarAskType, serial, stocks);
    if (packet.empty())
        return packet;
    // Resizing zero-fills the added bytes and may move the buffer, so pointers into the packet are
    // taken only afterwards.
    packet.resize(kBarRequestSize, 0);
    reinterpret_cast<AskDataHead*>(packet.data())->count = kBarRequestUnits;
    int multiple = 1;
    WORD unit = 0;
    CString name;
    GetPeriodTypeInfo(m_periodType, &multiple, &unit, &name);
    m_ask.periodMultiple = static_cast<SHORT>(multiple);
    m_ask.periodUnit = unit;
    int wanted = 0;
    // A follow-up request asks for one bar per non-fixed row. The first one asks for three times
    // what the window height holds: 2 sections of 600 pixels with 20-pixel rows give 2 * 600 * 3 /
    // 20 = 180. With no window the height is 0, and the minimum below turns that into 50.
    if (m_ask.offset > 0) {
        wanted = rowCount - fixedRowCount;
    } else {
        m_ask.offset = 0;
        RECT client{0, 0, 0, 0};
        if (GetSafeHwnd() != nullptr)
            GetClientRect(&client);
        const int sections = std::max<int>(1, displayParam.sectionCount);
        wanted = sections * static_cast<int>(client.bottom - client.top) * 3 / std::max(1, GetDefaultRowHeight());
    }
    if (wanted < kFewestBarsWanted)
        wanted = kBarsWantedWhenFew;
    // The field is 16 bits wide, so larger values are capped instead of wrapping round.
    m_ask.wanted = static_cast<WORD>(std::min(wanted, 0xFFFF));
    m_ask.code = GetInstrument()->code;
    std::memcpy(packet.data() + kAskRecordHead, &m_ask, sizeof(m_ask));
    return packet;
}

int CGridTechDetail::OnAnswer(const AnswerView& received) {
    const BYTE* packet = received.Data();
    const int length = received.Length();
    if (GetInstrument() == nullptr || !IsCurrentAskSerial(packet, length) ||
        IsAnswerType(packet, length, 0) || !IsAnswerForMe(received) || !IsAnswerForStock(received) ||
        (received.Type() != kLocalBarAnswerType && received.Type() != kBarAskType))
        return 0;
    std::vector<StockDay> bars;
    if (!ReadBarAnswer(packet, length, bars))
        return 0;
    // Cleared even when the answer holds no bars, so redrawing does not repeat the request; an
    // answer rejected above leaves the flag set.
    m_needMore = false;
    const auto count = static_cast<LONG>(bars.size());
    auto* frame = dynamic_cast<CUOBaseMainFrame*>(GetActiveGridFrame());
    // Both counters grow by the bars received, before merging, so duplicates and dropped bars
    // count as well. Without a main frame the answer counts as the server's.
    if (frame != nullptr && frame->IsLocalAnswer(received.Record()))
        m_ask.localCount = static_cast<WORD>(m_ask.localCount + count);
    else
        m_ask.offset += count;
    MergeBars(bars);
    return 0;
}

void CGridTechDetail::MergeBars(const std::vector<StockDay>& bars) {
    if (bars.empty())
        return;
    if (m_stored.empty()) {
        m_stored = bars;
        m_keptRecord = -1;
    } else {
        MergeBarBatch(m_stored, bars);
    }
    const int oldCount = static_cast<int>(m_display.size());
    BarRequestBody body{};
    // The body is filled from the start of the ask block, so it must share its layout and be no
    // larger than it.
    std::memcpy(&body, &m_ask, sizeof(body));
    CDataExtraction::BarList* list =
        GetLocalDataManager()->ReadDataByThread(m_stored.data(), static_cast<int>(m_stored.size()), &body, 0, 0, 1);
    // A null or empty result leaves the previous rows in place.
    if (list != nullptr && list->count > 0) {
        m_display.clear();
        for (int i = 0; i < list->count && i < static_cast<int>(list->bars.size()); ++i)
            m_display.push_back(DisplayBar{list->bars[static_cast<size_t>(i)], 0, 0});
    }
    // The kept index shifts with the growth of the list, less one: 100 rows growing to 150 move
    // record 20 to 20 + 50 - 1 = 69. It has to happen after m_display is rebuilt and before the
    // page is looked up.
    if (m_keptRecord != -1)
        m_keptRecord += static_cast<int>(m_display.size()) - oldCount - 1;
    for (size_t i = 0; i < m_display.size(); ++i) {
        // The first four rows lack a full window and show their own values; this also keeps the
        // unsigned window start below from wrapping under zero. Closes of 10, 20, 30, 40, 50 give
        // 40 at index 3 and 150 / 5 = 30 at index 4.
        if (i + 1 < kAverageSpan) {
            m_display[i].averageClose = m_display[i].bar.close;
            m_display[i].averageVolume = m_display[i].bar.volume;
            continue;
        }
        // Sums are 64-bit because five 32-bit values can overflow 32 bits; the division drops the
        // fraction.
        long long closes = 0;
        unsigned long long volumes = 0;
        for (size_t j = i + 1 - kAverageSpan; j <= i; ++j) {
            closes += m_display[j].bar.close;
            volumes += m_display[j].bar.volume;
        }
        m_display[i].averageClose = static_cast<LONG>(closes / kAverageSpan);
        m_display[i].averageVolume = static_cast<DWORD>(volumes / kAverageSpan);
    }
    ApplyRecordCount(0x100000, static_cast<int>(m_display.size()));
    if (m_keptRecord > 0) {
        FindPageOfRow(m_keptRecord);
        FillPage(GetCurPageInfo());
        SetScrollPos32(SB_VERT, currentPage);
    }
}

void CGridTechDetail::OnPageKey(UINT key) {
    const PAGEINFO* page = GetCurPageInfo();
    // Remembers the first record of the page being left, so MergeBars can return to it when the
    // answer arrives.
    m_keptRecord = page != nullptr ? page->first : -1;
    int next = currentPage;
    switch (key) {
    case VK_PRIOR:
        next = currentPage - 1;
        // Older bars are requested one page early: moving from page 2 to page 1 already sets the
        // flag.
        if (next <= 1)
            m_needMore = true;
        next = std::max(0, next);
        break;
    case VK_NEXT:
        next = std::min(pageCount - 1, currentPage + 1);
        break;
    case VK_END:
        next = pageCount - 1;
        break;
    // Any other key goes to the first page.
    default:
        next = 0;
        m_needMore = true;
        break;
    }
    // With no pages, the next and end keys yield -1, which is raised to 0 here.
    currentPage = std::max(0, next);
    FillPage(GetCurPageInfo());
    SetScrollPos32(SB_VERT, currentPage);
    RedrawTable();
}

void CGridTechDetail::RedrawTable() {
    if (m_needMore)
        RequestData();
}

BOOL CGridTechDetail::FillDetailRow(int row, int record, CWnd*, int priceUnit, short decimals, LONG previousClose) {
    // Records count the fixed rows too: with one fixed row, record 3 is position 2, which
    // RecordIndexAt then maps to an index in m_display.
    const int position = record - fixedRowCount;
    if (position < 0 || position >= static_cast<int>(m_display.size()))
        return FALSE;
    const StockDay& bar = m_display[static_cast<size_t>(RecordIndexAt(position))].bar;
    SetCellText(row, 11020, FormatBarDate(bar.date), kDetailCellFlags, nullptr);
    // The change within the bar is formatted against 0, whereas the four prices below are
    // formatted against the previous close.
    SetCellText(row, 11021, LongValueText(bar.close - bar.open, 0, priceUnit, decimals), kDetailCellFlags,
                nullptr);
    SetCellText(row, 11022, LongValueText(bar.open, previousClose, priceUnit, decimals), kDetailCellFlags,
                nullptr);
    SetCellText(row, 11023, LongValueText(bar.high, previousClose, priceUnit, decimals), kDetailCellFlags,
                nullptr);
    SetCellText(row, 11024, LongValueText(bar.low, previousClose, priceUnit, decimals), kDetailCellFlags,
                nullptr);
    SetCellText(row, 11025, LongValueText(bar.close, previousClose, priceUnit, decimals), kDetailCellFlags,
                nullptr);
    char volume[kFormattedValueSize];
    FormatDoubleValue(bar.volume, 0, 1, 0, volume, 0);
    SetCellText(row, 11026, volume, kDetailCellFlags, nullptr);
    return TRUE;
}

double CGridTechDetail::GetSortKey(int index, WORD columnId) {
    // The index goes straight into m_display without a range check, so callers must stay below
    // GetRecordCount.
    const DisplayBar& shown = m_display[static_cast<size_t>(index)];
    switch (columnId) {
    case 11020:
        return shown.bar.date;
    case 11021:
        // Widening before the subtraction keeps the difference from overflowing 32 bits.
        return static_cast<double>(shown.bar.close) - shown.bar.open;
    case 11022:
        return shown.bar.open;
    case 11023:
        return shown.bar.high;
    case 11024:
        return shown.bar.low;
    case 11025:
        return shown.bar.close;
    case 11026:
        return shown.bar.volume;
    case 11027:
        return shown.averageClose;
    case 11028:
        return shown.averageVolume;
    default:
        return 0;
    }
}
