/*
 * Checks the tree quote display from its packets to its pixels, first the two packet readers
 * alone, then the plain display and the one showing all groups as roots. The fixture writes group
 * and block files, builds a display whose tree comes from a factory as a FakeQuoteTree, and feeds
 * it hand-made answers. Tests then call the mouse, key and command handlers and compare the tree,
 * the records, the files and the window's pixels. Files must be written before the display is
 * built, and flashes or delayed requests need the fake clock advanced and the message loop run.
 */
#include "lmr/grid/block_file_test_support.h"
#include "lmr/grid/colour_pixels_test_support.h"
#include "lmr/grid/grid_table_tree_display.h"
#include "lmr/grid/grid_table_tree_display_ex.h"

#include "common/config/block_file.h"
#include "common/config/comm_notify_test_support.h"
#include "common/config/config_test_support.h"
#include "common/config/ini_file.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/code_info_test_support.h"
#include "common/stock/demo_markets.h"
#include "common/stock/stock_lookup.h"
#include "lmr/chart/kline/cut_kline/cut_kline.h"
#include "lmr/chart/trend/cut_trend/cut_trend.h"
#include "lmr/grid/tree_display_files.h"
#include "lmr/grid/tree_quote_answer.h"
#include "lmr/grid/uo_grid/uo_grid_ctrl.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/views_test_support.h"
#include "platform/gdi/text_api.h"
#include "platform/testing/fake_clock.h"
#include "platform/testing/modal_answer.h"
#include "platform/testing/test_environment.h"
#include "platform/window/menu.h"
#include "platform/window/paint_api.h"
#include "platform/window/paint_dc.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using platform::testing::AdvanceClock;
using platform::testing::RunUntilIdle;
using stock_testing::Code;

// The quote tree as the tests drive it: a plain tree whose multi-selection the test sets.
class FakeQuoteTree : public CTreeQuoteControl {
public:
    void AttachScrollBars() override {}
    int GetSelectedCount() override { return static_cast<int>(selected.size()); }
    HTREEITEM GetSelectedAt(int index) override { return selected[static_cast<size_t>(index)]; }
    // The list is cleared afterwards because its handles name items that no longer exist.
    void DeleteSelectedItems() override {
        for (HTREEITEM item : selected)
            DeleteItem(item);
        selected.clear();
    }
    // Replaces the selection rather than adding to it, and stops early when the group has fewer
    // children than asked for.
    void SelectFirstChildren(HTREEITEM group, int count) override {
        selected.clear();
        for (HTREEITEM child = GetChildItem(group); child != nullptr && count-- > 0;
             child = GetNextSiblingItem(child))
            selected.push_back(child);
    }
    // Separate from the tree's own selected item: SelectItem does not change this list, and
    // filling it does not move the tree's selection. Commands on several instruments are tested
    // through it.
    std::vector<HTREEITEM> selected;
};

// A 0x0A01 answer of entries (code, body size, latest price).
struct AnswerEntry {
    CodeInfo code;
    // Counts the bytes after the 32-byte entry head. It must be at least 16, as QuoteAnswer writes
    // the price into body bytes 12 to 15.
    int bodySize;
    LONG latest;
};
std::vector<BYTE> QuoteAnswer(const std::vector<AnswerEntry>& entries) {
    // The head takes 20 bytes, with the type 0x0A01 low byte first and the entry count at offset
    // 16. Each entry adds 32 bytes, starting with its code, and then its body. One stock with a
    // body of 112 therefore makes 20 + 32 + 112 = 164 bytes.
    std::vector<BYTE> packet(20, 0);
    packet[0] = 0x01;
    packet[1] = 0x0A;
    const int32_t count = static_cast<int32_t>(entries.size());
    std::memcpy(packet.data() + 16, &count, 4);
    for (const AnswerEntry& entry : entries) {
        std::vector<BYTE> bytes(static_cast<size_t>(32 + entry.bodySize), 0);
        std::memcpy(bytes.data(), &entry.code, sizeof(CodeInfo));
        std::memcpy(bytes.data() + 32 + 12, &entry.latest, 4);
        packet.insert(packet.end(), bytes.begin(), bytes.end());
    }
    return packet;
}

// Two readings of a packet compete: entries sized by the class of their code, or equal shares of
// the packet. The expected sizes are 112 for a stock and 80 for an index, even where the share is
// larger. In the case of three bodies of 120, the entries lie 152 bytes apart, and the prices 1, 2
// and 3 come out right only if the walk steps by that share.
TEST(TreeQuoteAnswer, EntriesAreWalkedByClassSizesUnlessTheyShareThePacketEvenly) {
    const CodeInfo stock = Code(0x1101, "600000");
    const CodeInfo index = Code(0x1100, "1A0001");
    const struct {
        const char* name;
        std::vector<AnswerEntry> entries;
        std::vector<int> visitedSizes;
    } cases[] = {
        // A stock and an index fill 2 × 96 bytes exactly by their classes: not an even split.
        {"stock and index", {{stock, 112, 1}, {index, 80, 2}}, {112, 80}},
        {"one stock", {{stock, 112, 1}}, {112}},
        // Three bodies of 120 bytes: each is read by its class size.
        {"even and larger", {{stock, 120, 1}, {stock, 120, 2}, {stock, 120, 3}}, {112, 112, 112}},
        // An even share smaller than a class refuses the whole packet.
        {"even and smaller", {{stock, 90, 1}, {stock, 90, 2}}, {}},
        // A count beyond the packet: the entries that fit.
        {"cut short", {{stock, 112, 1}, {stock, 51, 2}}, {112}},
    };
    // The cut-short case holds 144 + 83 = 227 bytes of entries, which two entries cannot share
    // evenly, so the walk goes by class: the first stock fits and the second lacks bytes.
    for (const auto& c : cases) {
        std::vector<BYTE> packet = QuoteAnswer(c.entries);
        std::vector<int> sizes;
        std::vector<LONG> prices;
        ForEachTreeQuoteEntry(packet.data(), static_cast<int>(packet.size()),
                              [&](const CodeInfo&, const BYTE* body, int size) {
                                  sizes.push_back(size);
                                  LONG price = 0;
                                  std::memcpy(&price, body + 12, 4);
                                  prices.push_back(price);
                              });
        EXPECT_EQ(c.visitedSizes, sizes) << c.name;
        for (size_t i = 0; i < prices.size(); ++i)
            EXPECT_EQ(c.entries[i].latest, prices[i]) << c.name;
    }
    // Counts that no packet holds.
    std::vector<BYTE> packet = QuoteAnswer({{stock, 112, 1}});
    // The packet has room for one stock entry, so a larger count must not lead to a second visit.
    // For zero and negative counts the check leaves open whether that one entry is visited.
    for (int32_t count : {0, -1, 1000000}) {
        std::memcpy(packet.data() + 16, &count, 4);
        int visits = 0;
        ForEachTreeQuoteEntry(packet.data(), static_cast<int>(packet.size()),
                              [&](const CodeInfo&, const BYTE*, int) { ++visits; });
        EXPECT_LE(visits, 1) << count;
    }
}

// The code lies at offset 8 and the body at 44, so byte 68 is the body's byte 24; while it is zero
// the push is refused. It is set before the length of 159 is tried, which leaves the missing byte
// as the sole cause of that refusal.
TEST(TreeQuoteAnswer, APushIsReadOnlyWhenWholeAndNotEmpty) {
    std::vector<BYTE> push(160, 0);
    CodeInfo code{};
    const BYTE* body = nullptr;
    EXPECT_FALSE(ReadTreeQuotePush(push.data(), 160, &code, &body));
    push[68] = 1;
    EXPECT_FALSE(ReadTreeQuotePush(push.data(), 159, &code, &body));
    const CodeInfo sent = Code(0x1101, "600036");
    std::memcpy(push.data() + 8, &sent, sizeof(sent));
    ASSERT_TRUE(ReadTreeQuotePush(push.data(), 160, &code, &body));
    EXPECT_EQ(0, std::memcmp(&sent, &code, sizeof(code)));
    EXPECT_EQ(push.data() + 44, body);
}

// Holds what the tests share: the current display, the trees made for it, the clock and the filled
// services. A test usually writes its groups and blocks, calls MakeDisplay, and then drives the
// display through its public handlers.
class TreeDisplayTest : public views_testing::PageFrameTest {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        views_testing::UseDemoMarketsOnBuiltInSettings();
        // Ownership of the tree goes to the caller of the factory; the vector keeps bare pointers
        // that are valid only as long as that owner keeps the tree.
        services.Fill(TreeQuoteControlFactory, [this](bool) {
            auto tree = std::make_unique<FakeQuoteTree>();
            trees.push_back(tree.get());
            return tree;
        });
        services.Fill(GetTreeDisplayHooks().selfSelectChanged, [this] { ++selfSelectChanges; });
        // Both directions are static and outlive a display, so a sort in one test would otherwise
        // carry over into the next.
        CGridTableTreeDisplay::PriceDescending() = TRUE;
        CGridTableTreeDisplay::ChangeDescending() = TRUE;
    }
    void TearDown() override {
        PageFrameTest::TearDown();
        FreeAllBourseInfo();
    }
    // Each line of the section is a group, with its name as the key. The file is written whole, so
    // a later call replaces the earlier groups.
    void WriteGroups(const std::string& section) {
        platform::testing::WriteTestFile("Setting\\ReportTab.ini", "[自选]\r\n" + section);
    }
    void WriteBlock(const char* name, const std::vector<const char*>& codes) {
        // A failed ASSERT leaves just this helper; the calling test is marked as failed but runs
        // on.
        ASSERT_TRUE(WriteShanghaiBlock(name, codes));
    }
    // May be called again within a test: the fixture's pointer then means the newest display, and
    // Tree and the other helpers follow it.
    CGridTableTreeDisplay* MakeDisplay() {
        display = MakeView<CGridTableTreeDisplay>(CRect(0, 0, 300, 500));
        display->BuildTree("自选");
        // As the page lays out its column after building it.
        display->LayoutView(RECT{0, 0, 0, 0});
        RunUntilIdle();
        return display;
    }
    // The cast holds because the factory filled in SetUp makes nothing but FakeQuoteTree objects.
    FakeQuoteTree* Tree() { return static_cast<FakeQuoteTree*>(display->GetTree()); }
    // The display's pixels of the colour within the rectangle.
    int PixelsIn(const RECT& rect, COLORREF colour) const {
        return CountColourIn(display->m_hWnd, rect, colour);
    }
    // Walks the first root only. In the plain display that is the shown group; with all groups as
    // roots it is just the first of them.
    std::vector<HTREEITEM> Children() {
        std::vector<HTREEITEM> items;
        for (HTREEITEM child = Tree()->GetChildItem(Tree()->GetRootItem()); child != nullptr;
             child = Tree()->GetNextSiblingItem(child))
            items.push_back(child);
        return items;
    }
    std::vector<std::string> TreeCodes() {
        std::vector<std::string> codes;
        for (HTREEITEM child : Children())
            codes.emplace_back(
                reinterpret_cast<stTreeQuotedata*>(Tree()->GetItemData(child))->stock.code.code, 6);
        return codes;
    }
    // Returns the first match. With several groups shown the same code can have more records,
    // which a test must then collect itself.
    stTreeQuotedata* RecordOfCode(const char* code) {
        for (stTreeQuotedata* record : display->GetQuoteRecords())
            if (std::memcmp(record->stock.code.code, code, 6) == 0)
                return record;
        return nullptr;
    }
    // The notify record and the packet live only until this call returns, so the display has to
    // take what it needs inside OnAcceptData.
    void Deliver(const std::vector<BYTE>& packet) {
        CommNotifyRecord event = WholePacketRecord(packet);
        event.dwHandle = 5;
        display->OnAcceptData(0, &event);
    }
    // Every user block and "自选商品" with four demo stocks.
    void FourStockGroup() {
        WriteGroups("自选商品=82;300;6000;自选\r\n");
        WriteBlock("自选商品", {"600000", "600004", "500001", "600036"});
    }
    // The four instruments shown with prices 30, 10, 40 and 20.
    void ShowFourPricedStocks() {
        // Packet prices are in hundredths, so 3000 stands for 30. The block's order differs from
        // both the rising and the falling price order, so a sort that did nothing cannot pass for
        // a correct one.
        FourStockGroup();
        MakeDisplay();
        Deliver(QuoteAnswer({{Code(0x1101, "600000"), 112, 3000},
                             {Code(0x1101, "600004"), 112, 1000},
                             {Code(0x1101, "500001"), 112, 4000},
                             {Code(0x1101, "600036"), 112, 2000}}));
    }

    platform::testing::FakeClock clock;
    std::vector<FakeQuoteTree*> trees;
    CGridTableTreeDisplay* display = nullptr;
    int selfSelectChanges = 0;
    StandInApp app;
    ServiceSet services;
};

// The section starts without 我的 and ends with exactly 自选商品 and 我的: the missing block is added, the
// floating board is left out, and 热门商品, which the block file does not list, is gone. The second
// call finds nothing missing, returns false and sends no further notice.
TEST_F(TreeDisplayTest, ConstructionAddsEveryUserBlockButTheFloatingBoardOnlyWhenOneIsMissing) {
    platform::testing::WriteTestFile("Block\\UsrDefblock.def",
                                     "[自定义板块]\r\n自选商品=1\r\n悬浮看盘板块=1\r\n我的=1\r\n");
    WriteGroups("自选商品=82;300;6000;自选\r\n热门商品=82;300;6000;自选\r\n");
    EXPECT_TRUE(EnsureSelfSelectTabEntries());
    CStringArray keys;
    ReadIniKeyNames("自选", keys, ReportTabFile());
    ASSERT_EQ(2, keys.GetSize());
    EXPECT_EQ(CString("自选商品"), keys[0]);
    EXPECT_EQ(CString("我的"), keys[1]);
    EXPECT_EQ(CString(kSelfSelectEntry), ReadIniText("自选", "我的", "", ReportTabFile()));
    EXPECT_EQ(1, selfSelectChanges);
    EXPECT_FALSE(EnsureSelfSelectTabEntries());
    EXPECT_EQ(1, selfSelectChanges);
}

// The key 设置 gets no label, and 热门商品 moves from third key to first label. With nothing remembered,
// that first label becomes the shown one with state 2, and its name is stored as key 1.
TEST_F(TreeDisplayTest, LabelsListTheGroupsWithTheHotGroupFirstAndTheShownGroupsInstruments) {
    WriteGroups("自选商品=x\r\n设置=x\r\n热门商品=x\r\nA=x\r\n");
    WriteBlock("自选商品", {"600000", "600004"});
    WriteBlock("热门商品", {"600036"});
    MakeDisplay();
    std::vector<CString> names;
    for (const stTreeParentName* label : display->GetGroupLabels())
        names.push_back(label->name);
    EXPECT_EQ((std::vector<CString>{"热门商品", "自选商品", "A"}), names);
    // Nothing remembered: the first label is shown and written back.
    EXPECT_EQ(2, display->GetGroupLabels()[0]->state);
    EXPECT_EQ(CString("热门商品"), ReadIniText("综合选中", "1", "", MultiSettingsFile()));
    EXPECT_EQ((std::vector<std::string>{"600036"}), TreeCodes());
    EXPECT_EQ(CString("热门商品"), Tree()->GetItemText(Tree()->GetRootItem()));

    // A click on another label shows that group and remembers it.
    const RECT label = display->GetGroupLabels()[1]->rect;
    display->OnTreeClick(0, label.left + 2, label.top + 2);
    EXPECT_EQ(CString("自选商品"), ReadIniText("综合选中", "1", "", MultiSettingsFile()));
    EXPECT_EQ((std::vector<std::string>{"600000", "600004"}), TreeCodes());
}

// The serial 7 handed to MakeAsk must come back in all four heads. A request is the 20-byte head
// followed by one CodeInfo, and stocks and packets run in step, so entry i of one describes entry
// i of the other.
TEST_F(TreeDisplayTest, RequestsAskEveryInstrumentWithOneTwentyEightByteQuoteRequest) {
    FourStockGroup();
    MakeDisplay();
    AskPacketList packets;
    std::vector<int> lengths;
    std::vector<StockUserInfo*> stocks;
    display->MakeAsk(nullptr, 7, nullptr, 0, &stocks, &packets, &lengths);
    ASSERT_EQ(4u, packets.size());
    EXPECT_EQ(4u, stocks.size());
    for (size_t i = 0; i < packets.size(); ++i) {
        ASSERT_EQ(28u, packets[i].size());
        AskDataHead head{};
        std::memcpy(&head, packets[i].data(), sizeof(head));
        EXPECT_EQ(0x0E06, head.type);
        EXPECT_EQ(7, head.serial);
        EXPECT_EQ(1, head.count);
        EXPECT_EQ(0, std::memcmp(&stocks[i]->code, packets[i].data() + 20, sizeof(CodeInfo)));
    }
}

// The first price of 1000 is a rise and sets flash 2; the drop to 900 sets 1. Either returns to 0
// once the clock has gone on by 1000 ms and the loop has run. Sending 900 again must leave the
// flash at 0, as must the push, although it changes the price to 1234.
TEST_F(TreeDisplayTest, AnswersUpdateTheRecordsAndFlashAMovedPriceForOneSecond) {
    FourStockGroup();
    MakeDisplay();
    Deliver(QuoteAnswer({{Code(0x1101, "600000"), 112, 1000}, {Code(0x1101, "600004"), 112, 2000}}));
    stTreeQuotedata* first = RecordOfCode("600000");
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(1000, first->LatestPrice());
    EXPECT_EQ(2, first->flash);
    AdvanceClock(clock, 1000);
    RunUntilIdle();
    EXPECT_EQ(0, first->flash);

    Deliver(QuoteAnswer({{Code(0x1101, "600000"), 112, 900}}));
    EXPECT_EQ(1, first->flash);
    AdvanceClock(clock, 1000);
    RunUntilIdle();
    EXPECT_EQ(0, first->flash);
    // An unchanged price does not flash.
    Deliver(QuoteAnswer({{Code(0x1101, "600000"), 112, 900}}));
    EXPECT_EQ(0, first->flash);

    // A push replaces the quote without a flash.
    std::vector<BYTE> push(160, 0);
    // Low byte first, this is type 0x0E06, the same type the requests carry. The code at 8, the
    // body at 44 and the nonzero byte 68 follow the layout ReadTreeQuotePush accepts.
    push[0] = 0x06;
    push[1] = 0x0E;
    const CodeInfo code = Code(0x1101, "600000");
    std::memcpy(push.data() + 8, &code, sizeof(code));
    const LONG latest = 1234;
    std::memcpy(push.data() + 44 + 12, &latest, 4);
    push[68] = 1;
    Deliver(push);
    EXPECT_EQ(1234, first->LatestPrice());
    EXPECT_EQ(0, first->flash);
}

// After the block dialog added instruments it sends the page the tree's section: the tree shows the
// block as it now is, on the tree page itself or on the page whose watch column it is, and the mini
// window follows.
TEST_F(TreeDisplayTest, ThePageMessageAfterABlockChangeRebuildsTheTreeWhereverItStands) {
    int miniRefreshes = 0;
    services.Fill(GetGridFrameHooks().refreshMiniQuoteWindow, [&] { ++miniRefreshes; });
    FourStockGroup();
    MakeDisplay();
    auto* comprehensive = MakeView<CViewCutPage>(CRect(0, 0, 300, 500));
    // Makes the display the watch column of a second page, so the message can reach the same tree
    // by way of that page.
    comprehensive->m_pWatchView = display;
    struct Case {
        const char* sender;
        CViewCutPage* page;
        std::vector<const char*> block;
    };
    // The two rounds write different blocks, so the second cannot pass on the tree left by the
    // first. The mini window's counter is compared with its value just before the message, which
    // proves exactly one refresh per message.
    for (const Case& c : {Case{"the tree page", display, {"600000", "600036"}},
                          Case{"its comprehensive page", comprehensive, {"600004", "600000", "500001"}}}) {
        SCOPED_TRACE(c.sender);
        WriteBlock("自选商品", c.block);
        const int before = miniRefreshes;
        c.page->SendMessage(CViewCutPage::kRefreshWatchTreeMessage, 0, reinterpret_cast<LPARAM>("自选"));
        EXPECT_EQ(std::vector<std::string>(c.block.begin(), c.block.end()), TreeCodes());
        EXPECT_EQ(miniRefreshes, before + 1);
    }
    // Unlinks the display, so the page does not keep a pointer to it into the teardown.
    comprehensive->m_pWatchView = nullptr;
}

// Items 1 and 3 are 600004 and 600036. After the command the tree, the records, the stock list and
// the block file must agree on the remaining two, since a record or stock left behind would still
// be asked for or updated.
TEST_F(TreeDisplayTest, DeletingSelectedInstrumentsRewritesTheBlockInTreeOrder) {
    FourStockGroup();
    MakeDisplay();
    const std::vector<HTREEITEM> items = Children();
    Tree()->selected = {items[1], items[3]};
    display->OnTreeCommand(kTreeDeleteContractCommand);
    EXPECT_EQ((std::vector<std::string>{"600000", "500001"}), TreeCodes());
    EXPECT_EQ(2u, display->GetQuoteRecords().size());
    ASSERT_NE(nullptr, display->GetStockList());
    EXPECT_EQ(2u, display->GetStockList()->size());
    EXPECT_EQ((std::vector<std::string>{"600000", "500001"}), BlockFileCodes("自选商品"));
}

// Items 2 and 4, 500001 and 500003, go to the front in that same order, and the other three close
// up behind them. The block file must match the tree, and the two moved instruments are selected
// again afterwards.
TEST_F(TreeDisplayTest, MovingToTheFrontKeepsTheSelectedInstrumentsInTheirOrder) {
    WriteGroups("自选商品=x\r\n");
    WriteBlock("自选商品", {"600000", "600004", "500001", "500002", "500003"});
    MakeDisplay();
    const std::vector<HTREEITEM> items = Children();
    Tree()->selected = {items[2], items[4]};
    display->OnTreeCommand(kTreeMoveToFrontCommand);
    const std::vector<std::string> order{"500001", "500003", "600000", "600004", "500002"};
    EXPECT_EQ(order, TreeCodes());
    EXPECT_EQ(order, BlockFileCodes("自选商品"));
    EXPECT_EQ(2, Tree()->GetSelectedCount());
}

// The command goes in as WM_COMMAND, so the page flips the direction before the tree sorts.
// Starting from FALSE, the first choice sorts from 40 down to 10 and the second from 10 up to 40.
TEST_F(TreeDisplayTest, APriceSortChosenThroughThePageFlipsItsDirectionEachTime) {
    ShowFourPricedStocks();
    CGridTableTreeDisplay::PriceDescending() = FALSE;
    display->SendMessage(WM_COMMAND, kTreePriceSortCommand, 0);
    EXPECT_EQ((std::vector<std::string>{"500001", "600000", "600036", "600004"}), TreeCodes());
    display->SendMessage(WM_COMMAND, kTreePriceSortCommand, 0);
    EXPECT_EQ((std::vector<std::string>{"600004", "600036", "600000", "500001"}), TreeCodes());
    CGridTableTreeDisplay::PriceDescending() = TRUE;
}

TEST_F(TreeDisplayTest, WhileSortedOnlyTheSortCommandsRunAndPriceSortsFollowTheDirection) {
    ShowFourPricedStocks();
    // The page flips the direction before routing each choice: descending first, then ascending.
    CGridTableTreeDisplay::PriceDescending() = FALSE;
    // Called directly, the command does not flip the direction; it only reads it. FALSE gives the
    // prices 10, 20, 30, 40 and TRUE gives 40, 30, 20, 10.
    display->OnTreeCommand(kTreePriceSortCommand);
    EXPECT_EQ((std::vector<std::string>{"600004", "600036", "600000", "500001"}), TreeCodes());
    CGridTableTreeDisplay::PriceDescending() = TRUE;
    display->OnTreeCommand(kTreePriceSortCommand);
    EXPECT_EQ((std::vector<std::string>{"500001", "600000", "600036", "600004"}), TreeCodes());

    platform::testing::ModalAnswers answers;
    Tree()->selected = {Children()[0]};
    // Deleting rewrites the block in tree order, so on a sorted tree it would store the sorted
    // order as the block's own. The command is therefore refused with a message, and all four
    // instruments stay.
    display->OnTreeCommand(kTreeDeleteContractCommand);
    ASSERT_EQ(1u, answers.Requests().size());
    EXPECT_EQ(std::string("只有默认排序状态下能执行该操作!"), answers.Requests()[0].text);
    EXPECT_EQ(4u, Children().size());

    // The default sort brings back the order of the block file and mode 0, but leaves the price
    // direction as it was.
    display->OnTreeCommand(kTreeDefaultSortCommand);
    EXPECT_EQ(0, display->GetSortMode());
    EXPECT_EQ((std::vector<std::string>{"600000", "600004", "500001", "600036"}), TreeCodes());
    EXPECT_TRUE(CGridTableTreeDisplay::PriceDescending());
}

// Up on the first and Down on the last instrument find no sibling, so the selection must not wrap
// round. The step in between also has to change the current instrument: 白云机场 is the name of
// 600004, the second in the block.
TEST_F(TreeDisplayTest, UpAndDownWalkTheInstrumentsAndStopAtTheEnds) {
    FourStockGroup();
    MakeDisplay();
    const std::vector<HTREEITEM> items = Children();
    Tree()->SelectItem(items[0]);
    display->OnTreeKey(VK_UP, 1, 0);
    EXPECT_EQ(items[0], Tree()->GetSelectedItem());
    display->OnTreeKey(VK_DOWN, 1, 0);
    EXPECT_EQ(items[1], Tree()->GetSelectedItem());
    EXPECT_EQ(CString("白云机场"), display->GetCurrentStock(0)->GetName());
    Tree()->SelectItem(items[3]);
    display->OnTreeKey(VK_DOWN, 1, 0);
    EXPECT_EQ(items[3], Tree()->GetSelectedItem());
}

TEST_F(TreeDisplayTest, BuildingSelectsTheRememberedInstrumentOrElseTheFirst) {
    FourStockGroup();
    struct Case {
        const char* remembered;
        const char* selected;
    };
    // Key 1 holds the group and key 2 the instrument's name. A name the group does not contain
    // falls back to its first instrument, 600000. The selected item and the current stock are
    // compared separately, as selecting an item alone does not make its instrument current.
    for (const Case& c : {Case{"白云机场", "600004"}, Case{"无此商品", "600000"}}) {
        SCOPED_TRACE(c.remembered);
        platform::testing::WriteTestFile("Setting\\UserSeting\\MultiSeting.ini",
                                         std::string("[综合选中]\r\n1=自选商品\r\n2=") + c.remembered +
                                             "\r\n");
        MakeDisplay();
        const HTREEITEM selected = Tree()->GetSelectedItem();
        ASSERT_NE(nullptr, selected);
        EXPECT_EQ(c.selected,
                  std::string(
                      reinterpret_cast<stTreeQuotedata*>(Tree()->GetItemData(selected))->stock.code.code, 6));
        EXPECT_EQ(0, std::memcmp(c.selected, display->GetCurrentStock(0)->code.code, 6));
    }
}

// These keys reach the default branch of OnTreeKey, which passes a key on only while a driven view
// is set. If that path led back to the tree's own key handler, SendMessage would never return, so
// reaching the next line is part of the check.
TEST_F(TreeDisplayTest, AKeyTheTreeDoesNotTakeGoesOnOnceWhileItDrivesAPage) {
    FourStockGroup();
    auto* main = MakeView<CViewCutPage>(CRect(0, 0, 10, 10));
    MakeDisplay();
    display->m_pDrivenView = main;
    Tree()->SelectItem(Children()[1]);
    for (UINT key : {VK_ESCAPE, VK_RETURN, VK_F5}) {
        SCOPED_TRACE(key);
        display->SendMessage(WM_KEYDOWN, key, 0);
        EXPECT_EQ(Children()[1], Tree()->GetSelectedItem());
    }
    display->m_pDrivenView = nullptr;
}

TEST_F(TreeDisplayTest, BuiltInGroupsCannotBeDeleted) {
    FourStockGroup();
    MakeDisplay();
    const RECT label = display->GetGroupLabels()[0]->rect;
    // The menu is examined inside the hook because PopupMenu destroys it once tracking returns.
    // GetMenuState answers -1 for a command the menu does not hold, so the delete entry must be
    // gone while the add entry is still there.
    const ServiceHandle trackSkinnedPopupMenu =
        GetGridFrameHooks().trackSkinnedPopupMenu.Fill([](CWnd*, CMenu* menu, int, int, UINT, int) {
            EXPECT_EQ(static_cast<UINT>(-1), menu->GetMenuState(kTreeDeleteBlockCommand, MF_BYCOMMAND));
            EXPECT_NE(static_cast<UINT>(-1), menu->GetMenuState(kTreeAddBlockCommand, MF_BYCOMMAND));
            return FALSE;
        });
    display->ShowTreeMenu(0, label.left + 2, label.top + 2);
    EXPECT_EQ(CString("自选商品"), display->GetMenuTarget());
    // Sent without the menu, the command must still be refused: the group keeps both its key in
    // the section and its four instruments.
    display->OnTreeCommand(kTreeDeleteBlockCommand);
    EXPECT_FALSE(ReadIniText("自选", "自选商品", "", ReportTabFile()).IsEmpty());
    EXPECT_EQ(4u, BlockFileCodes("自选商品").size());
}

// The display drives the main page, and that page names the right one as its side view, so one
// choice has to reach both panes. Their tags 11 and 22 must then turn up in order among the
// requests the frame recorded.
TEST_F(TreeDisplayTest, AnInstrumentChosenGoesToTheChartAndRightPanelInOneBatch) {
    FourStockGroup();
    views_testing::Trace trace;
    auto* main = MakeView<CViewCutPage>(CRect(0, 0, 10, 10));
    auto* right = MakeView<CViewCutPage>(CRect(0, 0, 10, 10));
    views_testing::StubPane mainPane(CRect(0, 0, 10, 10), "main", &trace);
    views_testing::StubPane rightPane(CRect(0, 0, 10, 10), "right", &trace);
    mainPane.askTag = 11;
    rightPane.askTag = 22;
    main->AddObject(&mainPane);
    main->SetCurrentCut(&mainPane);
    right->AddObject(&rightPane);
    right->SetCurrentCut(&rightPane);
    main->m_pSideView = right;
    MakeDisplay();
    display->m_pDrivenView = main;
    // Lets the requests caused by building run out before the records are cleared, so what is
    // counted later comes from the arrow key alone.
    AdvanceClock(clock, 1000);
    RunUntilIdle();
    frame->containers.clear();
    frame->trace.clear();

    Tree()->SelectItem(Children()[0]);
    display->OnTreeKey(VK_DOWN, 1, 0);
    AdvanceClock(clock, 1000);
    RunUntilIdle();
    ASSERT_NE(nullptr, mainPane.GetStock());
    EXPECT_EQ(0, std::memcmp("600004", mainPane.GetStock()->code.code, 6));
    EXPECT_EQ((std::vector<DWORD>{11, 22}), views_testing::RequestTags(frame->containers));
    EXPECT_NE(frame->trace.end(), std::find(frame->trace.begin(), frame->trace.end(), "codechanged"));
    EXPECT_EQ(CString("白云机场"), ReadIniText("综合选中", "2", "", MultiSettingsFile()));
    // The panes are locals of this test, so the pages must let go of them before they leave scope.
    main->RemoveAllObjects();
    right->RemoveAllObjects();
    display->m_pDrivenView = nullptr;
}

// A reload mark depends on the pane's type and the page kind together: kind 4 with a K-line pane
// sets m_bForceReload, kind 3 with a trend sets multiDayReload. The two mixed pairs must leave
// both marks at 0.
TEST_F(TreeDisplayTest, TheChosenInstrumentMarksTheChartPaneOfItsPageKindForReload) {
    FourStockGroup();
    auto* main = MakeView<CViewCutPage>(CRect(0, 0, 10, 10));
    MakeDisplay();
    display->m_pDrivenView = main;
    struct Case {
        int pageKind;
        bool kline;
        int forceReload;
        int daysReload;
    };
    const Case cases[] = {
        {4, true, 1, 0},  // a K-line page loads the instrument again
        {3, true, 0, 0},  // a K-line pane on another page kind is left alone
        {3, false, 0, 1}, // the intraday page's trend asks its days again
        {4, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pageKind);
        // Both panes are made afresh in each round though only one joins the page; the other shows
        // that no mark lands on a pane outside it.
        auto kline = std::make_unique<CCutTechAnalysis>();
        auto trend = std::make_unique<CCutStockTrend>();
        CUODrawObj* pane = c.kline ? static_cast<CUODrawObj*>(kline.get()) : trend.get();
        main->SetViewType(c.pageKind);
        main->AddObject(pane);
        main->SetCurrentCut(pane);
        // Starts from the first item again, so that Down reaches 600004 in all rounds.
        Tree()->SelectItem(Children()[0]);
        display->OnTreeKey(VK_DOWN, 1, 0);
        ASSERT_NE(nullptr, pane->GetStock());
        EXPECT_EQ(0, std::memcmp("600004", pane->GetStock()->code.code, 6));
        EXPECT_EQ(c.forceReload, kline->m_bForceReload);
        EXPECT_EQ(c.daysReload, trend->multiDayReload);
        // Removed before the round ends, because the unique pointers then delete the panes.
        main->RemoveAllObjects();
    }
    display->m_pDrivenView = nullptr;
}

TEST_F(TreeDisplayTest, TheHeaderHidesLabelsBeyondItsFirstRowUntilExpanded) {
    // Smoothed text would blend the colours at its edges; with plain text the glyph pixels have
    // exactly the colour that is counted.
    platform::SetTextAntialiasing(false);
    WriteGroups("第一组名称很长=x\r\n第二组名称很长=x\r\n第三组名称很长=x\r\n第四组名称很长=x\r\n");
    WriteBlock("第一组名称很长", {"600000"});
    MakeDisplay();
    const auto& labels = display->GetGroupLabels();
    ASSERT_EQ(4u, labels.size());
    RECT client;
    display->GetClientRect(&client);
    // The first row ends before the toggle's room; the labels after it wrap.
    EXPECT_EQ(20, labels[0]->rect.bottom);
    EXPECT_LT(labels[0]->rect.right, client.right - 44);
    const auto firstWrapped = std::find_if(
        labels.begin(), labels.end(), [](const stTreeParentName* label) { return label->rect.bottom > 20; });
    ASSERT_NE(labels.end(), firstWrapped);
    EXPECT_EQ(10, (*firstWrapped)->rect.left);
    const stTreeParentName* wrapped = labels.back();
    const COLORREF text = GetPublicData()->m_colors[5].colour;
    const COLORREF lines = GetPublicData()->m_colors[159].colour;
    display->Invalidate(FALSE);
    RunUntilIdle();
    // Collapsed, the header is one label row of 20 and the caption row of 20. Its two lines
    // therefore lie at 40 - 20 = 20 and 40 - 1 = 39.
    EXPECT_EQ(40, display->GetHeaderHeight());
    // Collapsed, the second row is the caption row: the label is not drawn over it.
    const int collapsedText = PixelsIn(wrapped->rect, text);
    EXPECT_GT(PixelsIn(RECT{client.right - 20, 0, client.right, 20}, text), 0) << "the toggle";
    EXPECT_EQ(lines, platform::WindowPixel(display->m_hWnd, {100, 20}));
    EXPECT_EQ(lines, platform::WindowPixel(display->m_hWnd, {100, 39}));

    // The toggle expands the header: every row shows and the caption row moves under the last.
    display->OnTreeClick(0, client.right - 10, 10);
    // Runs the repaint set off by the click; before that the window still shows the collapsed
    // header.
    RunUntilIdle();
    EXPECT_TRUE(display->IsHeaderExpanded());
    const int height = wrapped->rect.bottom + 20;
    EXPECT_EQ(height, display->GetHeaderHeight());
    // The captions use the same text colour, so the collapsed count need not be zero. The label
    // has to add clearly more than that, hence the margin of 20 pixels.
    EXPECT_GT(PixelsIn(wrapped->rect, text), collapsedText + 20);
    EXPECT_EQ(lines, platform::WindowPixel(display->m_hWnd, {100, height - 20}));
    EXPECT_EQ(lines, platform::WindowPixel(display->m_hWnd, {100, height - 1}));
    platform::SetTextAntialiasing(true);
}

TEST_F(TreeDisplayTest, HoveringALabelRepaintsTheLabelsOnly) {
    platform::SetTextAntialiasing(false);
    WriteGroups("自选商品=x\r\n热门商品=x\r\n");
    WriteBlock("自选商品", {"600000"});
    WriteBlock("热门商品", {"600036"});
    MakeDisplay();
    display->Invalidate(FALSE);
    RunUntilIdle();
    const stTreeParentName* other = display->GetGroupLabels()[1];
    ASSERT_EQ(0, other->state);
    const COLORREF hover = GetPublicData()->m_colors[6].colour;
    const COLORREF marker = RGB(1, 2, 3);
    // Marks outside the labels, and in the label about to be hovered a second time, show what is
    // painted again.
    const RECT outside{other->rect.right + 2, 24, other->rect.right + 12, 34};
    {
        // The inner scope gives the DC back before the display paints again.
        CClientDC dc(display);
        dc.FillSolidRect(&outside, marker);
    }
    display->OnViewMouseMove(0, other->rect.left + 3, other->rect.top + 3);
    RunUntilIdle();
    EXPECT_EQ(1, other->state);
    EXPECT_GT(PixelsIn(other->rect, hover), 0);
    EXPECT_EQ(100, PixelsIn(outside, marker)) << "nothing but the labels is painted";
    // Four pixels in the label's corner. A repaint of the label would fill its rectangle with the
    // background and wipe them out.
    const RECT inLabel{other->rect.left, other->rect.top, other->rect.left + 2, other->rect.top + 2};
    {
        CClientDC dc(display);
        dc.FillSolidRect(&inLabel, marker);
    }
    display->OnViewMouseMove(0, other->rect.left + 4, other->rect.top + 3);
    RunUntilIdle();
    EXPECT_EQ(4, PixelsIn(inLabel, marker)) << "a move within the hovered label paints nothing";
    platform::SetTextAntialiasing(true);
}

// The limit counts bytes: 33 are refused with one message that names the 32, and the old name
// stays. Exactly 32 pass without a further message, and the block's one instrument is then found
// under the new name, so the block file was renamed along with the item.
TEST_F(TreeDisplayTest, AGroupNameOfMoreThanThirtyTwoBytesIsRefused) {
    WriteGroups("A=x\r\n");
    WriteBlock("A", {"600000"});
    MakeDisplay();
    platform::testing::ModalAnswers answers;
    const HTREEITEM root = Tree()->GetRootItem();
    // Takes the steps a user would: select the group, open its edit field, type and finish. The
    // ASSERT leaves only the lambda, not the test.
    auto rename = [&](const std::string& name) {
        Tree()->SelectItem(root);
        CEdit* edit = Tree()->EditLabel(root);
        ASSERT_NE(nullptr, edit);
        edit->SetWindowText(name.c_str());
        display->OnEndRenameGroup();
    };
    rename(std::string(33, 'B'));
    ASSERT_EQ(1u, answers.Requests().size());
    EXPECT_NE(std::string::npos, answers.Requests()[0].text.find("32"));
    EXPECT_EQ(CString("A"), Tree()->GetItemText(root));
    rename(std::string(32, 'B'));
    EXPECT_EQ(1u, answers.Requests().size());
    EXPECT_EQ(CString(std::string(32, 'B').c_str()), Tree()->GetItemText(root));
    EXPECT_EQ(1u, BlockFileCodes(std::string(32, 'B').c_str()).size());
    // A name that is no plain file name renames nothing.
    rename("..\\x");
    EXPECT_EQ(CString(std::string(32, 'B').c_str()), Tree()->GetItemText(root));
}

// A page frame that keeps the page requests the mini window sends it.
class PageRequestFrame : public CPageFrameBase {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == messages::CompileDragDataMessage()) {
            kinds.push_back(wParam);
            // Stored as a copy, since the sender's parameter need not outlive the message.
            requests.push_back(*reinterpret_cast<const PageOpenParam*>(lParam));
            return 0;
        }
        return CPageFrameBase::WindowProc(message, wParam, lParam);
    }
    std::vector<WPARAM> kinds;
    std::vector<PageOpenParam> requests;
};

class TreeDisplayExTest : public TreeDisplayTest {
protected:
    // The mode is set before the tree is built, so the build already runs in it. The default is
    // the quote mode; the mini window's test passes kMiniMode.
    CGridTableTreeDisplayEx* MakeDisplayEx(int mode = CTreeQuoteControl::kQuoteMode) {
        auto* ex = MakeView<CGridTableTreeDisplayEx>(CRect(0, 0, 300, 500));
        display = ex;
        ex->GetTree()->SetModeWord(mode);
        ex->BuildTree("自选");
        RunUntilIdle();
        return ex;
    }
    std::vector<CString> Roots() {
        std::vector<CString> names;
        for (HTREEITEM root = Tree()->GetRootItem(); root != nullptr; root = Tree()->GetNextSiblingItem(root))
            names.push_back(Tree()->GetItemText(root));
        return names;
    }
    bool Expanded(const char* group) {
        for (HTREEITEM root = Tree()->GetRootItem(); root != nullptr; root = Tree()->GetNextSiblingItem(root))
            if (Tree()->GetItemText(root) == group)
                return (Tree()->GetItemState(root, TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
        // A missing group is reported here, so that an EXPECT_FALSE on the result cannot pass
        // merely because the name was not found.
        ADD_FAILURE() << "no group";
        return false;
    }
};

// The roots follow the keys of the section, without the move of 热门商品 to the front that the header
// labels make. A saved 0 keeps A closed and a saved 1 opens 自选商品, while 热门商品, with nothing saved,
// is open.
TEST_F(TreeDisplayExTest, EveryGroupIsARootInKeyOrderWithItsSavedExpansion) {
    WriteGroups("自选商品=x\r\nA=x\r\n热门商品=x\r\n");
    WriteBlock("自选商品", {"600000", "600004"});
    WriteBlock("A", {"600000"});
    WriteBlock("热门商品", {"600036"});
    platform::testing::WriteTestFile("Setting\\UserSeting\\MultiSeting.ini",
                                     "[综合]\r\nA=0\r\n自选商品=1\r\n");
    MakeDisplayEx();
    EXPECT_EQ((std::vector<CString>{"自选商品", "A", "热门商品"}), Roots());
    EXPECT_TRUE(Expanded("自选商品"));
    EXPECT_FALSE(Expanded("A"));
    EXPECT_TRUE(Expanded("热门商品"));

    // One instrument in two groups: two records, both updated by an answer.
    std::vector<stTreeQuotedata*> twins;
    for (stTreeQuotedata* record : display->GetQuoteRecords())
        if (std::memcmp(record->stock.code.code, "600000", 6) == 0)
            twins.push_back(record);
    ASSERT_EQ(2u, twins.size());
    // Separate timer ids let the two records of one instrument be told apart when their timers
    // fire.
    EXPECT_NE(twins[0]->timerId, twins[1]->timerId);
    Deliver(QuoteAnswer({{Code(0x1101, "600000"), 112, 1500}}));
    EXPECT_EQ(1500, twins[0]->LatestPrice());
    EXPECT_EQ(1500, twins[1]->LatestPrice());
}

TEST_F(TreeDisplayExTest, TheMiniWindowShowsTheChosenInstrumentAndOpensItInAPage) {
    WriteGroups("自选商品=x\r\n");
    WriteBlock("自选商品", {"600000", "600004"});
    std::vector<std::string> shown;
    // Stands in for the mini quote window and keeps the code of each record it is given. Only the
    // last one is compared, since building the tree may already have shown an instrument.
    const ServiceHandle showInMiniWindow =
        GetTreeDisplayHooks().showInMiniWindow.Fill([&](const stTreeQuotedata& record) {
            shown.emplace_back(record.stock.code.code, 6);
            return true;
        });
    auto* pageFrame = new PageRequestFrame;
    ASSERT_TRUE(pageFrame->Create(nullptr, "页", WS_CHILD, CRect(0, 0, 100, 100), main));
    const ServiceHandle pageFrameOpener =
        PageFrameOpener.Fill([&](int pageId, int, const StockUserInfo*, UINT) {
            EXPECT_EQ(-1, pageId);
            return static_cast<CPageFrameBase*>(pageFrame);
        });
    MakeDisplayEx(CTreeQuoteControl::kMiniMode);
    const std::vector<HTREEITEM> items = Children();
    Tree()->SelectItem(items[1]);
    display->OnTreeClick(0, 0, 0);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ("600004", shown.back());
    // The double click goes through PageFrameOpener, which hands out the recording frame, and that
    // frame then receives one request with the chosen code. The page id -1 appears both in the
    // opener's call and in the request.
    display->OnTreeDoubleClick(0, 0, 0);
    ASSERT_EQ(1u, pageFrame->kinds.size());
    EXPECT_EQ(0x1000u, pageFrame->kinds[0]);
    EXPECT_EQ(-1, pageFrame->requests[0].pageId);
    EXPECT_EQ(0, std::memcmp("600004", pageFrame->requests[0].code.code, 6));
    // The mini window's choices are never remembered.
    CStringArray written;
    // Without a section name the call lists sections, and none may exist: neither the build nor
    // the click has stored anything.
    EXPECT_EQ(0, ReadIniKeyNames(nullptr, written, MultiSettingsFile()));
}

// 600004 belongs to both groups, so the name alone would not settle which item to select; the
// remembered group A decides. For an unknown name nothing is selected, unlike the plain display,
// which falls back to the first instrument.
TEST_F(TreeDisplayExTest, BuildingSelectsTheRememberedInstrumentInItsGroupWithoutAFallback) {
    WriteGroups("自选商品=x\r\nA=x\r\n");
    WriteBlock("自选商品", {"600000", "600004"});
    WriteBlock("A", {"600036", "600004"});
    platform::testing::WriteTestFile("Setting\\UserSeting\\MultiSeting.ini",
                                     "[综合选中]\r\n1=A\r\n2=白云机场\r\n");
    MakeDisplayEx();
    const HTREEITEM selected = Tree()->GetSelectedItem();
    ASSERT_NE(nullptr, selected);
    EXPECT_EQ(CString("A"), Tree()->GetItemText(Tree()->GetParentItem(selected)));
    EXPECT_EQ(CString("白云机场"), display->GetCurrentStock(0)->GetName());

    platform::testing::WriteTestFile("Setting\\UserSeting\\MultiSeting.ini",
                                     "[综合选中]\r\n1=A\r\n2=无此商品\r\n");
    MakeDisplayEx();
    EXPECT_EQ(nullptr, Tree()->GetSelectedItem());
}

// The group to delete is the selected root, as no menu was opened to name a target. 自选商品 stays
// with its instrument. A disappears from the tree and from the section, and its block no longer
// holds any codes.
TEST_F(TreeDisplayExTest, ABuiltInGroupIsNeverDeletedAndAnotherLeavesTheSelfSelectSection) {
    WriteGroups("自选商品=x\r\nA=x\r\n");
    WriteBlock("自选商品", {"600000"});
    WriteBlock("A", {"600004"});
    MakeDisplayEx();
    Tree()->SelectItem(Tree()->GetRootItem());
    display->OnTreeCommand(kTreeDeleteBlockCommand);
    EXPECT_EQ((std::vector<CString>{"自选商品", "A"}), Roots());
    EXPECT_EQ(1u, BlockFileCodes("自选商品").size());
    Tree()->SelectItem(Tree()->GetNextSiblingItem(Tree()->GetRootItem()));
    display->OnTreeCommand(kTreeDeleteBlockCommand);
    EXPECT_EQ((std::vector<CString>{"自选商品"}), Roots());
    CStringArray keys;
    ReadIniKeyNames("自选", keys, ReportTabFile());
    ASSERT_EQ(1, keys.GetSize());
    EXPECT_EQ(CString("自选商品"), keys[0]);
    EXPECT_TRUE(BlockFileCodes("A").empty());
}

} // namespace
