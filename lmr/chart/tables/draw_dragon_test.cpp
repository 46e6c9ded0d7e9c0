/*
 * Drives the dragon drawing object through its requests, answers, placement and colours, and
 * checks what reaches a child window. That window copies the values out of each hand-over message
 * into a vector, and the view returns the window for one command id. Dragon() joins the object to
 * the view and then gives it an instrument, which already causes one hand-over of type 0, so the
 * tests count from 1. Packets come from Block and ListAnswer and go in through Deliver.
 */
#include "lmr/chart/tables/draw_dragon.h"

#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/right/right_panel_test_support.h"
#include "lmr/tables/command_ids.h"

#include "common/config/ini_file.h"
#include "common/config/program_utilities.h"
#include "common/messages/registered_messages.h"
#include "common/stock/stock_test_util.h"
#include "platform/window/wnd.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <vector>

namespace {

using namespace right_panel_testing;

// The statistics window: it records what each hand-over carried while the call lasted.
class StatisticsWindow : public CWnd {
public:
    struct Handed {
        WPARAM type;
        int count;
        std::array<float, 4> buy;
        std::array<float, 4> sell;
        // The buy colours sit at 0 to 3 and the sell colours at 4 to 7, so index 7 is the last
        // sell colour.
        std::array<COLORREF, 8> colours;
    };
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // The window is a real one: its creation and sizing messages must still reach CWnd.
        if (message != messages::CommDataMessage())
            return CWnd::WindowProc(message, wParam, lParam);
        const auto* record = reinterpret_cast<const CDrawDragon::Statistics*>(lParam);
        Handed h{wParam, record->classCount, {}, {}, {}};
        std::memcpy(h.buy.data(), record->buyValues, sizeof h.buy);
        std::memcpy(h.sell.data(), record->sellValues, sizeof h.sell);
        std::memcpy(h.colours.data(), record->buyColours, 4 * sizeof(COLORREF));
        std::memcpy(h.colours.data() + 4, record->sellColours, 4 * sizeof(COLORREF));
        handed.push_back(h);
        return 0;
    }
    std::vector<Handed> handed;
};

class StatisticsView : public PanelView {
public:
    CWnd* GetChildWindow(int id, void*) override { return id == kBottomStatisticsCommand ? window : nullptr; }
    CWnd* window = nullptr;
};

// A statistics block: small, medium, large, special buy values at 24, the sell values at 80.
std::vector<BYTE> Block(float base) {
    // Bytes outside the two value groups stay zero. Block(300) holds 300 to 303 as buy values and
    // 310 to 313 as sell values, so a wrong offset or a swapped side shows up in the numbers.
    std::vector<BYTE> block(120, 0);
    for (int i = 0; i < 4; ++i) {
        const float buy = base + static_cast<float>(i);
        const float sell = base + 10 + static_cast<float>(i);
        std::memcpy(block.data() + 24 + 4 * i, &buy, 4);
        std::memcpy(block.data() + 80 + 4 * i, &sell, 4);
    }
    return block;
}

// Lays out a four-byte count and then entries of 128 bytes, an 8-byte code and its 120-byte block.
// The count is passed apart from the entries so that a test can claim more entries than the body
// holds, or a negative number. The packet's head carries the first entry's code.
std::vector<BYTE> ListAnswer(const std::vector<std::pair<CodeInfo, float>>& entries, LONG count) {
    std::vector<BYTE> body(4);
    std::memcpy(body.data(), &count, 4);
    for (const auto& [code, base] : entries) {
        std::vector<BYTE> entry(8);
        std::memcpy(entry.data(), &code, 8);
        const std::vector<BYTE> block = Block(base);
        entry.insert(entry.end(), block.begin(), block.end());
        body.insert(body.end(), entry.begin(), entry.end());
    }
    return Answer(0x0A0E, entries.empty() ? CodeInfo{} : entries.front().first, 0, body);
}

class DragonTest : public pane_testing::PaneTest {
protected:
    void SetUp() override {
        PaneTest::SetUp();
        PrepareChartSettings();
        panelView.SetMainFrame(&frame);
        ASSERT_TRUE(window.CreateEx(0, nullptr, "statistics", WS_POPUP, 0, 0, 100, 50, nullptr, nullptr));
        panelView.window = &window;
        stock = Stock(0x1101, "600000");
        other = Stock(0x1101, "600004");
        ASSERT_NE(nullptr, stock);
        ASSERT_NE(nullptr, other);
    }
    void TearDown() override {
        window.DestroyWindow();
        PaneTest::TearDown();
    }
    // The view is set before the instrument, because the change of instrument already hands a
    // record to the window the view returns.
    std::unique_ptr<CDrawDragon> Dragon() {
        auto dragon = std::make_unique<CDrawDragon>(RECT{});
        dragon->SetView(&panelView);
        dragon->ChangeStock(stock);
        return dragon;
    }
    StatisticsWindow window;
    StatisticsView panelView;
    StockUserInfo* stock = nullptr;
    StockUserInfo* other = nullptr;
};

TEST_F(DragonTest, TheTwoRequestsAreBuiltByteForByte) {
    auto dragon = Dragon();
    AskPacketList packets;
    std::vector<int> lengths;
    int length = 0;
    // Given the two lists, the call returns the 0x0A0E request and adds the 0x0B07 request to
    // packets. Without them it returns the 0x0B07 request itself, as the last check shows.
    std::unique_ptr<BYTE[]> list(dragon->MakeAsk(nullptr, 5, &length, 0, nullptr, &packets, &lengths));
    // Both requests differ only in the type at 0; the requester's id at 4 ties them to this
    // object, and the instrument's code stands at 8 and again at 20.
    const auto expected = [&](WORD type) {
        std::vector<BYTE> bytes(28, 0);
        std::memcpy(bytes.data(), &type, 2);
        bytes[2] = 5;
        const DWORD key = AskRequesterId(dragon.get());
        std::memcpy(bytes.data() + 4, &key, 4);
        std::memcpy(bytes.data() + 8, &stock->code, 8);
        bytes[16] = 1;
        std::memcpy(bytes.data() + 20, &stock->code, 8);
        return bytes;
    };
    ASSERT_EQ(28, length);
    EXPECT_EQ(expected(0x0A0E), std::vector<BYTE>(list.get(), list.get() + 28));
    ASSERT_EQ(1u, packets.size());
    EXPECT_EQ(expected(0x0B07), packets[0]);
    EXPECT_EQ(std::vector<int>{28}, lengths);
    std::unique_ptr<BYTE[]> alone(dragon->MakeAsk(nullptr, 5, &length, 0, nullptr, nullptr, nullptr));
    EXPECT_EQ(expected(0x0B07), std::vector<BYTE>(alone.get(), alone.get() + 28)) << "without the lists";
}

TEST_F(DragonTest, TheInstrumentsEntryIsHandedToTheWindowWithTheColours) {
    auto dragon = Dragon();
    ASSERT_EQ(1u, window.handed.size());
    EXPECT_EQ(0u, window.handed[0].type) << "a new instrument empties the window";
    EXPECT_EQ(4, window.handed[0].count);
    EXPECT_EQ((std::array<float, 4>{0, 0, 0, 0}), window.handed[0].buy);

    const CodeInfo third = MakeCode(0x1101, "600036");
    // The instrument comes third, and the head names another code, so the values 300 to 303 can
    // only come from a search of the entries by code.
    Deliver(*dragon, ListAnswer({{other->code, 100}, {third, 200}, {stock->code, 300}}, 3), &panelView);
    ASSERT_EQ(2u, window.handed.size());
    const StatisticsWindow::Handed& h = window.handed.back();
    EXPECT_EQ(0x0A0Eu, h.type);
    EXPECT_EQ(4, h.count);
    // The block runs from small to special and the record from special to small, so the order is
    // reversed on the way.
    EXPECT_EQ((std::array<float, 4>{303, 302, 301, 300}), h.buy) << "special to small";
    EXPECT_EQ((std::array<float, 4>{313, 312, 311, 310}), h.sell);
    EXPECT_EQ(RGB(255, 84, 84), h.colours[0]);
    EXPECT_EQ(RGB(21, 63, 63), h.colours[7]);

    // A single answer: the code at 20 and the block at 28.
    std::vector<BYTE> body(8);
    std::memcpy(body.data(), &stock->code, 8);
    const std::vector<BYTE> block = Block(50);
    body.insert(body.end(), block.begin(), block.end());
    Deliver(*dragon, Answer(0x0B07, stock->code, 1, body), &panelView);
    ASSERT_EQ(3u, window.handed.size());
    EXPECT_EQ(0x0B07u, window.handed.back().type);
    EXPECT_EQ((std::array<float, 4>{53, 52, 51, 50}), window.handed.back().buy);
}

TEST_F(DragonTest, ShortOtherOrOverrunningAnswersChangeNothing) {
    auto dragon = Dragon();
    std::vector<BYTE> body(8);
    std::memcpy(body.data(), &stock->code, 8);
    const std::vector<BYTE> block = Block(50);
    body.insert(body.end(), block.begin(), block.end());
    // The body is complete here; pop_back then leaves the block one byte short.
    std::vector<BYTE> single = Answer(0x0B07, stock->code, 1, body);
    single.pop_back();
    std::vector<BYTE> otherSingle = Answer(0x0B07, stock->code, 1, body);
    // Only the code at 20 changes. The head still names the instrument, so the body's code must be
    // checked too.
    std::memcpy(otherSingle.data() + 20, &other->code, 8);
    // The remaining cases are a list without the instrument, a count of 2 over one entry, a count
    // of -1, a body too short for its count, and a valid body under another type.
    const std::vector<std::vector<BYTE>> refused = {
        single,
        otherSingle,
        ListAnswer({{other->code, 100}}, 1),
        ListAnswer({{stock->code, 100}}, 2),
        ListAnswer({{stock->code, 100}}, -1),
        Answer(0x0A0E, stock->code, 0, {1, 0}),
        Answer(0x0A01, stock->code, 0, body),
    };
    for (const std::vector<BYTE>& packet : refused)
        Deliver(*dragon, packet, &panelView);
    // The one record is the emptying hand-over from Dragon().
    EXPECT_EQ(1u, window.handed.size());
    EXPECT_EQ(0.0f, dragon->GetBuyValues()[0]);
}

TEST_F(DragonTest, TheWindowFollowsTheRectangleWhenEitherSizeDiffers) {
    auto dragon = Dragon();
    ChartCanvas canvas(300, 300, RGB(0, 0, 0));
    // The window starts at 100 by 50. The first step changes only the height, to 80, and the
    // second only the width, to 140, so each size must be compared on its own. The third keeps 140
    // by 80 and shifts the rectangle by 10.
    const struct {
        RECT rect;
        CRect client;
    } steps[] = {
        {{10, 10, 110, 90}, CRect(0, 0, 100, 80)},
        {{10, 10, 150, 90}, CRect(0, 0, 140, 80)},
        {{20, 20, 160, 100}, CRect(0, 0, 140, 80)},
    };
    for (const auto& s : steps) {
        dragon->SetRect(s.rect, &panelView);
        dragon->Draw(&canvas.dc, &panelView);
        RECT client{};
        window.GetClientRect(&client);
        EXPECT_EQ(s.client, CRect(client));
    }
    RECT placed{};
    window.GetWindowRect(&placed);
    EXPECT_EQ(10, placed.left) << "the same size is not moved";
}

TEST_F(DragonTest, ClassColoursComeFromTheAdvancedSettingsFile) {
    // The missing third part counts as 0, which gives RGB(255, 0, 0).
    WriteIniString("龙虎榜颜色", "特-买", "255,0", GetAdvanceFileCfgPath());
    WriteIniString("龙虎榜颜色", "大-买", "", GetAdvanceFileCfgPath());
    // The x becomes 0, 300 keeps its low 8 bits as 300 - 256 = 44, and 7 stays.
    WriteIniString("龙虎榜颜色", "小-卖", "x,300,7", GetAdvanceFileCfgPath());
    auto dragon = Dragon();
    ASSERT_FALSE(window.handed.empty());
    // This reference holds only until the next hand-over, since push_back may move the elements;
    // the later check calls back() afresh.
    const std::array<COLORREF, 8>& handed = window.handed.back().colours;
    EXPECT_EQ(RGB(255, 0, 0), handed[0]);
    EXPECT_EQ(RGB(191, 63, 63), handed[1]) << "an empty value keeps the default";
    EXPECT_EQ(RGB(0, 44, 7), handed[7]) << "low 8 bits; not a number counts as 0";

    WriteIniString("龙虎榜颜色", "特-买", "", GetAdvanceFileCfgPath());
    auto later = Dragon();
    EXPECT_EQ(RGB(255, 84, 84), window.handed.back().colours[0])
        << "a colour taken out of the file is the default again";
}

} // namespace
