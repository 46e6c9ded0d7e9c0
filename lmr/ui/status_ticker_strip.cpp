// The ticker strip of the status bar: drawing the four tickers into their quarters, finding the
// ticker under the mouse and opening the index a double click names.
#include "common/formula/stock_link_param.h"
#include "common/messages/registered_messages.h"
#include "lmr/settings/public_data.h"
#include "lmr/ui/status_index_table.h"
#include "lmr/ui/uo_status_wnd.h"
#include "lmr/views/page_frame_base.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/text_api.h"

#include <algorithm>
#include <cstring>

// Right edge of each ticker, written by DrawTickers and read by the hit test and the double click;
// the next ticker starts there. Zero means no drawing has set the edge yet.
SHORT g_tickerRight[kTickerCount] = {};

namespace {

constexpr COLORREF kTickerRise = RGB(221, 64, 55);
constexpr COLORREF kTickerFall = RGB(64, 147, 72);
constexpr COLORREF kTickerFlat = RGB(125, 125, 125);
constexpr UINT kTickerFormat = DT_SINGLELINE | DT_VCENTER;
// Space a ticker keeps around its four texts within its quarter.
constexpr int kTickerMargin = 17;
// Command of "Compile Drag Data" that opens an instrument in a page.
constexpr WPARAM kOpenInstrument = 0x1000;

// A leading minus wins over the entry's named colour, which in turn wins over a plus. An empty
// text counts as having no sign, so without a named colour it is flat.
COLORREF TickerTextColour(const DrawIndexInfo& entry) {
    const char sign = entry.text.IsEmpty() ? '\0' : entry.text[0];
    if (sign == '-')
        return kTickerFall;
    if (entry.textColour != nullptr)
        return entry.textColour->colour;
    return sign == '+' ? kTickerRise : kTickerFlat;
}

// Measures with DT_CALCRECT and the same colour choice as the drawing; a null entry takes no room.
int SignedTextWidth(CDC* dc, const DrawIndexInfo* entry, const CRect& rect) {
    if (entry == nullptr)
        return 0;
    return GetPublicData()->DrawSignedText(dc->m_hDC, entry->text, 0, rect.top, TickerTextColour(*entry), 0,
                                           0, 0, 0, rect.right, rect.bottom, DT_CALCRECT,
                                           static_cast<COLORREF>(-1));
}

} // namespace

void CUOStatusWnd::DrawTickers(CDC* dc, CRect rect) {
    DrawIndexArray* texts = GetDrawIndexArray();
    if (texts->GetSize() == 0 || g_statusIndexTable == nullptr) {
        rect.left = 0;
        return;
    }
    int n = static_cast<int>(texts->GetSize());
    // The limits count texts, five to a ticker: 10 leaves two tickers and 15 leaves three. Hiding
    // the third therefore hides the fourth as well, whatever showFourth says.
    if (!g_statusIndexTable->showThird && n >= 10)
        n = 10;
    if (!g_statusIndexTable->showFourth && n >= 15)
        n = 15;
    const int quarter = rect.right / 4;
    int x = rect.left + 3;
    int gap = 0;
    int width = 0;
    for (int i = 0; i < n; ++i) {
        const DrawIndexInfo* entry = texts->GetAt(i);
        if (entry != nullptr) {
            if (i % kTickerTexts == 0) {
                x += 7;
                int sum = 0;
                // The room left in the quarter is shared among the three gaps between four texts.
                // With a quarter of 300 and texts 200 wide, each gap is (300 - 17 - 200) / 3 = 27.
                for (int j = i; j < i + 4 && j < texts->GetSize(); ++j)
                    sum += SignedTextWidth(dc, texts->GetAt(j), rect);
                // A narrow bar squeezes the texts together rather than spreading them apart.
                gap = std::max(0, (quarter - kTickerMargin - sum) / 3);
            }
            // The fifth text, the amount, is neither measured nor drawn in the strip.
            if (i % kTickerTexts != 4) {
                const bool arrow = entry->arrow && !entry->text.IsEmpty() &&
                                   (entry->text[0] == '+' || entry->text[0] == '-');
                width = GetPublicData()->DrawSignedText(
                    dc->m_hDC, entry->text, x, rect.top, TickerTextColour(*entry), arrow, 1, 0, 0, rect.right,
                    rect.bottom, kTickerFormat, static_cast<COLORREF>(-1));
            }
            x += width + gap;
        }
        // The next ticker starts from the quarter's edge, not from where the texts ended, so long
        // texts do not push their neighbours along. With a quarter of 300 the edges are 300, 600
        // and 900.
        if (i % kTickerTexts == 4 && i / kTickerTexts < 3) {
            const int k = i / kTickerTexts;
            g_tickerRight[k] = static_cast<SHORT>((k == 0 ? 0 : g_tickerRight[k - 1]) + quarter);
            x = g_tickerRight[k] + 3;
        }
    }
    g_tickerRight[3] = static_cast<SHORT>(x);
    for (int k = 0; k < kTickerCount; ++k)
        if (g_tickerRight[k] == 0)
            g_tickerRight[k] = static_cast<SHORT>((k == 0 ? 0 : g_tickerRight[k - 1]) + quarter);
}

// Gives 0 to 2 for a point on the name of one of the first three tickers, 3 for the space left of
// the strip and -1 otherwise. It relies on the edges of the last drawing.
int CUOStatusWnd::HitTestTickers(int x, int y) {
    if (y < m_tickerRect.top + 2 || y > m_tickerRect.bottom - 4)
        return -1;
    if (x >= 0 && x < m_tickerRect.left)
        return 3;
    const int least = TextWidth("设置");
    DrawIndexArray* texts = GetDrawIndexArray();
    const int lefts[3] = {m_tickerRect.left, g_tickerRight[0], g_tickerRight[1]};
    for (int k = 0; k < 3; ++k) {
        const int index = k * kTickerTexts;
        const int nameWidth = index < texts->GetSize() && texts->GetAt(index) != nullptr
                                  ? TextWidth(texts->GetAt(index)->text)
                                  : 0;
        // A name no wider than the measured word gets twice that word's width, so a missing name
        // can still be hit. With a word of 24, a name of 20 gives 48 and one of 60 stays 60.
        const int width = nameWidth > least ? nameWidth : 2 * least;
        if (x >= lefts[k] && x < lefts[k] + width)
            return k;
    }
    return -1;
}

void CUOStatusWnd::OnLButtonDblClk(UINT, CPoint point) {
    CPageFrameBase* frame = GetActiveChildFrame();
    if (frame == nullptr || !m_tickerRect.PtInRect(point) || g_statusIndexTable == nullptr ||
        g_statusIndexTable->GetIfValid() == nullptr)
        return;
    const int lefts[kTickerCount] = {m_tickerRect.left, g_tickerRight[0], g_tickerRight[1], g_tickerRight[2]};
    int ticker = -1;
    for (int k = 0; k < kTickerCount; ++k) {
        if (k == 3 && g_tickerRight[2] == 0)
            break;
        if (point.x >= lefts[k] && point.x < g_tickerRight[k])
            ticker = k;
    }
    if (ticker < 0)
        return;
    PageOpenParam param;
    param.Reset();
    // Walks back from the current column to the nearest filled slot, because a ticker may use
    // fewer columns than the others. UpdateTicker leaves the texts alone for an empty slot, so an
    // earlier index can still be on show.
    for (int column = g_statusIndexTable->currentColumn; column >= 0; --column) {
        const CodeInfo& code = g_statusIndexTable->slots[ticker][column].stock.code;
        if (code.code[0] != '\0') {
            param.SetKey(&code);
            break;
        }
    }
    if (param.code.code[0] == 0)
        return;
    // The message must be sent, not posted: param lives on this stack frame and is passed by
    // address.
    frame->SendMessage(messages::CompileDragDataMessage(), kOpenInstrument, reinterpret_cast<LPARAM>(&param));
}
