/*
 * Builds the request for a market's ranked instruments and turns the answers into rows of name,
 * price and ranking value. An answer passes a length and kind check, may change the caption, sizes
 * m_codeList and goes to FillEntries, which resolves the codes and has FillRankedRow write the
 * cells. List index and grid row are the same number, header rows included. A panel must be set
 * before requests or answers have any effect, and the columns must exist before values can be
 * placed.
 */
#include "lmr/grid/zov_grid_table_spe.h"

#include "common/stock/stock_user_info.h"
#include "lmr/chart/framework/code_lookups.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/grid/grid_cell.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/value_format.h"
#include "lmr/tables/ranking_kinds.h"
#include "platform/base/bounded_bytes.h"
#include "platform/base/byte_fields.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

IMPLEMENT_DYNCREATE(CZovGridTableSpe, CUOGridTable)

namespace {

constexpr WORD kRankingKindBits[kRankingKindCount] = {0x001, 0x002, 0x004, 0x008, 0x010,
                                                      0x020, 0x040, 0x080, 0x100};
constexpr WORD kRankingNameColumn = 10047;
constexpr WORD kRankingPriceColumn = 10049;

// Ranking answers: 16-bit words after the head, then entries of a code, a price and a value.
constexpr int kRankingKindOffset = 16;
constexpr int kRankingCountOffset = 18;
constexpr int kRankingTotalOffset = 20;
constexpr int kRankingFirstRowOffset = 24;
constexpr int kRankingEntriesOffset = 28;
constexpr int kPanelEntriesOffset = 24;
constexpr int kRankingEntrySize = 16;

// The multi-chart page's request: two 8-byte units after the head.
constexpr int kPanelAskSize = 36;
constexpr WORD kPanelAskUnits = 2;
// The nine kind bits from 0x001 to 0x100 joined in one mask, so a single request covers every
// ranking.
constexpr WORD kPanelAllKinds = 0x01FF;
constexpr WORD kPanelForeignMarketBit = 0x40;
constexpr WORD kPanelForeignMarket = 0x1301;

// Positions of the panel table whose values are thousandths, and the last percentage.
constexpr int kRankingGainPosition = 0;
constexpr int kRankingLossPosition = 3;
constexpr int kRankingLastPercent = 6;
constexpr int kRankingTurnoverPosition = 8;
constexpr int kRankingLastPosition = 8;

// Colours of the settings: price changes, and the amounts of the volume-ratio and turnover kinds.
constexpr short kRankingRiseColour = 9;
constexpr short kRankingFallColour = 10;
constexpr short kRankingEqualColour = 11;
constexpr short kRankingAmountColour = 14;

constexpr UINT kSelectedRowState = kCellSelected | kCellInFocusRow;

// The colour of a rise, a fall or no change.
short SignColour(int64_t change) {
    // The change comes in as 64 bits so that callers can subtract two 32-bit prices without
    // overflow.
    return change > 0 ? kRankingRiseColour : change < 0 ? kRankingFallColour : kRankingEqualColour;
}

// One resolved entry, held between the pass that reads the answer and the pass that writes the
// cells. The stock pointer is borrowed from the code lookup.
struct RankedEntry {
    StockUserInfo* stock;
    LONG price;
    LONG value;
};

} // namespace

// Copies what the panel needs out of the kind, which is freed on return. The owner stays null
// until SetRankingPanel fills it in.
std::unique_ptr<RankingPanel> MakeRankingPanel(WORD kindBit) {
    const std::unique_ptr<RankingKind> kind = NewRankingKindByMask(kindBit);
    if (kind == nullptr)
        return nullptr;
    auto panel = std::make_unique<RankingPanel>();
    panel->caption = kind->name;
    panel->position = kind->index;
    panel->kindBit = kind->mask;
    return panel;
}

const WORD* GetRankingKindBits(int* count) {
    if (count != nullptr)
        *count = kRankingKindCount;
    return kRankingKindBits;
}

CString RankingValueText(int position, int value, bool zeroAsMissing) {
    char text[kFormattedValueSize];
    // Gain and loss arrive in thousandths and the other kinds in hundredths: 5000 at position 0
    // and 500 at position 1 both mean 5.00 percent.
    const bool thousandths = position == kRankingGainPosition || position == kRankingLossPosition;
    short flags = 0;
    if (position <= kRankingLastPercent)
        flags |= kFormatPercent;
    if (thousandths && !zeroAsMissing)
        flags |= kFormatZeroPercent;
    FormatLongValue(value, 0, thousandths ? 1000 : 100, 2, text, flags);
    return text;
}

CZovGridTableSpe::CZovGridTableSpe() = default;

CZovGridTableSpe::~CZovGridTableSpe() = default;

void CZovGridTableSpe::SetRankingPanel(std::unique_ptr<RankingPanel> panel) {
    if (panel == nullptr)
        return;
    // The previous panel is destroyed here, so a pointer obtained earlier from GetRankingPanel
    // must not be used afterwards.
    m_rankingPanel = std::move(panel);
    m_rankingPanel->owner = this;
}

LRESULT CZovGridTableSpe::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = CUOGridTable::WindowProc(message, wParam, lParam);
    // The base class handles creation first, so the row height and style set here stand over its
    // own. A result of -1 means the window was not created, and nothing is set.
    if (message == WM_CREATE && result != -1) {
        defaultRowHeight = kRowHeight;
        style = (style & ~kGridLineStyleMask) | kGridStretchColumns | kGridNoLines;
    }
    return result;
}

BOOL CZovGridTableSpe::IsOnRankingPage() {
    CUOView* owner = GetOwnerPage();
    return owner != nullptr && (owner->IsSortReportPage() || owner->IsBlockSortReportPage());
}

// Columns and rows.

void CZovGridTableSpe::ResetColumnIndexMap(const CString& name) {
    // The old columns go first, so a repeated call does not add duplicates. The order matters: the
    // value column must land at index 2, where DrawCell expects it.
    RemoveColumns(0, -1);
    for (WORD id : {kRankingNameColumn, kRankingPriceColumn, kValueColumnId})
        AddColumn(id);
    m_valueColumnId = kValueColumnId;
    CUOGridTable::ResetColumnIndexMap(name);
}

void CZovGridTableSpe::ApplyDefaultTableParam() {
    if (m_columns.IsEmpty())
        ResetColumnIndexMap(CString());
    TableUpdateParam update;
    update.flags = kTableUpdateColumns;
    update.rowCount = std::max<int>(1, static_cast<int>(m_codeList.GetSize()));
    ApplyTableUpdate(&update);
}

void CZovGridTableSpe::MatchRowsToList(int size) {
    if (GetRowCount() != size)
        SetRowCount(std::max(size, GetFixedRowCount()));
}

void CZovGridTableSpe::ClearRows() {
    // The header slots stay in the list as null entries, which keeps list index and row number
    // equal.
    m_codeList.SetSize(GetFixedRowCount());
    for (int i = 0; i < m_codeList.GetSize(); ++i)
        m_codeList[i] = nullptr;
    ApplyDefaultTableParam();
    ResetScrollBars();
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

int CZovGridTableSpe::CollectStocks(CodeList* list, int /*mode*/) {
    if (list == nullptr)
        return 0;
    const int before = static_cast<int>(list->GetSize());
    // Null slots are normal, because a ranking answer sizes the list for the whole ranking but
    // fills one page of it. They are skipped and not counted in the result.
    for (int row = GetFixedRowCount(); row < m_codeList.GetSize(); ++row)
        if (m_codeList[row] != nullptr)
            list->Add(m_codeList[row]);
    return static_cast<int>(list->GetSize()) - before;
}

void CZovGridTableSpe::Refresh(const StockLinkParam* record, const std::vector<StockUserInfo*>* list) {
    if (list != nullptr)
        SetCodeList(list->data(), static_cast<int>(list->size()));
    if (HasStyle(kGridStretchColumns) && GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
    SetTableParam(record);
    RefreshTable(record, 0);
}

// Requests.

int CZovGridTableSpe::RowsPerPage() {
    if (GetSafeHwnd() == nullptr || GetParent() == nullptr || GetDefaultRowHeight() <= 0)
        return 0;
    RECT client;
    GetClientRect(&client);
    // The half pixel makes an exact fit count one row less: at 21 pixels a row, a height of 210
    // gives 209.5 / 21, so 9, while 220 gives 10.
    return static_cast<int>((client.bottom - client.top - 0.5) / GetDefaultRowHeight());
}

// The panel's own kind does not enter the request, which asks for all kinds at once;
// FillFromPanelAnswer later accepts just the part that matches the panel. Bytes not written below
// stay zero.
AskPacket CZovGridTableSpe::MakeRankingRequest(BYTE serial, WORD market) {
    if (m_rankingPanel == nullptr)
        return {};
    AskPacket packet(kPanelAskSize, 0);
    // A market with bit 0x40 set is replaced by 0x1301, and any other goes out unchanged, such as
    // 0x1101. The same value is written at offsets 8 and 20.
    const WORD shownMarket = (market & kPanelForeignMarketBit) ? kPanelForeignMarket : market;
    WriteField(packet.data(), 0, kPanelRankingAskType);
    packet[2] = serial;
    WriteField(packet.data(), 4, GetRequesterToken());
    WriteField(packet.data(), 8, shownMarket);
    WriteField(packet.data(), 16, kPanelAskUnits);
    WriteField(packet.data(), 20, shownMarket);
    const bool placed =
        GetSafeHwnd() != nullptr && GetParent() != nullptr && GetParent()->GetParent() != nullptr;
    // One row fewer than fits is asked for, so a height of 210 pixels asks for 8. A result of 0 or
    // less falls back to kDefaultAskedRows, as does a grid without a parent and grandparent
    // window.
    const int rows = placed ? RowsPerPage() - 1 : 0;
    WriteField(packet.data(), 22, static_cast<WORD>(rows > 0 ? rows : kDefaultAskedRows));
    WriteField(packet.data(), 24, kPanelAllKinds);
    return packet;
}

AskPacket CZovGridTableSpe::MakeRequestPacket(BYTE serial, int /*mode*/,
                                              std::vector<StockUserInfo*>* /*stocks*/,
                                              std::vector<AskPacket>* /*packets*/) {
    return MakeRankingRequest(serial, m_tableParam.code.market);
}

// Answers.

void CZovGridTableSpe::SetCaptionFromAnswer(const BYTE* answer, int length) {
    // The length check covers the 24 bytes before the first-row field, so both the kind at 16 and
    // the word at 22 can be read.
    if (m_rankingPanel == nullptr || answer == nullptr || length < kRankingFirstRowOffset)
        return;
    const BoundedBytes bytes(answer, static_cast<size_t>(length));
    const WORD kind = bytes.Field<WORD>(kRankingKindOffset);
    // Bits 0x4 and 0x8 are the ones looked up, and 0x4 wins when both are set. If the lookup finds
    // no kind, the caption stays as it was.
    const auto fast = NewRankingKindByMask(kind & 0x4 ? 0x4 : (kind & 0x8 ? 0x8 : 0));
    if (fast == nullptr)
        return;
    m_rankingPanel->caption = RankingGridTitle(*fast, bytes.Field<WORD>(22));
}

void CZovGridTableSpe::FillFromRankingAnswer(const BYTE* answer, int length, int position) {
    // A negative length is raised to 0 before the cast, which would otherwise turn it into a huge
    // size. The fields are read after the null and length tests have passed.
    const BoundedBytes bytes(answer, static_cast<size_t>(std::max(length, 0)));
    if (m_rankingPanel == nullptr || answer == nullptr || length < kRankingEntriesOffset ||
        bytes.Field<WORD>(kRankingKindOffset) != m_rankingPanel->kindBit)
        return;
    SetCaptionFromAnswer(answer, length);
    const int total = bytes.Field<WORD>(kRankingTotalOffset);
    m_firstRow = bytes.Field<WORD>(kRankingFirstRowOffset);
    // The list gets room for the whole ranking, though the answer carries one page. With one
    // header row, a total of 50 and a first row of 20, it has 51 slots and filling starts at index
    // 21.
    m_codeList.SetSize(total + GetFixedRowCount());
    FillEntries(answer, length, kRankingEntriesOffset, m_firstRow + GetFixedRowCount(), position, false);
}

void CZovGridTableSpe::FillFromPanelAnswer(const BYTE* answer, int length, int position) {
    const BoundedBytes bytes(answer, static_cast<size_t>(std::max(length, 0)));
    if (m_rankingPanel == nullptr || answer == nullptr || length < kPanelEntriesOffset ||
        bytes.Field<WORD>(kRankingKindOffset) != m_rankingPanel->kindBit)
        return;
    SetCaptionFromAnswer(answer, length);
    // The count is signed, so 0xFFFF reads as -1 and becomes 0. It is also capped by the whole
    // entries present: 90 bytes leave 66 after offset 24, which is 4 entries.
    const int count = std::max<int>(0, bytes.Field<SHORT>(kRankingCountOffset));
    m_codeList.SetSize(GetFixedRowCount() +
                       std::min(count, (length - kPanelEntriesOffset) / kRankingEntrySize));
    FillEntries(answer, length, kPanelEntriesOffset, GetFixedRowCount(), position, true);
}

// Works in two passes: the first resolves codes and writes the list, the second writes the cells
// once the grid has the right number of rows. Callers must have checked that the answer is not
// null and that length reaches first.
void CZovGridTableSpe::FillEntries(const BYTE* answer, int length, int first, int fillIndex, int position,
                                   bool fromPanelAnswer) {
    const BoundedBytes bytes(answer, static_cast<size_t>(length));
    const int listed = std::max<int>(0, bytes.Field<SHORT>(kRankingCountOffset));
    const int count = std::min(listed, (length - first) / kRankingEntrySize);
    const int size = static_cast<int>(m_codeList.GetSize());
    std::vector<RankedEntry> found;
    for (int i = 0; i < count; ++i) {
        const BoundedBytes entry =
            bytes.Part(static_cast<size_t>(first + i * kRankingEntrySize), kRankingEntrySize);
        CodeInfo code = entry.Field<CodeInfo>(0);
        if (code.market == 0)
            continue;
        StockUserInfo* stock = nullptr;
        if (fromPanelAnswer) {
            // Just the market and six code bytes go into the lookup; the rest of the copy is zero.
            CodeInfo sixCharacters{};
            sixCharacters.market = code.market;
            std::memcpy(sixCharacters.code, code.code, 6);
            stock = GetStockByCodeInfo(&sixCharacters, FALSE);
        } else {
            stock = GetStockByCodeInfo(&code, FALSE);
        }
        if (stock == nullptr)
            continue;
        // The position follows the entries resolved so far, not i, so a skipped entry leaves no
        // gap. If the second of three is unknown, the third takes the second row.
        const int at = fillIndex + static_cast<int>(found.size());
        if (at < size)
            m_codeList[at] = stock;
        found.push_back({stock, entry.Field<LONG>(8), entry.Field<LONG>(12)});
    }
    // A panel answer is the complete list, so slots reserved for skipped entries are cut off. A
    // ranking answer keeps its full size because other pages belong to it.
    if (fromPanelAnswer)
        m_codeList.SetSize(std::min<int>(size, fillIndex + static_cast<int>(found.size())));
    // The focus is read before the row count changes, so that it can be put back on the same cell
    // afterwards.
    const CCellID kept = GetFocusCell();
    MatchRowsToList(static_cast<int>(m_codeList.GetSize()));
    if (found.empty())
        return;
    SetFocusCell(kept.row, kept.col);
    // With no focused cell but the keyboard in this window, the first data cell takes the focus so
    // that keys have a starting point.
    if ((kept.row < 0 || kept.col < 0) && GetSafeHwnd() != nullptr && ::GetFocus() == m_hWnd)
        SetFocusCell(GetFixedRowCount(), GetFixedColumnCount());
    for (size_t k = 0; k < found.size(); ++k) {
        const int row = fillIndex + static_cast<int>(k);
        // Entries past the end of the list were still collected above, for instance when first row
        // plus count exceeds the total; they get no cells.
        if (row >= GetRowCount() || row >= m_codeList.GetSize())
            break;
        FillRankedRow(row, found[k].stock, found[k].price, found[k].value, position, fromPanelAnswer);
    }
    ResetScrollBars();
    if (GetSafeHwnd() != nullptr)
        Invalidate(FALSE);
}

void CZovGridTableSpe::FillRankedRow(int row, StockUserInfo* stock, LONG price, LONG value, int position,
                                     bool fromPanelAnswer) {
    for (int col = 0; col < GetColumnCount(); ++col) {
        // The general fill runs over every column first, and the price and value texts below then
        // replace what it wrote. In the opposite order they would be lost.
        FillCell(row, col, GetCell(row, col), stock, row - GetFixedRowCount(), 2, nullptr, nullptr);
        if (row == GetFocusCell().row)
            SetItemState(row, col, GetItemState(row, col) | kSelectedRowState);
    }
    const int previousClose = stock->prevClose;
    const int unit = GetCodePriceUnit(&stock->code);
    const short decimals = static_cast<short>(GetCodeDecimals(&stock->code));
    // A price of 0 shows the previous close instead, and the change is then 0, which gives the
    // colour for no change. With a previous close of 1000, a price of 1050 gives the rise colour.
    const LONG shown = price != 0 ? price : previousClose;
    char priceText[kFormattedValueSize];
    FormatLongValue(shown, previousClose, unit, decimals, priceText, 0);
    GridItem colours;
    // The item holds the address of the settings colour, not a copy of it.
    colours.foreground = &SettingsColourEntry(SignColour(int64_t{shown} - previousClose)).colour;
    if (const int priceCol = FindColumnIndex(kRankingPriceColumn); priceCol >= 0)
        SetItemText(row, priceCol, priceText, 0, &colours);
    const int valueCol = FindColumnIndex(static_cast<WORD>(m_valueColumnId));
    if (valueCol < 0)
        return;
    GridItem valueColours;
    if (position > kRankingLastPercent)
        valueColours.foreground = &SettingsColourEntry(kRankingAmountColour).colour;
    else
        valueColours.foreground = &SettingsColourEntry(SignColour(value)).colour;
    // A position above 8 has no ranking text of its own and repeats the price. A zero gain or loss
    // shows as missing for panel answers and as a percentage for ranking answers.
    const CString text = position > kRankingLastPosition ? CString(priceText)
                                                         : RankingValueText(position, value, fromPanelAnswer);
    SetItemText(row, valueCol, text, 0, &valueColours);
}

// Painting and geometry.

int CZovGridTableSpe::DrawCell(CDC* dc, int row, int col, RECT* rect, BOOL erase, int kind,
                               GridColumnDescriptor* column, CFont* font, const GridItem* flash) {
    if (dc == nullptr || row < GetFixedRowCount())
        return 0;
    // The value column's text is made by the ranking kind, not by the column's own format; only the
    // turnover keeps the column's amount style.
    const bool ownText =
        col == 2 && (m_rankingPanel == nullptr || m_rankingPanel->position != kRankingTurnoverPosition);
    return CUOGridTable::DrawCell(dc, row, col, rect, erase, kind, ownText ? nullptr : column, font, flash);
}

CellRange CZovGridTableSpe::GetVisibleNonFixedCellRange(RECT* rect) {
    CellRange range = CUOGridTable::GetVisibleNonFixedCellRange(rect);
    RECT client;
    GetGridClientRect(&client);
    // A last row cut by at most 4 pixels still counts as shown.
    const int height = range.minRow < GetRowCount() ? GetRowHeight(range.minRow) : 0;
    // With a 21-pixel header, 21-pixel rows and first row 1, a client bottom of 227 gives 189 / 21
    // = 9 and a last row of 10; at 226 the last row is 9. Heights of 0 and -1 are kept out of the
    // division.
    if (height != 0 && height != -1)
        range.maxRow = std::min(range.minRow + (client.bottom - GetFixedRowsHeight() - height + 4) / height,
                                GetRowCount() - 1);
    return range;
}

// Keys and focus.

void CZovGridTableSpe::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    if (key == VK_F5) {
        // F5 takes the same path as a double click, with VK_RETURN in wParam where mouse flags
        // would be, and does not reach the base class.
        SendMessage(WM_LBUTTONDBLCLK, VK_RETURN, 0);
        return;
    }
    CUOGridTable::OnKeyDown(key, repeat, flags);
}

int CZovGridTableSpe::TakeFocusFrom(CWnd* previous, UINT key) {
    if (GetActiveGridFrame() == nullptr)
        return 0;
    auto* other = dynamic_cast<CUOGridCtrl*>(previous);
    if (previous == this || other == nullptr || GetSafeHwnd() == nullptr || !::IsWindow(other->GetSafeHwnd()))
        return 0;
    const CCellID from = other->GetFocusCell();
    if (from.row < 0 || from.col < 0)
        return 0;
    // The number of data rows, which with one header row is also the index of the last row: 10
    // rows in all give 9.
    const int otherLastRow = other->GetRowCount() - other->GetFixedRowCount();
    if (otherLastRow > 0) {
        // The selection leaves the other grid just at its edge: Down from the last row, Up from
        // the first data row. Elsewhere the 0 tells the caller that nothing moved.
        if (key == VK_DOWN && from.row != otherLastRow)
            return 0;
        if (key == VK_UP && from.row != other->GetFixedRowCount())
            return 0;
    }
    other->RedrawCell(from.row, from.col);
    other->SetFocusCell(-1, -1);
    // Up enters at the last row and Down at the first data row. Another key keeps the row number,
    // capped at the last row, and key 0 selects no cell here. The column is carried over from the
    // other grid.
    if (key != 0) {
        const int lastRow = GetRowCount() - GetFixedRowCount();
        int row = from.row;
        if (key == VK_UP)
            row = lastRow;
        else if (key == VK_DOWN)
            row = GetFixedRowCount();
        else if (row > lastRow)
            row = lastRow;
        SetSelectedRange(row, 0, row, GetColumnCount() - 1, FALSE);
        if (!IsCellVisible(row, from.col))
            EnsureVisible(row, from.col);
        RedrawCell(row, from.col);
        SetFocusCell(row, from.col);
    }
    other->Invalidate(FALSE);
    Invalidate(FALSE);
    SetFocus();
    return 1;
}
