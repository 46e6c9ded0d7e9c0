// The partner's mini quote table: its own layout over the quote-table base, whose request (the
// instrument's real-time record) it keeps; answers are read only within the packet received.
#include "lmr/chart/tables/ravo_draw_r_table.h"

#include "lmr/chart/framework/answer_view.h"
#include "lmr/chart/framework/ask_records.h"
#include "lmr/chart/framework/code_lookups.h"
#include "lmr/chart/framework/scoped_drawing.h"
#include "lmr/chart/framework/text_extent.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/tables/draw_r_answers.h"

#include "common/config/uo_tools.h"
#include "common/stock/real_time_record.h"
#include "common/stock/stock_user_info.h"
#include "platform/base/byte_fields.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/text_api.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr WORD kRealTimeAnswer = 0x0201;
// A 0x0201 packet holds its record count as a SHORT at byte 16 and its records from byte 20 on;
// OnAnswer reads by these offsets.
constexpr int kAnswerCountOffset = 16;
constexpr int kAnswerRecordsOffset = 20;
// Serves as the panel's inset, the gap between rows and the space between the two prices that
// holds the slash.
constexpr int kMargin = 10;
constexpr int kBold = 2;
// Quote-table options this panel has no use for (its toolbar and cells).
constexpr DWORD kUnusedTableOptions = 0x100 | 0x200 | 0x400 | 0x800;
constexpr int kTitleNameChars = 16;
constexpr COLORREF kTitleInk = RGB(150, 150, 150);
constexpr COLORREF kLabelInk = RGB(100, 100, 100);
constexpr COLORREF kFallInk = RGB(0, 255, 0);
constexpr COLORREF kRiseInk = RGB(255, 0, 0);
constexpr COLORREF kValueInk = RGB(0, 0, 0);

std::unique_ptr<CFont> MakeFont(const char* face, int pixels, int flags) {
    return std::unique_ptr<CFont>(CUOTools::CreateFontByName(face, pixels, flags));
}

void DrawLine(CDC* dc, const CString& text, RECT rect, UINT align) {
    DrawText(*dc, text, text.GetLength(), &rect, align | DT_SINGLELINE);
}

} // namespace

// The fonts are created once here and owned by the panel, so Draw only selects them and may run
// often without creating any.
CRavoDrawRTable::CRavoDrawRTable(const RECT& rect)
    : CDrawRTable(rect), titleFont(MakeFont("楷体_GB2312", 24, kBold)),
      firstPriceFont(MakeFont("Arial Black", 22, 0)), secondPriceFont(MakeFont("Arial Black", 24, 0)),
      changeFont(MakeFont("Arial Black", 22, 0)), labelFont(MakeFont("楷体_GB2312", 20, kBold)),
      valueFont(MakeFont("Arial Black", 18, 0)) {
    SetEnabled(FALSE);
    RemoveStyle(kUnusedTableOptions);
}

// Defaulted here and not in the header, which only forward-declares CFont: unique_ptr needs the
// complete type to delete the fonts.
CRavoDrawRTable::~CRavoDrawRTable() = default;

BOOL CRavoDrawRTable::OnLButtonDown(UINT, int, int, CUOView*) {
    return FALSE;
}

// A null or empty list leaves the instrument shown as it is; it does not clear the panel.
void CRavoDrawRTable::SetStocks(const StockUserInfo* records, int count, CUOView* view) {
    if (records == nullptr || count <= 0)
        return;
    CopyStockRecords(records, count);
    RepaintWhole(view);
}

// Slot i lies at byte 32 + 4 * i, so the latest price, slot 3, is bytes 44 to 47. Slot 27 is the
// last that fits in the 145 bytes; a negative slot or one past the end gives 0, as does any slot
// before the first quote, since the buffer starts zeroed.
LONG CRavoDrawRTable::QuoteSlot(int slot) const {
    if (slot < 0)
        return 0;
    const size_t at = static_cast<size_t>(kQuoteOffset) + static_cast<size_t>(slot) * 4;
    return ReadFieldWithin<LONG>(quote.data(), quote.size(), at).value_or(0);
}

// Scales a raw price by the instrument's own unit and decimals: with a two-decimal stock closing
// at 10000, a value of 10300 becomes "10.30". The text is empty while no instrument is set.
CString CRavoDrawRTable::PriceText(LONG value) const {
    const StockUserInfo* stock = stocks != nullptr ? &stocks[0] : nullptr;
    CString text;
    if (stock == nullptr)
        return text;
    FormatLong(value, stock->prevClose, GetCodePriceUnit(&stock->code), GetCodeDecimals(&stock->code), text,
               0);
    // The formatter leads with the mark that picks a table cell's colour; this panel has its own.
    return text.IsEmpty() ? text : text.Mid(1);
}

// Compares slot 3 with the previous close. Against 10000, a latest price of 10250 gives a change
// of 250 and "Up 0.25 On The Day"; 9900 gives "Down -0.10 On The Day". A change of 1 is already
// up, though two decimals show it as 0.00.
CString CRavoDrawRTable::ChangeText() const {
    const StockUserInfo* stock = stocks != nullptr ? &stocks[0] : nullptr;
    if (stock == nullptr)
        return CString();
    const LONG latest = QuoteSlot(3);
    const LONG change = latest - stock->prevClose;
    CString amount;
    // A latest price of 0 means no price yet. The raw change would then be minus the whole
    // previous close, so 0 is formatted in its place; the wording below still uses the raw change
    // and says Down.
    const LONG shown = latest > 0 ? change : 0;
    FormatLong(shown, 0, GetCodePriceUnit(&stock->code), GetCodeDecimals(&stock->code), amount, 0);
    amount = amount.IsEmpty() ? amount : amount.Mid(1);
    CString text;
    // An unchanged price reads as a fall: only a rise of a whole price unit counts as up.
    text.Format(change < 1 ? "Down %s On The Day" : "Up %s On The Day", amount.GetString());
    return text;
}

// Works downwards, with top as the running position that each row advances by its own height. The
// title font stays selected for the whole call and the inner scopes replace it only briefly, so
// whatever is measured outside them is measured in the title font.
void CRavoDrawRTable::Draw(CDC* dc, CUOView* view) {
    if (dc == nullptr || stocks == nullptr || stockCount <= 0)
        return;
    const StockUserInfo& stock = stocks[0];
    CRect area(m_rect);
    area.DeflateRect(kMargin, kMargin);
    ScopedFont selected(*dc, titleFont.get());
    // The previous mode has no scoped guard, so each return after this line must restore it by
    // hand.
    const int oldMode = dc->SetBkMode(TRANSPARENT);

    // Takes exactly six characters, so the code field needs no terminating zero; the name below is
    // bounded by its field size for the same reason.
    CString code(stock.code.code, 6);
    CString name(stock.name, static_cast<int>(strnlen(stock.name, sizeof stock.name)));
    const CString title = code + "  " + name.Left(kTitleNameChars);
    {
        ScopedTextColor ink(*dc, kTitleInk);
        CRect line(area);
        line.right -= kMargin;
        DrawLine(dc, title, line, DT_RIGHT);
    }
    // Leaves one and a half title heights and a margin: a title 24 pixels high moves the next row
    // 46 pixels below the area's top.
    int top = area.top + TextExtentOf(*dc, title).cy * 3 / 2 + kMargin;
    // Without a main frame only the title is drawn.
    if (GetCurrentMainFrame(view) == nullptr) {
        dc->SetBkMode(oldMode);
        return;
    }

    // The price pair, centred as one line and measured in the title font.
    const CString first = PriceText(QuoteSlot(4));
    const CString second = PriceText(QuoteSlot(5));
    const SIZE firstSize = TextExtentOf(*dc, first);
    const SIZE secondSize = TextExtentOf(*dc, second);
    // Centres both widths plus the margin between them. In an area 340 wide starting at 10, two
    // prices of 60 each take 130, so the pair starts at 10 + 105 = 115.
    const int left = area.left + (area.Width() - (firstSize.cx + secondSize.cx + kMargin)) / 2;
    {
        ScopedTextColor ink(*dc, kValueInk);
        ScopedFont firstFont(*dc, firstPriceFont.get());
        TextOut(*dc, left, top, first, first.GetLength());
        ScopedFont secondFont(*dc, secondPriceFont.get());
        // The slash sits inside the margin-wide gap, 2 pixels after the measured end of the first
        // price.
        TextOut(*dc, left + firstSize.cx + 2, top, "/", 1);
        TextOut(*dc, left + firstSize.cx + kMargin, top, second, second.GetLength());
    }
    top += secondSize.cy + kMargin;

    const CString change = ChangeText();
    {
        ScopedFont font(*dc, changeFont.get());
        // Uses the same threshold as ChangeText, so the ink and the word agree; change both
        // together.
        ScopedTextColor ink(*dc, QuoteSlot(3) - stock.prevClose < 1 ? kFallInk : kRiseInk);
        const int height = TextExtentOf(*dc, change).cy;
        DrawLine(dc, change, CRect(area.left, top + height / 2, area.right, top + height / 2 + height),
                 DT_CENTER);
        top += height / 2 + height * 3 / 2 + kMargin;
    }

    // The change font's scope has ended, so this letter is measured in the title font; it sets the
    // height and the column widths of both rows below.
    const SIZE letter = TextExtentOf(*dc, "A");
    DrawPairRow(dc, CRect(area.left, top, area.right, top + letter.cy), letter.cx, "最高",
                PriceText(QuoteSlot(1)), "最低", PriceText(QuoteSlot(2)));
    top += letter.cy + kMargin;
    DrawPairRow(dc, CRect(area.left, top, area.right, top + letter.cy), letter.cx, "开盘",
                PriceText(QuoteSlot(0)), "昨收", PriceText(stock.prevClose));
    dc->SetBkMode(oldMode);
}

void CRavoDrawRTable::DrawPairRow(CDC* dc, RECT rect, int letterWidth, const char* label1,
                                  const CString& value1, const char* label2, const CString& value2) {
    // The columns take 4, 7, 4 and 7 letter widths, less the 10 pixels cut from the first value's
    // column: 22 * letterWidth - 10 in all. In a rectangle 340 wide with letters of 12 the row is
    // 254 wide and starts 43 pixels in.
    rect.left += (rect.right - rect.left - 22 * letterWidth + 10) / 2;
    // Both lambdas capture rect by reference, so moving rect.left between the calls places the
    // next piece.
    const auto label = [&](const char* text) {
        ScopedFont font(*dc, labelFont.get());
        ScopedTextColor ink(*dc, kLabelInk);
        DrawLine(dc, text, rect, DT_LEFT);
    };
    const auto value = [&](const CString& text) {
        ScopedFont font(*dc, valueFont.get());
        ScopedTextColor ink(*dc, kValueInk);
        // Values are raised 3 pixels against their labels on a copy, which keeps the shift from
        // adding up along the row.
        RECT raised = rect;
        OffsetRect(&raised, 0, -3);
        DrawLine(dc, text, raised, DT_LEFT);
    };
    label(label1);
    rect.left += 4 * letterWidth;
    value(value1);
    rect.left += 7 * letterWidth - 10;
    label(label2);
    rect.left += 4 * letterWidth;
    value(value2);
}

// The record pointer is the start of the entry, head included; the body is copied to the same
// offset it has there. At most 145 - 32 = 113 bytes are kept, so a body of 200 is cut to 113,
// while a shorter one leaves the bytes after it from the quote before. The caller must have
// checked that the body lies within the packet.
void CRavoDrawRTable::TakeQuote(const BYTE* record, int bodySize, CUOView* view) {
    const int copied = std::clamp(bodySize, 0, kQuoteBufferSize - kQuoteOffset);
    std::memcpy(quote.data() + kQuoteOffset, record + kQuoteOffset, static_cast<size_t>(copied));
    RepaintWhole(view);
}

// Two kinds of packet lead to TakeQuote: one searched for the instrument's entry, and the 0x0201
// reply to the panel's own request, whose records are walked. Anything else leaves the quote
// unchanged.
void CRavoDrawRTable::OnAnswer(const AnswerView& received, CUOView* view) {
    if (!TakesAnswer(received))
        return;
    const BYTE* packet = received.Data();
    const int length = received.Length();
    const StockUserInfo* stock = GetStock();
    if (IsAnswerType(packet, length, 0)) {
        const BYTE* entry = nullptr;
        if (FindStockInRecordAnswer(packet, length, &entry, stock, nullptr, 0) < 0 || entry == nullptr)
            return;
        const int body = GetRealTimeRecordSize(&stock->code, 0);
        // The entry's head and body must both end within the packet, since TakeQuote copies
        // without knowing the packet's length.
        if (body > 0 && entry + kQuoteEntryHeadSize + body <= packet + length)
            TakeQuote(entry, body, view);
        return;
    }
    if (received.Type() != kRealTimeAnswer || !IsAnswerForStock(packet, length, stock))
        return;
    SHORT count = 0;
    // Copied and not read through a SHORT pointer, as the packet's bytes have no guaranteed
    // alignment.
    std::memcpy(&count, packet + kAnswerCountOffset, sizeof count);
    WalkRealTimeRecords(packet, length, kAnswerRecordsOffset, count, 0, &stock->code,
                        [&](int, const BYTE* entry, int body) {
                            // The whole CodeInfo is compared, so an equal code string alone is no
                            // match. Returning true goes on to the next record; false ends the
                            // walk once the quote is taken.
                            if (std::memcmp(entry, &stock->code, sizeof(CodeInfo)) != 0)
                                return true;
                            TakeQuote(entry, body, view);
                            return false;
                        });
}
