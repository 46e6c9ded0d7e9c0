/*
 * Requests the buy and sell values of four order classes for one instrument, picks its block out
 * of either kind of answer and passes the result to a child window of the view. Values flow from
 * OnAnswer through TakeBlock into two member arrays, and HandOver sends pointers to them together
 * with the colours. ChangeStock takes the same way with zeroed arrays, so the window never keeps
 * the figures of the previous instrument. The colour table is shared by all objects and read again
 * whenever one is constructed.
 */
#include "lmr/chart/tables/draw_dragon.h"

#include "lmr/chart/framework/answer_view.h"
#include "lmr/chart/framework/ask_records.h"
#include "lmr/chart/framework/code_ask.h"
#include "lmr/chart/framework/uo_view.h"
#include "lmr/chart/tables/draw_r_answers.h"
#include "lmr/tables/command_ids.h"

#include "common/config/ini_file.h"
#include "common/config/program_utilities.h"
#include "common/messages/registered_messages.h"
#include "platform/base/byte_fields.h"
#include "platform/gdi/cdc.h"
#include "platform/window/message_api.h"
#include "platform/window/wnd.h"

#include <array>
#include <cstring>
#include <optional>

namespace {

constexpr int kDragonAskSize = 28;
// 0x0B07: the code at 20, the instrument's block at 28.
constexpr int kDragonSingleBlock = 28;
constexpr int kDragonBlockSize = 120;
// 0x0A0E: a count at 20, then entries of a code and a block.
constexpr int kDragonListCount = 20;
constexpr int kDragonListEntries = 24;
// An entry is the 8-byte code followed by the 120-byte block.
constexpr int kDragonEntrySize = 128;
// Block offsets of the small, medium, large and special values.
constexpr int kDragonBuyValues = 24;
constexpr int kDragonSellValues = 80;

// The four buy colours come first and the four sell colours after them, each from special to
// small. HandOver splits the table at kClasses and the key names below use the same index, so all
// three orders must change together.
constexpr std::array<COLORREF, 2 * CDrawDragon::kClasses> kDefaultDragonColours = {
    RGB(255, 84, 84),  RGB(191, 63, 63),  RGB(127, 42, 42),  RGB(63, 21, 21),
    RGB(84, 255, 255), RGB(63, 191, 191), RGB(42, 127, 127), RGB(21, 63, 63),
};
// As last read from the advanced settings file.
std::array<COLORREF, 2 * CDrawDragon::kClasses> dragonColours = kDefaultDragonColours;
const char* const kDragonColourKeys[2 * CDrawDragon::kClasses] = {"特-买", "大-买", "中-买", "小-买",
                                                                  "特-卖", "大-卖", "中-卖", "小-卖"};

} // namespace

void CDrawDragon::ReadClassColours() {
    const CString file = GetAdvanceFileCfgPath();
    for (int i = 0; i < 2 * kClasses; ++i) {
        const CString value = ReadIniText("龙虎榜颜色", kDragonColourKeys[i], "", file);
        // A colour no longer in the file goes back to its default, not to the one read before.
        dragonColours[static_cast<size_t>(i)] =
            ParseColourText(value, kDefaultDragonColours[static_cast<size_t>(i)]);
    }
}

CDrawDragon::CDrawDragon(const RECT& rect) : CUODrawObj(rect) {
    ReadClassColours();
}

BYTE* CDrawDragon::MakeAsk(StockUserInfo**, BYTE serial, int* outLength, int, std::vector<StockUserInfo*>*,
                           AskPacketList* packets, std::vector<int>* lengths) {
    BYTE* single = NewCodeAsk(kDragonAskSize, kSingleAnswer, serial, this, instrument.code, 1);
    // Both requests have the same size, so this length is right for whichever one is returned.
    if (outLength != nullptr)
        *outLength = kDragonAskSize;
    if (packets == nullptr || lengths == nullptr)
        return single;
    // The list takes its own copy of the bytes, so the buffer can be freed right after. The list
    // request is then returned as a separate buffer, with the same serial.
    packets->emplace_back(single, single + kDragonAskSize);
    lengths->push_back(kDragonAskSize);
    delete[] single;
    return NewCodeAsk(kDragonAskSize, kListAnswer, serial, this, instrument.code, 1);
}

BOOL CDrawDragon::ChangeStock(StockUserInfo* stock) {
    if (stock == nullptr)
        return FALSE;
    // The code has to be replaced before any answer is looked at, since OnAnswer accepts only
    // blocks for this instrument. The result is FALSE in every case.
    instrument.CopyFrom(stock);
    std::memset(buyValues, 0, sizeof buyValues);
    std::memset(sellValues, 0, sizeof sellValues);
    HandOver(0);
    return FALSE;
}

void CDrawDragon::OnAnswer(const AnswerView& received, CUOView*) {
    BoundedBytes block;
    if (received.Type() == kSingleAnswer) {
        const std::optional<CodeInfo> code = received.Read<CodeInfo>(20);
        // A short packet or one for another instrument leaves the values and the window as they
        // were.
        if (!received.Holds(kDragonSingleBlock, 1, kDragonBlockSize) || !code ||
            !IsSameCode(&*code, &instrument.code))
            return;
        block = received.Part(kDragonSingleBlock, kDragonBlockSize);
    } else if (received.Type() == kListAnswer) {
        const std::optional<LONG> count = received.Read<LONG>(kDragonListCount);
        // The count comes from the packet, so it is checked against the bytes actually received
        // before any entry is read.
        if (!count || !received.Holds(kDragonListEntries, *count, kDragonEntrySize))
            return;
        // Stops at the first entry with the instrument's code, as block then has data. Entry 2,
        // for example, starts at 24 + 2 * 128 = 280. With no match block stays empty and nothing
        // is handed over.
        for (LONG i = 0; i < *count && block.Data() == nullptr; ++i) {
            const BoundedBytes entry = received.Part(
                kDragonListEntries + static_cast<size_t>(kDragonEntrySize) * i, kDragonEntrySize);
            if (entry.Field<CodeInfo>(0) == instrument.code)
                block = entry.Part(sizeof(CodeInfo), kDragonEntrySize - sizeof(CodeInfo));
        }
    }
    if (block.Data() == nullptr)
        return;
    TakeBlock(block);
    HandOver(received.Type());
}

// The block lists small to special; the window takes special to small.
void CDrawDragon::TakeBlock(const BoundedBytes& block) {
    for (int i = 0; i < kClasses; ++i) {
        // Reverses the order: i = 0 reads the special value at 24 + 12 = 36 and i = 3 the small
        // one at 24. For selling the same indexes read 92 and 80.
        buyValues[i] = block.Field<float>(kDragonBuyValues + 4 * (kClasses - 1 - i));
        sellValues[i] = block.Field<float>(kDragonSellValues + 4 * (kClasses - 1 - i));
    }
}

void CDrawDragon::HandOver(WPARAM answerType) {
    CWnd* window = m_view != nullptr ? m_view->GetChildWindow(kBottomStatisticsCommand, nullptr) : nullptr;
    if (window == nullptr || window->GetSafeHwnd() == nullptr)
        return;
    // The record lives on the stack and points into this object and the colour table. That works
    // because SendMessage returns only when the window is done; a posted message would leave it
    // with dangling pointers.
    Statistics record{};
    record.classCount = kClasses;
    record.buyValues = buyValues;
    record.sellValues = sellValues;
    record.buyColours = dragonColours.data();
    record.sellColours = dragonColours.data() + kClasses;
    ::SendMessage(window->GetSafeHwnd(), messages::CommDataMessage(), answerType,
                  reinterpret_cast<LPARAM>(&record));
}

// The window follows the rectangle whenever its width or its height differs, so a one-way resize
// never leaves it over a neighbour; the page's drawing then leaves the window's area alone.
void CDrawDragon::Draw(CDC* dc, CUOView* view) {
    CWnd* window = view != nullptr ? view->GetChildWindow(kBottomStatisticsCommand, nullptr) : nullptr;
    if (dc == nullptr || window == nullptr || window->GetSafeHwnd() == nullptr)
        return;
    RECT device = m_rect;
    // The window is placed in device units while m_rect is logical, so a copy is converted and
    // m_rect stays as it is for the clipping below.
    view->LogicalToDeviceRect(&device);
    RECT client{};
    window->GetClientRect(&client);
    if (client.right - client.left != device.right - device.left ||
        client.bottom - client.top != device.bottom - device.top)
        window->MoveWindow(&device, TRUE);
    dc->ExcludeClipRect(&m_rect);
}
