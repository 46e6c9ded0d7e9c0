/*
 * Keeps one side of a stock's broker queue and lays it out as pages of texts. OnAnswer hands a
 * matching 0x0A05 packet to StoreBrokerAnswer, which copies the stock's part into record;
 * ShowBrokers turns record into level headers and brokers and puts them in the page list of
 * CDrawRHKTableBase. CopyBrokerRecord feeds the same step from another table. BuildCells has to
 * run before ShowBrokers, since it sets the page size, and the mouse handlers work back from a
 * cell's text to its broker.
 */
#include "lmr/chart/tables/draw_r_hk_table_borker.h"

#include "lmr/chart/framework/answer_view.h"
#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/framework/scoped_drawing.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/tables/draw_r_answers.h"
#include "lmr/chart/tables/hk_quote_record.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/value_format.h"

#include "common/config/hk_broker_table.h"
#include "common/formula/output_line.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/bounded_bytes.h"
#include "platform/gdi/cdc.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"
#include "platform/window/win_thread.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

// Each constructor sets this again for all tables. BuildCells derives cellsPerPage from it while
// ShowBrokers reads it afresh, so a table has to be rebuilt after the value changes.
int hkBrokerRowsPerPage = 7;
// Static storage, because the posted message carries this address and is handled after the double
// click has returned. All four bytes may be in use, so there is no room for a terminator.
char hkDraggedBroker[4] = {};

namespace {

constexpr WORD kBrokerAnswer = 0x0A05;
constexpr int kBrokerDenseStyle = 0x84;
constexpr COLORREF kBrokerHeaderColour = 0xFFCECE;
constexpr UINT kBrokerTipFlags = 0x1010000;
constexpr WPARAM kBrokerDragKind = 4111;
constexpr int kBrokerNameChars = 36;

// The colour marker of a spread level's texts: the table draws them in the broker colours one,
// two and three in turn.
char BrokerLevelMarker(int level) {
    static const char kMarkers[] = {'~', '`', '^'};
    return kMarkers[level % 3];
}

// Both the closing s and a sign are required, so a broker name that merely ends in s is not taken
// for a header.
bool IsLevelHeader(const CString& text) {
    return !text.IsEmpty() && text[text.GetLength() - 1] == 's' &&
           (text.Find('+') >= 0 || text.Find('-') >= 0);
}

} // namespace

CDrawRHKTableBorker::CDrawRHKTableBorker(const RECT& rect, int tableSide)
    : CDrawRHKTableBase(rect), side(static_cast<SHORT>(tableSide)) {
    AddStyle(0x10001000);
    // The base class keeps a pointer to the colour, so it must outlive the constructor; hence the
    // static.
    static const COLORREF header = kBrokerHeaderColour;
    headerColour = &header;
    SetHelpText("[港股-经纪龙虎榜]");
    hkBrokerRowsPerPage = GetPublicData()->TestWindowStyle(kBrokerDenseStyle) ? 10 : 7;
}

int CDrawRHKTableBorker::BuildCells(CUOView* view, int showMode) {
    mode = static_cast<SHORT>(showMode);
    // Names need wider cells than numbers, so they get two columns instead of four.
    const int columns = showMode == kNumbers ? 4 : 2;
    const int rows = hkBrokerRowsPerPage;
    const TableLinePen grid = TableGridPen();
    std::vector<TableLine> columnFormats(static_cast<size_t>(columns),
                                         TableLine(0, "123456", 0x0A00, 0, nullptr, nullptr, 0));
    const TableLine row(0, "", 0, 2, nullptr, nullptr, 0);
    // The header counts as a row here but not in cellsPerPage: 7 rows of 4 numbers make 8 table
    // rows and 28 items a page.
    itemCount = rows + 1;
    cellsPerPage = columns * rows;
    return Setup(0xFFFF, columns, rows + 1, 1, "港股龙虎榜字体", grid, columnFormats, {row}, view);
}

void CDrawRHKTableBorker::SetStocks(const StockUserInfo* records, int count, CUOView* view) {
    CDrawRTable::SetStocks(records, count, view);
    ResetValueTexts(hkBrokerRowsPerPage + 1);
    ClearItems();
}

BYTE* CDrawRHKTableBorker::MakeAsk(StockUserInfo** stockOut, BYTE serial, int* outLength, int askId,
                                   std::vector<StockUserInfo*>*, AskPacketList* packets,
                                   std::vector<int>* lengths) {
    // The caller's stock list is not passed on, so this request adds nothing to it. The type word
    // the base class wrote is replaced below.
    BYTE* ask = CDrawRTable::MakeAsk(stockOut, serial, outLength, askId, nullptr, packets, lengths);
    if (ask != nullptr)
        std::memcpy(ask, &kBrokerAnswer, sizeof kBrokerAnswer);
    return ask;
}

void CDrawRHKTableBorker::OnAnswer(const AnswerView& received, CUOView*) {
    if (!TakesAnswer(received))
        return;
    const BYTE* packet = received.Data();
    const int length = received.Length();
    const StockUserInfo* stock = GetStock();
    if (!IsSameCode(&received.Code(), &stock->code) || received.Type() != kBrokerAnswer)
        return;
    // The view is not needed, as ShowPage repaints m_view at the end of the refill.
    StoreBrokerAnswer(packet, length);
}

// Walks the records of the packet until one carries the table's code. The packet and each record
// start with 20 bytes that hold a count at offset 16; 8 byte entries follow the head of a record.
// A record of 3 entries takes 20 + 24 = 44 bytes, so after a first record at 20 the next starts at
// 64.
void CDrawRHKTableBorker::StoreBrokerAnswer(const BYTE* packet, int length) {
    const StockUserInfo* stock = GetStock();
    const BoundedBytes bytes(packet, length > 0 ? static_cast<size_t>(length) : 0);
    const LONG count = bytes.Field<LONG>(16);
    if (stock == nullptr || length < kRecordHead || count <= 0)
        return;
    long at = kRecordHead;
    for (LONG i = 0; i < count && at + kRecordHead <= length; ++i) {
        const LONG entries = bytes.Field<LONG>(static_cast<size_t>(at) + 16);
        // Only a record that lies whole inside the packet is read, and a negative count ends the walk.
        if (entries < 0 || entries > (length - at - kRecordHead) / kEntrySize)
            return;
        // The division in the check above bounds the entry count by the bytes left, so this
        // product cannot overflow.
        const long size = kRecordHead + static_cast<long>(entries) * kEntrySize;
        CodeInfo code{};
        std::memcpy(&code, packet + at, sizeof code);
        if (code == stock->code) {
            // Cleared before the count is looked at: a matching record with no entries, or with
            // more than 80, replaces the old queue with an empty one.
            record.clear();
            if (entries >= 1 && entries <= kMostEntries)
                record.assign(packet + at, packet + at + size);
            ShowBrokers();
            return;
        }
        at += size;
    }
}

// Goes over the entries twice: first to count the brokers of this side and their levels, so that
// enough pages exist, then to write the texts. An entry holds the broker number in bytes 0 to 3,
// the side at 4 and the spread at 6.
void CDrawRHKTableBorker::ShowBrokers() {
    const int rows = hkBrokerRowsPerPage;
    const BoundedBytes held(record.data(), record.size());
    if (held.Field<LONG>(16) <= 0) {
        ResetValueTexts(rows + 1);
        return;
    }
    const int entries = std::min<int>(held.Field<LONG>(16), kMostEntries);
    const auto entryAt = [&](int i) {
        return held.Part(kRecordHead + static_cast<size_t>(kEntrySize) * i, kEntrySize);
    };
    std::vector<int> ours;
    for (int i = 0; i < entries && kRecordHead + kEntrySize * (i + 1) <= static_cast<int>(record.size());
         ++i) {
        if (entryAt(i).Field<SHORT>(4) == side)
            ours.push_back(i);
    }
    ResetValueTexts(rows + 1);
    ClearItems();
    // The pages hold the level headers too, so that the last brokers of a queue of many levels
    // still have a place.
    int levels = 0;
    // A level starts whenever the spread differs from the entry before, so equal spreads must
    // arrive next to each other to share a header. Starting from 0 means leading entries with
    // spread 0 get none. The second loop has to follow the same rule, or the room and the texts
    // disagree.
    SHORT last = 0;
    for (int i : ours) {
        const SHORT spread = entryAt(i).Field<SHORT>(6);
        if (spread != last) {
            ++levels;
            last = spread;
        }
    }
    // With 28 cells a page, 26 brokers on 3 levels are 29 texts and need two pages; counting the
    // brokers alone would give one page and lose the last text.
    AddPages(static_cast<int>(ours.size()) + levels);
    int level = 0;
    SHORT previous = 0;
    // The running position fills each column downwards before the next. With 7 rows, position 30
    // is column 4, row 2, which SetItemText places in the first column of the second page when
    // there are 4 columns.
    int h = 0;
    for (int i : ours) {
        const BoundedBytes entry = entryAt(i);
        const SHORT spread = entry.Field<SHORT>(6);
        if (spread != previous) {
            ++level;
            previous = spread;
            CString header;
            // The sign comes from the side, not from the stored spread, whose own sign abs
            // removes. Spread 1 on side 1 gives a text ending in -1s, which IsLevelHeader
            // recognises later.
            header.Format("%c %s%ds", BrokerLevelMarker(level), side == 1 ? " -" : " +", std::abs(spread));
            SetItemText(h / rows, h % rows, header);
            ++h;
        }
        // An entry without a number takes no cell, so the texts close up and the room counted for
        // it stays blank at the end.
        if (entry.Field<BYTE>(0) == 0)
            continue;
        // The four bytes need not be terminated, so the length is given. Going through GetString
        // then cuts the text at an embedded zero before the blanks are trimmed.
        CString number(reinterpret_cast<const char*>(entry.Data()), 4);
        number = CString(number.GetString()).Trim();
        CString text;
        // A broker missing from the table is shown by its number even in the name modes.
        const UOHKBroker* broker = mode != kNumbers ? FindBroker(number) : nullptr;
        if (broker != nullptr)
            text.Format("%c %s", BrokerLevelMarker(level),
                        GbkFieldText(mode == kChineseNames ? broker->chineseName : broker->englishName,
                                     kBrokerNameChars)
                            .GetString());
        else
            text.Format("%c %s", BrokerLevelMarker(level), number.GetString());
        SetItemText(h / rows, h % rows, text);
        ++h;
    }
    // Stays on the page being read when a new answer refills the list, as long as that page still
    // exists.
    ShowPage(-1);
}

void CDrawRHKTableBorker::CopyBrokerRecord(const CDrawRHKTableBorker* other) {
    if (other == nullptr || other->record.empty())
        return;
    // Copying from itself must not reach the clear below, which would wipe the source; the texts
    // are only rebuilt.
    if (other == this) {
        ShowBrokers();
        return;
    }
    record.clear();
    const StockUserInfo* stock = GetStock();
    CodeInfo code{};
    std::memcpy(&code, other->record.data(), sizeof code);
    // The other table may hold the queue of a different stock, so the code at the front of its
    // record has to match. Otherwise this record stays empty.
    if (stock == nullptr || !(code == stock->code))
        return;
    if (BoundedBytes(other->record.data(), other->record.size()).Field<LONG>(16) >= 1)
        record = other->record;
    ShowBrokers();
}

// Takes the broker out of a cell by dropping the marker and the space. A shortest of 3 asks for at
// least two characters after them, a shortest of 2 for at least one.
CString CDrawRHKTableBorker::BrokerOfText(const CString& text, int shortest) {
    if (text.GetLength() <= shortest || IsLevelHeader(text) || text == GetZeroValueText())
        return CString();
    return text.Mid(2);
}

CString CDrawRHKTableBorker::BrokerTipText(const CString& number) {
    const UOHKBroker* broker = FindBroker(number);
    CString text;
    text.Format("经纪名：%s\r\nName:%s\r\n代码：",
                broker != nullptr ? GbkFieldText(broker->chineseName, kBrokerNameChars).GetString() : "无",
                broker != nullptr ? GbkFieldText(broker->englishName, kBrokerNameChars).GetString() : "无");
    if (broker != nullptr) {
        // Each seat number is taken as exactly four characters, without relying on a terminator.
        for (int i = 0; i < broker->seatCount; ++i)
            text += CString(broker->Seat(i), 4) + " ";
    }
    return text;
}

BOOL CDrawRHKTableBorker::OnLButtonDown(UINT, int x, int y, CUOView* view) {
    const int hit = HitPage(x, y, view);
    if (hit == 0)
        return TRUE;
    if (hit < 0)
        return FALSE;
    // HitPage returns the cell index plus one, so one is taken off to read the text.
    const CString broker = BrokerOfText(GetCellTextAt(hit - 1), 3);
    if (broker.IsEmpty())
        return FALSE;
    POINT screen{0, 0};
    ::GetCursorPos(&screen);
    GetPublicData()->ShowTipMessage(screen.x, screen.y, "经纪信息", BrokerTipText(broker), 0,
                                    static_cast<int>(kBrokerTipFlags));
    // With the capture set, the button release reaches this window even if the pointer has left
    // it, and OnLButtonUp can hide the tip.
    if (view != nullptr && view->GetSafeHwnd() != nullptr)
        ::SetCapture(view->GetSafeHwnd());
    return FALSE;
}

BOOL CDrawRHKTableBorker::OnLButtonUp(UINT, int, int, CUOView*) {
    GetPublicData()->HideTip();
    return TRUE;
}

BOOL CDrawRHKTableBorker::OnLButtonDblClk(UINT, int x, int y, CUOView* view) {
    CString text;
    const int cell = HitTestCell(x, y, view, nullptr, &text);
    if (cell < 0)
        return FALSE;
    // The name modes have two columns, so cell 1 is the next-page arrow. A double click on it
    // counts as handled and hands over no broker.
    if (mode != kNumbers && cell == 1)
        return TRUE;
    const CString broker = BrokerOfText(text, 2);
    CWnd* main = AfxGetMainWnd();
    if (broker.IsEmpty() || FindBroker(broker) == nullptr || main == nullptr ||
        main->GetSafeHwnd() == nullptr)
        return FALSE;
    // Zeroed first so that a shorter number leaves no characters of the last one behind: a number
    // of two characters is followed by two zero bytes.
    std::memset(hkDraggedBroker, 0, sizeof hkDraggedBroker);
    std::memcpy(hkDraggedBroker, broker.GetString(),
                std::min<size_t>(4, static_cast<size_t>(broker.GetLength())));
    // The result tells whether the message was queued, not whether the main window has taken the
    // broker.
    return ::PostMessage(main->GetSafeHwnd(), messages::CompileDragDataMessage(), kBrokerDragKind,
                         reinterpret_cast<LPARAM>(hkDraggedBroker));
}

void CDrawRHKTableBorker::Draw(CDC* dc, CUOView* view) {
    if (dc == nullptr)
        return;
    // Set before the base class draws, because it paints the title in the header.
    title = side == 1 ? "买入经纪" : "卖出经纪";
    CDrawRHKTableBase::Draw(dc, view);
    RECT clip{};
    dc->GetClipBox(&clip);
    RECT header{};
    if (!HeaderRect(clip, &header) || columnCount <= 1)
        return;
    const ColorProperty* line = FindChartColor("横线");
    ScopedPen pen(dc->m_hDC, PS_DOT, line != nullptr ? std::max<int>(line->width, 1) : 1, ChartColor("横线"));
    // The dotted column lines use the table width less one: a table 220 wide with 4 columns gives
    // 219 / 4 = 54 and lines at 54, 108 and 162 from its left edge.
    const int step = (m_rect.right - m_rect.left - 1) / columnCount;
    for (int j = 1; j < columnCount; ++j) {
        dc->MoveTo(m_rect.left + step * j, header.bottom);
        dc->LineTo(m_rect.left + step * j, clip.bottom);
    }
}
