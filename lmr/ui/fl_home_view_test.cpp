/*
 * Builds a main window, a page frame and the page without a server, then drives the page by hand:
 * the tests send it answers through Answer and move a fake clock for its one-second timers. They
 * observe the page's state, the panes of its grid and the trace in which SectorFrame notes each
 * call for page requests. SetUp names the frame as the last active one and gives it the page
 * before the page's initial update runs.
 */
#include "lmr/ui/fl_home_view.h"

#include "lmr/grid/view_block_page.h"
#include "lmr/settings/public_data.h"
#include "lmr/views/st_splitter_wnd.h"
#include "lmr/views/views_test_support.h"

#include "common/config/comm_notify_record.h"
#include "common/config/config_test_support.h"
#include "common/messages/registered_messages.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/resting_state.h"
#include "platform/testing/fake_clock.h"

#include <gtest/gtest.h>

namespace {

// A page frame that notes when it is asked to send its current page's requests, and takes an
// answer for the local store's while told so.
class SectorFrame : public views_testing::RecordingFrame {
public:
    void RequestPageData() override { trace.push_back("requests"); }
    BOOL IsLocalAnswer(const void*) override { return fromLocalStore; }
    bool fromLocalStore = false;
};

class SectorPageTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        UseTestProgramFolder();
        GetPublicData()->InitDefaults();
        main = new CMDIFrameWnd;
        ASSERT_TRUE(main->Create(nullptr, "主", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 800, 600)));
        frame = new SectorFrame;
        ASSERT_TRUE(frame->Create(nullptr, "板块热点追踪", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                  CRect(0, 0, 700, 500), main));
        SetLastActiveChildFrame(frame);
        page = new CFLHomeView;
        ASSERT_TRUE(page->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), frame,
                                 0xE900, nullptr));
        frame->currentPage = page;
        // The page is created directly and not through a document template, so the initial update
        // has to be called by hand.
        page->OnInitialUpdate();
        platform::testing::RunUntilIdle();
    }
    void TearDown() override {
        // Withdrawn before the windows go, so the frame named in SetUp is not left registered once
        // it is destroyed.
        SetLastActiveChildFrame(nullptr);
        // A Create that failed in SetUp leaves no window to destroy. Otherwise the child frame and
        // the page go down with the main window.
        if (::IsWindow(main->m_hWnd))
            main->DestroyWindow();
        // The panes' answers reach the program's communication state.
        platform::BringStatesToRest();
        WindowTest::TearDown();
    }
    // Counts the trace entries equal to "requests" and passes over whatever else the trace holds.
    int Requests() const {
        int count = 0;
        for (const std::string& entry : frame->trace)
            count += entry == "requests";
        return count;
    }
    // An answer as the page frame hands it on: the data notification, first with data kind 1 and
    // then with the whole packet.
    void Answer(DWORD dataKind, bool withPacket) {
        static const BYTE packet[16] = {};
        CommNotifyRecord event{};
        event.dwSize = kCommNotifyRecordSize;
        event.dwType = kCommNotifyData;
        event.dwDataKind = dataKind;
        // Without a packet both the length and the pointer are empty, so a whole-packet
        // notification can be sent that carries no bytes.
        event.dwDataLength = withPacket ? sizeof packet : 0;
        event.pData = withPacket ? packet : nullptr;
        // SendMessage returns only after the page has handled the message, so the record may live
        // on the stack.
        page->SendMessage(messages::CommDataMessage(), 0, reinterpret_cast<LPARAM>(&event));
    }
    void WholeAnswer() { Answer(kCommDataWholePacket, true); }

    platform::testing::FakeClock clock;
    CMDIFrameWnd* main = nullptr;
    SectorFrame* frame = nullptr;
    CFLHomeView* page = nullptr;
};

TEST_F(SectorPageTest, ThePageFillsItselfWithFourSectorPanes) {
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column)
            EXPECT_NE(nullptr, page->GetPane(row, column)) << row << "," << column;
    // The page's own splitter accessor is private, so the splitter is reached as the parent of a
    // pane; the cast yields null if the panes hang under another kind of window.
    auto* splitter = dynamic_cast<ST_SplitterWnd*>(page->GetPane(0, 0)->GetParent());
    ASSERT_NE(nullptr, splitter);
    EXPECT_EQ(2, splitter->GetRowCount());
    EXPECT_EQ(2, splitter->GetColumnCount());
    CRect left, right;
    page->GetPane(0, 0)->GetWindowRect(&left);
    page->GetPane(0, 1)->GetWindowRect(&right);
    EXPECT_GT(left.Width(), right.Width()) << "the followers are the narrow column";
    // The same as left.right <= right.left: the panes may touch but not overlap.
    EXPECT_LT(left.right, right.left + 1);
}

// The state goes from 0 to 2 when the clock reaches 1000 ms, and to 3 with the first whole server
// answer after that. The steps depend on each other, so their order matters.
TEST_F(SectorPageTest, TheFirstTimerAsksTheRequestsAndTheFirstServerAnswerAfterItStartsTheSecondOnce) {
    EXPECT_EQ(CFLHomeView::kBuilt, page->GetState());
    WholeAnswer();
    EXPECT_EQ(CFLHomeView::kBuilt, page->GetState()) << "an answer before the first timer starts nothing";
    EXPECT_EQ(0, Requests());
    platform::testing::AdvanceClock(clock, 1000);
    EXPECT_EQ(1, Requests());
    EXPECT_EQ(CFLHomeView::kRequested, page->GetState());
    // Three more periods pass; a timer still running would raise the count to 4.
    platform::testing::AdvanceClock(clock, 3000);
    EXPECT_EQ(1, Requests()) << "the first timer ran once";

    // The first part of an answer, a whole answer without bytes, and the local store's answer.
    Answer(kCommDataStarted, true);
    Answer(kCommDataWholePacket, false);
    frame->fromLocalStore = true;
    WholeAnswer();
    frame->fromLocalStore = false;
    EXPECT_EQ(CFLHomeView::kRequested, page->GetState()) << "none of these is a server's answer";

    WholeAnswer();
    EXPECT_EQ(CFLHomeView::kAnswered, page->GetState());
    // A second whole answer finds the state at 3 and leaves it there.
    WholeAnswer();
    EXPECT_EQ(CFLHomeView::kAnswered, page->GetState());
    // One more period, long enough for a second timer started by the answer, adds no page request.
    platform::testing::AdvanceClock(clock, 1000);
    EXPECT_EQ(1, Requests());
}

TEST_F(SectorPageTest, ACodeGivenToThePageMovesNoPane) {
    StockUserInfo stock;
    std::memcpy(stock.code.code, "600000", 6);
    stock.code.market = 0x1101;
    std::vector<StockUserInfo*> before;
    // Both loops visit the panes row by row, so the running index i below pairs each pane with its
    // own earlier pointer.
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column)
            before.push_back(page->GetPane(row, column)->GetCurrentStock(0));
    EXPECT_EQ(0, page->ChangeCode(41, &stock, 1, 0));
    int i = 0;
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column)
            EXPECT_EQ(before[i++], page->GetPane(row, column)->GetCurrentStock(0));
}

} // namespace
