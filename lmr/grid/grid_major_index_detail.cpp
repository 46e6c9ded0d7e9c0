/*
 * Builds the minute table of an index from two sources: a requested answer that carries the day so
 * far, and pushed quotes that extend it. OnAnswer separates the two paths, and both end in
 * m_minutes, which row filling and sort keys read. SetTableParam picks the minute step only while
 * that store is empty, so it has to run before the first answer. Prices stay raw integers until
 * FillDetailRow turns them into cell text.
 */
#include "lmr/grid/grid_major_index_detail.h"

#include "common/stock/minute_axis.h"
#include "lmr/settings/value_format.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CGridMajorIndexDetail, CGridTableDetailBase)

namespace {

constexpr WORD kIndexColumns[] = {11040, 11041, 11042, 11043, 11044, 11045, 11046, 11047, 11048, 11049};

} // namespace

CGridMajorIndexDetail::CGridMajorIndexDetail() {
    // A narrow screen gets these two settings from the start; WindowProc applies them on any
    // screen once the window exists.
    if (IsNarrowDetailScreen()) {
        ModifyStyleFlags(kGridStretchColumns, FALSE);
        displayParam.sectionCount = 1;
    }
}

LRESULT CGridMajorIndexDetail::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = CGridTableDetailBase::WindowProc(message, wParam, lParam);
    // A result of -1 means that creation failed, so only a window that survives WM_CREATE is set
    // up.
    if (message == WM_CREATE && result != -1) {
        SetSectionCount(1);
        ModifyStyleFlags(kGridStretchColumns, FALSE);
    }
    return result;
}

void CGridMajorIndexDetail::SetTableParam(const StockLinkParam* param) {
    CGridTableDetailBase::SetTableParam(param);
    // Replacing the store drops its records, so a later call with another kind keeps the loaded
    // minutes and their step.
    if (param != nullptr && m_minutes.Records().empty())
        m_minutes = CIndexMinuteDetails(param->type == kDetailIndexFiveMinutes);
}

void CGridMajorIndexDetail::ResetColumnIndexMap(const CString& name) {
    // The old columns go first, so a repeated call does not list the ids twice.
    RemoveColumns(0, -1);
    for (WORD id : kIndexColumns)
        AddColumn(id);
    CUOGridTable::ResetColumnIndexMap(name);
}

int CGridMajorIndexDetail::ApplyTableUpdate(TableUpdateParam* update) {
    const int result = CGridTableDetailBase::ApplyTableUpdate(update);
    // Each width is given as a run of zeros, ten of them for 11041, and is set after the base has
    // handled the update.
    if (update != nullptr && (update->flags & kTableUpdateColumns))
        for (auto [id, chars] : {std::pair<WORD, int>{11041, 10}, {11046, 12}, {11047, 10}, {11048, 12}})
            SetColumnWidthById(id, CString('0', chars), 0, 0);
    return result;
}

AskPacket CGridMajorIndexDetail::MakeRequestPacket(BYTE serial, int, std::vector<StockUserInfo*>* stocks,
                                                   std::vector<AskPacket>*) {
    return MakeInstrumentRequest(kIndexMinuteAnswerType, serial, stocks);
}

void CGridMajorIndexDetail::RunBackgroundCalc() {
    ApplyRecordCount(0x200000, GetRecordCount());
}

int CGridMajorIndexDetail::OnAnswer(const AnswerView& received) {
    const BYTE* packet = received.Data();
    const int length = received.Length();
    StockUserInfo* index = GetInstrument();
    if (index == nullptr || !IsCurrentAskSerial(packet, length))
        return 0;
    // A push is matched by finding the index's entry in it, not by the stock and addressee checks
    // that a requested answer must pass.
    if (IsAnswerType(packet, length, 0)) {
        int room = 0;
        if (const BYTE* entry = FindRealTimeEntry(packet, length, index, &room))
            OnRealTimeEntry(entry, room);
        return 0;
    }
    if (!IsAnswerForStock(received) || !IsAnswerForMe(received) || received.Type() != kIndexMinuteAnswerType)
        return 0;
    // Parsing fills a local list, so a packet that fails, such as one that counts 4 records but
    // holds 3, leaves m_minutes as it was.
    std::vector<IndexMinuteRecord> items;
    if (!ReadIndexMinuteAnswer(packet, length, items))
        return 0;
    m_minutes.TakeAnswer(items);
    // If no background calculation starts, the same work is done at once, so the new records still
    // get their rows.
    if (!StartBackgroundCalc())
        RunBackgroundCalc();
    return 0;
}

void CGridMajorIndexDetail::OnRealTimeEntry(const BYTE* entry, int room) {
    // The fields before issueCountOld are required; an entry that ends sooner is dropped.
    if (room < kQuoteEntryHeadSize + static_cast<int>(offsetof(IndexQuoteRecord, issueCountOld)))
        return;
    RealTimeEntryHead head{};
    std::memcpy(&head, entry, sizeof(head));
    IndexQuoteRecord body{};
    // A shorter record fills the front of the zeroed body, and a longer one is cut at the body's
    // size.
    std::memcpy(&body, entry + kQuoteEntryHeadSize,
                static_cast<size_t>(std::min<int>(room - kQuoteEntryHeadSize, sizeof(body))));
    IndexMinuteRecord item{};
    item.value = body.prices.latest;
    item.totalVolume = body.totalVolume;
    item.totalAmount = body.amount;
    item.rising = body.risingCount;
    item.falling = body.fallingCount;
    // A row follows only if the store took the quote: in the five-minute list minute 203 adds
    // nothing, while 205 does.
    if (m_minutes.AppendRealTime(item, static_cast<SHORT>(head.tally.minuteIndex)))
        AppendRecordRow();
}

BOOL CGridMajorIndexDetail::FillDetailRow(int row, int record, CWnd*, int priceUnit, short decimals,
                                          LONG previousClose) {
    const StockUserInfo* index = GetInstrument();
    std::vector<StockNewTolRiseDataEx>& records = m_minutes.Records();
    // Record numbers count the fixed rows too: with one fixed row, record 1 is position 0.
    const int position = record - fixedRowCount;
    if (index == nullptr || position < 0 || position >= static_cast<int>(records.size()))
        return FALSE;
    // RecordIndexAt maps a place in the list to an index into records, so previous is the row
    // listed just above.
    StockNewTolRiseDataEx& minute = records[static_cast<size_t>(RecordIndexAt(position))];
    const StockNewTolRiseDataEx* previous =
        position > 0 ? &records[static_cast<size_t>(RecordIndexAt(position - 1))] : nullptr;
    const int clock = IndexToClockMinute(index->code.market, minute.minute);
    CString time;
    time.Format("%02d:%02d", clock / 60, clock % 60);
    SetCellText(row, 11040, time, kDetailCellFlags, nullptr);
    // A minute without a value takes the one above it, or the previous close in the first row. It
    // is written back into the record, so a run of empty minutes filled from the top passes it on.
    if (minute.item.value == 0)
        minute.item.value = previous != nullptr ? previous->item.value : previousClose;
    const LONG value = minute.item.value;
    SetCellText(row, 11041, LongValueText(value, previousClose, priceUnit, decimals), kDetailCellFlags,
                nullptr);
    SetCellText(row, 11042, LongValueText(value != 0 ? value - previousClose : 0, 0, priceUnit, decimals),
                kDetailCellFlags, nullptr);
    // The percentage uses the previous close as divisor: 3005000 against 3000000 gives 500000 /
    // 3000000, shown as +0.17. Without a value or a close it is 0 over 1, which avoids dividing by
    // zero.
    const bool hasChange = value != 0 && previousClose != 0;
    SetCellText(row, 11043,
                LongValueText(hasChange ? (value - previousClose) * 100 : 0, 0, hasChange ? previousClose : 1,
                              decimals),
                kDetailCellFlags, nullptr);
    SetCellText(row, 11044, LongValueText(minute.item.rising, 0, 1, 0), kDetailCellFlags, nullptr);
    SetCellText(row, 11045, LongValueText(minute.item.falling, 0, 1, 0), kDetailCellFlags, nullptr);
    // The running amount takes the minute amount's scale, so that the minutes add up to it.
    SetCellText(row, 11046, DoubleValueText(minute.item.totalAmount, 0, 10000, decimals), kDetailCellFlags,
                nullptr);
    SetCellText(row, 11047, DoubleValueText(minute.amount, 0, 10000, decimals), kDetailCellFlags, nullptr);
    SetCellText(row, 11048, DoubleValueText(minute.item.totalVolume, 0, 100, 0), kDetailCellFlags, nullptr);
    SetCellText(row, 11049, DoubleValueText(minute.volume, 0, 100, 0), kDetailCellFlags, nullptr);
    return TRUE;
}

// The index points straight into the records, not at a listed position, and must be in range.
double CGridMajorIndexDetail::GetSortKey(int index, WORD columnId) {
    const StockNewTolRiseDataEx& minute = m_minutes.Records()[static_cast<size_t>(index)];
    const double previousClose = GetInstrument() != nullptr ? GetInstrument()->prevClose : 0;
    switch (columnId) {
    case 11040:
        return minute.minute;
    case 11041:
        return minute.item.value;
    case 11042:
        return minute.item.value - previousClose;
    case 11043:
        // The division by the previous close is left out, as it is the same for every row and a
        // positive divisor does not alter the order.
        return (minute.item.value - previousClose) * 100;
    case 11044:
        return minute.item.rising;
    case 11045:
        return minute.item.falling;
    case 11046:
        return minute.item.totalAmount;
    case 11047:
        return minute.amount;
    case 11048:
        return minute.item.totalVolume;
    case 11049:
        return minute.volume;
    default:
        return 0;
    }
}
