// The block home page's panes in a page frame: the batch a code change sends for the request group,
// the instrument passed to the linked panes, and the keyboard wizard's hand-over.
#include "lmr/grid/view_block_page.h"

#include "lmr/views/views_test_support.h"

#include "common/config/comm_notify_test_support.h"
#include "lmr/chart/framework/ask_dispatch.h"
#include "lmr/chart/framework/ask_records.h"
#include "lmr/grid/column_dictionary.h"
#include "lmr/grid/current_view_frame_test_support.h"
#include "lmr/grid/uo_grid/uo_grid_table.h"
#include "platform/testing/fake_clock.h"

#include <algorithm>
#include <memory>

using namespace views_testing;

namespace {

// Notes each key press as "wParam,lParam" before normal handling, so a test can check that the
// marker came along with the key.
class KeyedPage : public CViewCutPage {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_KEYDOWN)
            keys.push_back(std::to_string(wParam) + "," + std::to_string(lParam));
        return CViewCutPage::WindowProc(message, wParam, lParam);
    }
    Trace keys;
};

// Three pages side by side, each with a stub pane whose tag shows up in its requests: 1 for
// upperRight, 2 for lowerLeft, 3 for the block page itself. Only upperRight is linked, while both
// neighbours are in the request group, so the tags tell which list a request came from.
class BlockPageTest : public PageFrameTest {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        own = MakeView<CViewBlockPage>(CRect(0, 0, 200, 200));
        for (DWORD tag : {1u, 2u, 3u}) {
            panes.push_back(std::make_unique<StubPane>(CRect(0, 0, 10, 10), "pane"));
            panes.back()->askTag = tag;
        }
        upperRight = MakeView<RecordShowingPage>(CRect(200, 0, 300, 200));
        lowerLeft = MakeView<CViewCutPage>(CRect(0, 200, 200, 300));
        upperRight->SetCurrentCut(panes[0].get());
        lowerLeft->SetCurrentCut(panes[1].get());
        own->SetCurrentCut(panes[2].get());
        own->AddLinkedPage(upperRight);
        own->AddToRequestGroup(upperRight);
        own->AddToRequestGroup(lowerLeft);
    }
    void TearDown() override {
        // The panes belong to the fixture, not to the pages, so the pages let go of them before
        // the windows are torn down. The casts give the list one element type.
        for (CViewCutPage* page :
             {static_cast<CViewCutPage*>(own), static_cast<CViewCutPage*>(upperRight), lowerLeft})
            page->SetCurrentCut(nullptr);
        PageFrameTest::TearDown();
    }
    // The requests sent once the coalescing of bursts is over.
    std::vector<DWORD> SentTags() {
        // Requests are held back for a moment to merge bursts, so the clock has to pass that time
        // before anything can be read.
        platform::testing::AdvanceClock(clock, kAskCoalesceMillis + 50);
        std::vector<DWORD> tags = RequestTags(frame->containers);
        // Sorted because the tests check which requests went out, not in what order.
        std::sort(tags.begin(), tags.end());
        // Emptied so that the next call reports only what was sent after this one.
        frame->containers.clear();
        return tags;
    }

    platform::testing::FakeClock clock;
    CViewBlockPage* own = nullptr;
    RecordShowingPage* upperRight = nullptr;
    CViewCutPage* lowerLeft = nullptr;
    std::vector<std::unique_ptr<StubPane>> panes;
};

TEST_F(BlockPageTest, ACodeChangeSendsTheGroupsRequestsAndItsOwnAsTheKindSays) {
    struct Case {
        int kind;
        int mode;
        std::vector<DWORD> sent;
    };
    // 13 asks for the group only, 41 for the page itself only, 34 for both and 12 for neither. The
    // return value is 2 each time because it counts the group's pages, not the requests.
    for (const Case& c : {Case{13, 2, {1, 2}}, Case{34, 2, {1, 2, 3}}, Case{41, 2, {3}}, Case{12, 2, {}}}) {
        frame->trace.clear();
        EXPECT_EQ(2, own->ChangeCode(c.kind, nullptr, c.mode, 0)) << c.kind << "/" << c.mode;
        EXPECT_EQ(c.sent, SentTags()) << c.kind << "/" << c.mode;
    }
    // Mode 0 gathers the frame's pages without sending anything.
    EXPECT_EQ(static_cast<int>(frame->GetViewList()->size()), own->ChangeCode(34, nullptr, 0, 0));
    // Kind 34 would send with mode 2, so the silence here comes from mode 0 alone.
    EXPECT_TRUE(SentTags().empty());
}

TEST_F(BlockPageTest, TheChosenInstrumentGoesToTheLinkedPanesAndFlagZeroSendsTheGroup) {
    StockUserInfo stock = Stock(0x1101, "600000", "浦发银行");
    own->PassStockToLinkedPages(&stock, 1);
    EXPECT_EQ(0, std::memcmp(upperRight->GetPageRecord()->code.code, "600000", 6));
    // Flag 1 hands the instrument over without any request.
    EXPECT_TRUE(SentTags().empty());
    StockUserInfo other = Stock(0x1101, "600004", "白云机场");
    own->PassStockToLinkedPages(&other, 0);
    EXPECT_EQ(0, std::memcmp(upperRight->GetPageRecord()->code.code, "600004", 6));
    // The page's own tag 3 is absent because the hand-over uses kind 13, which leaves out the
    // page's own request.
    EXPECT_EQ((std::vector<DWORD>{1, 2}), SentTags());
}

TEST_F(BlockPageTest, OnlyTheWizardsHandOverReachesTheDefaultFramesCurrentView) {
    auto* target = new CurrentViewFrame;
    ASSERT_TRUE(target->Create(nullptr, "默认", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                               CRect(0, 0, 300, 300), main));
    auto* view = MakeView<KeyedPage>(CRect(0, 0, 100, 100), target);
    target->currentPage = view;
    std::vector<int> asked;
    const ServiceHandle pageFrameOpener =
        PageFrameOpener.Fill([&](int pageId, int, const StockUserInfo*, UINT) -> CPageFrameBase* {
            asked.push_back(pageId);
            return target;
        });
    // An lParam of 1 is an ordinary press with repeat count 1. It must neither reach the view nor
    // open a frame.
    own->SendMessage(WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_TRUE(view->keys.empty());
    EXPECT_TRUE(asked.empty());
    own->SendMessage(WM_KEYDOWN, VK_RETURN, CViewBlockPage::kWizardMarker);
    // 13 is VK_RETURN, and the marker is passed on unchanged as the key data.
    EXPECT_EQ((Trace{"13,4096"}), view->keys);
    // Exactly one request for the default page, -1: the second attempt is made only when the first
    // returns no frame.
    EXPECT_EQ((std::vector<int>{-1}), asked);
}

// A quote table in the block page, as the sector page's member list stands in its pane: the
// answers to its requests reach it as the dispatcher delivers them.
TEST_F(BlockPageTest, TheFirstAnswerOfATableInThePageShowsItsFocusInstrumentInTheLinkedPane) {
    StockUserInfo shown[] = {Stock(0x1101, "600000", "浦发银行"), Stock(0x1101, "600004", "白云机场")};
    auto* table = new CUOGridTable;
    table->AddColumn(10047);
    TableUpdateParam update;
    table->ApplyTableUpdate(&update);
    ASSERT_NE(0, table->Create(RECT{0, 0, 200, 200}, own, 100));
    StockUserInfo* list[] = {&shown[0], &shown[1]};
    table->SetCodeList(list, 2);
    // The rows are built from the code list all at once, so row 2 exists before the focus is set
    // on it.
    update.flags = kTableUpdateRowsFromCodes | kTableUpdateAllRowsAtOnce;
    table->ApplyTableUpdate(&update);
    // Row 0 is the header, so row 2 holds the second instrument of the list. The packets below
    // carry that same instrument.
    table->SetFocusCell(2, 0);
    ASSERT_EQ(&shown[1], table->GetFocusStock());

    // Builds an answer with the type at byte 0, the serial at 2, the requester's token at 4 and
    // the instrument's code at 20, delivers it to the table, and returns the code the linked page
    // then shows, or an empty string when it has none.
    const auto deliver = [&](WORD type, BYTE serial, DWORD requester) {
        std::vector<BYTE> packet(20 + 32 + 112, 0);
        std::memcpy(packet.data(), &type, 2);
        packet[2] = serial;
        std::memcpy(packet.data() + 4, &requester, 4);
        packet[16] = 1;
        std::memcpy(packet.data() + 20, &shown[1].code, sizeof(CodeInfo));
        DeliverWholePacket(*table, packet);
        // The length is bounded because a six-character code need not end in a zero within those
        // bytes.
        return std::string(upperRight->GetPageRecord()->code.code,
                           strnlen(upperRight->GetPageRecord()->code.code, 6));
    };
    const DWORD token = table->GetRequesterToken();
    // Of the three packets only the last has the quote type, the current serial and the table's
    // own token together. The first differs in all three and the second in the token alone, so the
    // linked page must stay empty after both.
    EXPECT_EQ("", deliver(0x0A01, static_cast<BYTE>(CurrentAskSerial() + 3), 0)) << "a push moves nothing";
    EXPECT_EQ("", deliver(kQuoteAskType, CurrentAskSerial(), token + 1)) << "another table's answer";
    EXPECT_EQ("600004", deliver(kQuoteAskType, CurrentAskSerial(), token));
    EXPECT_TRUE(SentTags().empty()) << "the linked pane follows without sending the page's group";
    // The table holds pointers into the local array, so its window is destroyed before the array
    // goes out of scope.
    table->DestroyWindow();
    FreeColumnDictionary();
}

} // namespace
