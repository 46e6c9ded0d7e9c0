/*
 * Gathers one instrument's trades into price levels and shows them as a paged table. OnAnswer
 * feeds m_levels: a tick answer replaces the whole set, while pushed ticks and quotes add to it.
 * The base class then fills the page through FillDetailRow, which reads the levels back in sorted
 * order and notes each row's inside and outside volume. Painting works from those notes and the
 * cell texts, so the levels must be brought up to date before the page is filled.
 */
#include "lmr/grid/grid_spread.h"

#include "common/stock/market_kind.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/value_format.h"
#include "platform/base/bounded_bytes.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/scoped_select.h"
#include "platform/gdi/text_api.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CGridSpread, CGridTableDetailBase)

namespace {

constexpr WORD kSpreadShareColumn = 11069;
constexpr DWORD kSpreadBarStyles = 0x02000000 | 0x04000000 | 0x08000000;
constexpr DWORD kSpreadHorizontalBar = 0x08000000;
constexpr DWORD kSpreadOwnColour = 0x1000;
constexpr DWORD kSpreadIgnoresPushedTicks = 0x800000;
constexpr int kSpreadDefaultDayLength = 240;
constexpr int kSpreadBodyRoom = 124;
constexpr COLORREF kSpreadBarBottom = RGB(128, 0, 0);
constexpr short kSpreadRiseColour = 9;
constexpr short kSpreadFallColour = 10;
constexpr short kSpreadVolumeColour = 34;
constexpr short kSpreadHighlightBack = 89;
constexpr short kSpreadBackground = 4;
constexpr short kSpreadFixedText = 126;

} // namespace

CGridSpread::CGridSpread() {
    SetHelpText("[F2分价报表]");
}

LRESULT CGridSpread::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = CGridTableDetailBase::WindowProc(message, wParam, lParam);
    if (message == WM_CREATE && result != -1) {
        // The base class settles its own section count while handling the same message, so the
        // single section has to be set after that call.
        SetSectionCount(1);
        ModifyStyleFlags(kGridRedraw | kGridStretchColumns, FALSE);
    }
    return result;
}

void CGridSpread::ResetColumnIndexMap(const CString& name) {
    RemoveColumns(0, -1);
    AddColumn(kPriceColumnId);
    AddColumn(kVolumeColumnId);
    AddColumn(kSpreadShareColumn);
    // The share is drawn as a horizontal bar, in the dictionary's record as in the column shown.
    if (auto* share = static_cast<hxTableColume*>(FindColumnById(kSpreadShareColumn))) {
        // The bar kinds share a group of bits, so the group is cleared before one is set: a mask
        // of 0x02000010 becomes 0x08000010, and the other bits are kept.
        const UINT barMask = (share->GetMask() & ~kSpreadBarStyles) | kSpreadHorizontalBar;
        share->SetMask(barMask, true);
        share->SetMask(barMask, false);
    }
    CUOGridTable::ResetColumnIndexMap(name);
}

AskPacket CGridSpread::MakeRequestPacket(BYTE serial, int, std::vector<StockUserInfo*>* stocks,
                                         std::vector<AskPacket>* packets) {
    // The packet comes back empty when the grid has no instrument, and returning on that keeps the
    // market test further down from reading through a null pointer.
    AskPacket packet = MakeInstrumentRequest(kTickAnswerType, serial, stocks);
    if (packet.empty())
        return packet;
    reinterpret_cast<AskDataHead*>(packet.data())->channel = 0;
    // Hong Kong instruments get a second request. It passes no stock list, because the first
    // request has already entered the instrument there.
    if (packets != nullptr && IsHongKongClass(GetInstrument()->code.market))
        packets->push_back(MakeInstrumentRequest(0x0A06, serial, nullptr));
    return packet;
}

int CGridSpread::VolumeUnit() const {
    const StockUserInfo* stock = GetInstrument();
    // Without an instrument the unit is 1, so callers can divide by the result and leave the
    // volumes as they are.
    return stock != nullptr ? GetVolumeUnitOfCode(&stock->code, 0) : 1;
}

void CGridSpread::ClearPriceLevels() {
    m_levels.Clear();
}

int CGridSpread::OnAnswer(const AnswerView& received) {
    const BYTE* packet = received.Data();
    const int length = received.Length();
    const StockUserInfo* stock = GetInstrument();
    if (stock == nullptr || !IsCurrentAskSerial(packet, length))
        return 0;
    const WORD market = stock->code.market;
    // Markets whose high byte is 0x51 are left out although they belong to the 0x5000 class; the
    // rest of that class goes on and is treated as futures where a quote is read.
    if (IsForexClass(market) || (market & 0xFF00) == 0x5100)
        return 0;
    // A quote answer is searched for this instrument's own entry. Hong Kong instruments skip that
    // search and build their levels from the tick branches alone.
    if (IsAnswerType(packet, length, 0)) {
        int room = 0;
        const BYTE* entry =
            IsHongKongClass(market) ? nullptr : FindRealTimeEntry(packet, length, GetInstrument(), &room);
        if (entry != nullptr)
            OnRealTimeEntry(entry, room);
    } else if (IsAnswerForStock(received) && IsAnswerForMe(received)) {
        std::vector<StockTick> ticks;
        if (IsAnswerType0A06or0B09(packet, length)) {
            if (!HasStyle(kSpreadIgnoresPushedTicks) &&
                ReadPushedTickEntry(packet, length, FindStockOffsetInAnswer(packet, length, GetInstrument()),
                                    ticks))
                AddTicksToLevels(ticks.data(), static_cast<int>(ticks.size()));
        } else if (received.Type() == kTickAnswerType) {
            // The old levels are cleared once the answer has been read successfully, so an
            // unreadable one leaves the display alone. Without the clearing, a repeated answer
            // would add the day's volume a second time.
            if (ReadTickAnswer(packet, length, ticks)) {
                ClearPriceLevels();
                AddTicksToLevels(ticks.data(), static_cast<int>(ticks.size()));
                FitShareColumn();
            }
        }
    }
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
    return 0;
}

void CGridSpread::AddTicksToLevels(const StockTick* ticks, int count) {
    if (count <= 0)
        return;
    const WORD market = GetInstrument()->code.market;
    const MarketKindEntry* kind = GetMarketTypeEntry(market);
    // A market with no entry, or with an entry of zero minutes, is given a day of 240 minutes.
    const int dayLength =
        kind != nullptr && kind->totalMinutes > 0 ? kind->totalMinutes : kSpreadDefaultDayLength;
    const bool perTrade = IsHongKongClass(market) || (market & 0xF000) == 0x5000;
    m_levels.AddTicks(ticks, count, perTrade, dayLength);
    ApplyRecordCount(0x400000, GetRecordCount());
}

void CGridSpread::OnRealTimeEntry(const BYTE* entry, int room) {
    const WORD market = GetInstrument()->code.market;
    // The entry may be shorter than the record, so it is copied into a zeroed buffer and the
    // fields that did not arrive read as 0. With 100 bytes after the head the last 24 stay zero;
    // with less room than the head nothing is copied.
    BYTE body[kSpreadBodyRoom] = {};
    std::memcpy(body, entry + kQuoteEntryHeadSize,
                static_cast<size_t>(std::clamp(room - kQuoteEntryHeadSize, 0, kSpreadBodyRoom)));
    const BoundedBytes fields(body, sizeof body);
    PriceLevelQuote quote;
    quote.price = fields.Field<LONG>(offsetof(QuotePriceHead, latest));
    quote.totalVolume = static_cast<DWORD>(fields.Field<LONG>(offsetof(StockQuoteRecord, totalVolume)));
    if (IsAnyFuturesClass(market)) {
        quote.bid = fields.Field<LONG>(offsetof(FuturesQuoteRecord, bidPrice));
        quote.ask = fields.Field<LONG>(offsetof(FuturesQuoteRecord, askPrice));
        // Futures colour their prices against the previous settlement.
        m_referencePrice = fields.Field<LONG>(offsetof(FuturesQuoteRecord, previousSettlement));
    } else {
        quote.bid = fields.Field<LONG>(offsetof(StockQuoteRecord, bids));
        quote.ask = fields.Field<LONG>(offsetof(StockQuoteRecord, asks));
    }
    const bool inserted = m_levels.AddRealTime(quote, !IsIndexMarket(market));
    // A quote at a known price changes volumes without adding a row, so the page is filled again.
    // A new price first extends the pages, and the page is filled here only if ExtendPagesByOne
    // returns false, leaving the drawing to its caller.
    if (!inserted || !ExtendPagesByOne())
        FillPage(GetCurPageInfo());
}

BOOL CGridSpread::FillDetailRow(int row, int record, CWnd*, int priceUnit, short decimals,
                                LONG previousClose) {
    const std::vector<PriceLevel>& levels = m_levels.Levels();
    // Record numbers start at fixedRowCount: with one fixed row, record 1 is position 0.
    // RecordIndexAt then turns the position into an index of the levels, following the current
    // sort.
    const int position = record - fixedRowCount;
    if (position < 0 || position >= static_cast<int>(levels.size()))
        return FALSE;
    const PriceLevel& level = levels[static_cast<size_t>(RecordIndexAt(position))];
    // Stocks and indexes colour against the previous close; futures against the settlement pushed.
    const LONG reference = m_referencePrice != 0 ? m_referencePrice : previousClose;
    char text[kFormattedValueSize];
    FormatLongValue(level.price, reference, priceUnit, decimals, text, 0);
    SetCellText(row, kPriceColumnId, text, kDetailPaintedCellFlags, nullptr);
    // Formatting against a reference of 0 puts a sign before a positive volume: 1200 in lots of
    // 100 becomes "+12". DrawCell takes the sign off again when painting.
    FormatLongValue(static_cast<int>(level.volume), 0, VolumeUnit(), 0, text, 0);
    SetCellText(row, kVolumeColumnId, text, kDetailPaintedCellFlags, nullptr);
    // The volumes are kept by grid row, not by level, so the painter needs no sort lookup. The
    // arrays grow to the highest row filled and do not shrink.
    if (static_cast<int>(m_rowInside.size()) <= row) {
        m_rowInside.resize(static_cast<size_t>(row) + 1);
        m_rowOutside.resize(static_cast<size_t>(row) + 1);
    }
    m_rowInside[static_cast<size_t>(row)] = level.inside;
    m_rowOutside[static_cast<size_t>(row)] = level.outside;
    const unsigned long long total = m_levels.GetTotalVolume();
    // The zero text stands in while nothing has traded, which also avoids dividing by zero.
    // Otherwise 500 out of a total of 1700 gives "29.41  ".
    CString share = GetZeroValueText();
    if (total != 0)
        share.Format("%4.2f  ", static_cast<double>(level.volume) * 100.0 / static_cast<double>(total));
    SetCellText(row, kSpreadShareColumn, share, kDetailPaintedCellFlags, nullptr);
    return TRUE;
}

int CGridSpread::SetCellText(int row, int column, const CString& text, int flags, const GridItem* colours) {
    if (columnCount == 0)
        return -1;
    // The index found here serves the checks alone. The call at the end passes the original
    // column, because the flags still say whether it is an id.
    const int col = (flags & kCellColumnIsId) ? FindColumnIndex(static_cast<WORD>(column)) : column;
    if (col < 0 || col >= columnCount)
        return -1;
    // An unchanged text counts as written and returns the row, so no store or redraw follows.
    if (row < rowCount && GetItemText(row, col) == text)
        return row;
    return CGridTableDetailBase::SetCellText(row, column, text, flags & ~kCellWidenToText, colours);
}

double CGridSpread::GetSortKey(int index, WORD columnId) {
    // The index is not checked: it must lie below GetRecordCount, as it does when SortByColumn
    // asks for the keys.
    const PriceLevel& level = m_levels.Levels()[static_cast<size_t>(index)];
    switch (columnId) {
    case kPriceColumnId:
        return level.price;
    case kVolumeColumnId:
        return level.volume;
    case 11068:
        return level.inside;
    case 11070:
        return level.outside;
    case kSpreadShareColumn:
        // Every level is divided by the same day volume, so sorting by share gives the same order
        // as sorting by volume.
        return m_levels.GetDayVolume() != 0 ? level.volume * 100.0 / m_levels.GetDayVolume() : 0;
    default:
        return 0;
    }
}

BOOL CGridSpread::CanDragCell(int row, int col) {
    if (row >= fixedRowCount)
        return CGridTableDetailBase::CanDragCell(row, col);
    const GridColumnDescriptor* column = GetColumnDescriptor(col);
    const WORD id = column != nullptr ? column->GetColumnId() : 0;
    // Header cells with ids 11066 to 11070 stay put: 11069 gives FALSE. A column without a
    // descriptor counts as id 0 and may be dragged.
    return id < kPriceColumnId || id > 11070;
}

void CGridSpread::FitShareColumn() {
    const int share = FindColumnIndex(kSpreadShareColumn);
    if (share < 0 || GetSafeHwnd() == nullptr)
        return;
    RECT client;
    GetClientRect(&client);
    // The share column gets what is left of the client width: with 500 pixels and 150 taken by the
    // other columns it becomes 500 - 2 - 150 = 348. When the others need more than there is, the
    // width stops at 0.
    int others = 0;
    for (int col = 0; col < columnCount; ++col)
        if (col != share)
            others += GetColumnWidth(col);
    // The width is stored with the column's properties: an unchanged width is not written again.
    const int width = std::max(0, static_cast<int>(client.right - client.left) - 2 - others);
    if (width == GetColumnWidth(share))
        return;
    SetColumnWidth(share, width);
    if (HasStyle(kGridRedraw))
        Invalidate(FALSE);
}

void CGridSpread::OnSize(UINT type, int cx, int cy) {
    CGridTableDetailBase::OnSize(type, cx, cy);
    FitShareColumn();
}

int CGridSpread::DrawCell(CDC* dc, int row, int col, RECT* rect, BOOL erase, int kind,
                          GridColumnDescriptor* column, CFont* font, const GridItem* flash) {
    if (row < fixedRowCount || dc == nullptr || rect == nullptr)
        return CGridTableDetailBase::DrawCell(dc, row, col, rect, erase, kind, column, font, flash);
    if (column == nullptr)
        column = GetColumnDescriptor(col);
    const WORD columnId = column != nullptr ? column->GetColumnId() : 0;
    const UINT mask = column != nullptr ? column->GetMask() : 0;
    CString text = GetItemText(row, col);
    // The whole row of the focus cell is highlighted, whichever column has the focus. The state 34
    // that FillPage gives the focus row is 0x22 and so contains this bit too.
    const bool selected = (GetItemState(row, col) & 0x2) != 0 || row == focusCell.row;
    dc->FillSolidRect(rect, SettingsColour(selected ? kSpreadHighlightBack : kSpreadBackground));
    if (text.IsEmpty())
        text = GetZeroValueText();
    COLORREF colour = SettingsColour(kSpreadVolumeColour);
    if (columnId == kPriceColumnId) {
        // The formatted price carries its direction in its first character, so the colour has to
        // be chosen before that character is cut off below.
        colour = text[0] == '+'   ? SettingsColour(kSpreadRiseColour)
                 : text[0] == '-' ? SettingsColour(kSpreadFallColour)
                                  : SettingsColour(kSpreadFixedText);
        // A colour set on the cell itself wins over the rise and fall colours, but only for
        // columns whose mask asks for it.
        if (mask & kSpreadOwnColour) {
            COLORREF* own = GetItemFgColour(row, col);
            if (own != nullptr)
                colour = *own;
        }
    }
    // Signs and the blank marker are not painted: "+10.01" appears as "10.01". The share text
    // stays whole because DrawShareBar compares it with the zero text.
    if (!text.IsEmpty() && (text[0] == '+' || text[0] == '-' || text[0] == ' ') &&
        columnId != kSpreadShareColumn)
        text = text.Mid(1);
    platform::ScopedSelect selectFont(*dc, font != nullptr ? font->GetSafeHandle() : nullptr);
    RECT textRect = *rect;
    InflateRect(&textRect, -kCellMargin, 0);
    if (columnId == kSpreadShareColumn && (mask & kSpreadBarStyles)) {
        DrawShareBar(dc, row, *rect, text);
        return 1;
    }
    dc->SetTextColor(colour);
    dc->SetBkMode(TRANSPARENT);
    DrawText(*dc, text, text.GetLength(), &textRect, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    return 1;
}

int CGridSpread::DrawFixedCell(CDC* dc, int row, int col, RECT* rect, BOOL erase, int kindAndClip,
                               GridColumnDescriptor* column, CFont* font) {
    if (row < fixedRowCount)
        return CGridTableDetailBase::DrawFixedCell(dc, row, col, rect, erase, kindAndClip, column, font);
    // Fixed columns in data rows take the same path as ordinary cells, with the cell's own font in
    // place of the one passed in.
    return DrawCell(dc, row, col, rect, erase, 0, column, GetCellFont(row, col), nullptr);
}

void CGridSpread::DrawShareBar(CDC* dc, int row, const RECT& rect, const CString& text) {
    double mx = 0;
    double mn = 0;
    const int unit = VolumeUnit();
    // The range is taken over all levels, not just those on the page, so bar lengths can be
    // compared between pages. Without a range, or with the zero text, the cell keeps its plain
    // background.
    if (!GetShareBarRange(m_levels.Levels(), unit, mx, mn) || text == GetZeroValueText())
        return;
    const double inside =
        row < static_cast<int>(m_rowInside.size()) ? m_rowInside[static_cast<size_t>(row)] : 0;
    const double outside =
        row < static_cast<int>(m_rowOutside.size()) ? m_rowOutside[static_cast<size_t>(row)] : 0;
    const int area = static_cast<int>(rect.right - rect.left) - kShareTextRoom;
    // Volumes are turned into lots first. With a unit of 100, inside 1000 and outside 200 are 10
    // and 2 lots; if 12 is the busiest level, a 120 pixel area splits into 100 and 20.
    const ShareBarParts parts = GetShareBarParts(inside / unit, outside / unit, mx, mn, area);
    CPublicData* data = GetPublicData();
    RECT insideRect{rect.left, rect.top + 2, rect.left + parts.inside, rect.bottom - 2};
    if (parts.inside > 0)
        data->FillGradientRect(*dc, insideRect, 0, static_cast<float>(kSpreadBarBottom),
                               SettingsColour(kSpreadFallColour), nullptr);
    // The two pixel gap exists only after an inside part; otherwise the outside part starts at the
    // cell's edge. From left 0, parts of 100 and 20 put the outside bar at 102 to 122 and the text
    // at 127. The two gaps come out of the 55 pixels reserved for the text.
    const int outsideLeft = parts.inside > 0 ? insideRect.right + 2 : rect.left;
    RECT outsideRect{outsideLeft, rect.top + 2, outsideLeft + parts.outside, rect.bottom - 2};
    if (parts.outside > 0)
        data->FillGradientRect(*dc, outsideRect, 0, static_cast<float>(kSpreadBarBottom),
                               SettingsColour(kSpreadRiseColour), nullptr);
    RECT textRect{outsideRect.right + 5, rect.top, rect.right, rect.bottom};
    dc->SetTextColor(SettingsColour(kSpreadVolumeColour));
    dc->SetBkMode(TRANSPARENT);
    DrawText(*dc, text, text.GetLength(), &textRect, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}
