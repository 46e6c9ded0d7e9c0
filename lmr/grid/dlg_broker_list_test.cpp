/*
 * Checks the broker seat dialog without a server, from a seat to the request it sends and the
 * answer it shows. The fixture writes a small broker table and makes a recording frame the active
 * page frame, so the dialog's requests end up as byte vectors. Answers are built byte by byte and
 * handed to the dialog directly or through the broadcast to the data windows, and the tests then
 * read the list rows back. The dialog is a single instance in the process, so the fixture closes
 * it after a test. The last test walks an answer's bytes without a dialog.
 */
#include "lmr/grid/dlg_broker_list.h"

#include "common/config/comm_notify_test_support.h"
#include "common/config/config_test_support.h"
#include "lmr/chart/framework/uo_base_main_frame.h"
#include "lmr/frame/received_data.h"
#include "lmr/grid/broker_queue_answer.h"
#include "lmr/grid/uo_grid/uo_grid_ctrl.h"
#include "platform/backend/headless_testing.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A page frame that keeps what it is asked to send.
class RecordingFrame : public CWnd, public CUOBaseMainFrame {
public:
    // The bytes are copied, so a test can look at a request after the sender's buffer is gone;
    // flags and channel are kept for the last packet only.
    void SendPacket(const BYTE* packet, int length, DWORD flags, int channel) override {
        sent.emplace_back(packet, packet + length);
        lastFlags = flags;
        lastChannel = channel;
    }
    std::vector<std::vector<BYTE>> sent;
    DWORD lastFlags = 0;
    int lastChannel = 0;
};

// A 0x0805 answer: blocks of (seat, items of code, side, levels, entries).
struct AnswerItem {
    const char* code;
    bool buy;
    int levels;
    int entries;
};
// Lays out a 20-byte header with the type in bytes 0 and 1, low byte first, and the block count at
// 16. A block is 4 seat bytes, a 4-byte item count and 12 bytes an item, so one block with one
// item makes 20 + 8 + 12 = 40 bytes in all.
std::vector<BYTE> QueueAnswer(const std::vector<std::pair<const char*, std::vector<AnswerItem>>>& blocks) {
    std::vector<BYTE> bytes(20, 0);
    bytes[0] = 0x05;
    bytes[1] = 0x08;
    const int32_t count = static_cast<int32_t>(blocks.size());
    std::memcpy(bytes.data() + 16, &count, 4);
    for (const auto& [seat, items] : blocks) {
        // Copies exactly four bytes, so a seat literal has to have at least four characters; its
        // terminator is left out.
        bytes.insert(bytes.end(), seat, seat + 4);
        const int32_t n = static_cast<int32_t>(items.size());
        const BYTE* np = reinterpret_cast<const BYTE*>(&n);
        bytes.insert(bytes.end(), np, np + 4);
        for (const AnswerItem& item : items) {
            // The zeroed record pads a short code. The code has bytes 2 to 7, six characters at
            // most, before the side at 8.
            BYTE record[12] = {};
            const WORD market = 0x2100;
            std::memcpy(record, &market, 2);
            std::memcpy(record + 2, item.code, std::strlen(item.code));
            record[8] = item.buy ? 1 : 0;
            record[9] = static_cast<BYTE>(item.levels);
            record[10] = static_cast<BYTE>(item.entries);
            bytes.insert(bytes.end(), record, record + 12);
        }
    }
    return bytes;
}

class BrokerListTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        UseTestProgramFolder();
        // Seats 1000 to 1002 belong to the first broker and 3001 alone to the second; the tests
        // use 9999 as a seat of neither.
        platform::testing::WriteTestFile("Setting\\broker.ini",
                                         "[BROKER]\r\nNUM=2\r\n[DETAIL]\r\n"
                                         "NC0=高盛\r\nNE0=Goldman\r\nCS0=1000\r\nCE0=1002\r\n"
                                         "NC1=汇丰\r\nNE1=HSBC\r\nCS1=3001\r\nCE1=3001\r\n");
        // Comes after the file is written, so that a table kept from an earlier test does not
        // answer for this one.
        ReleaseBrokerTable(1);
        ASSERT_TRUE(frame.CreateEx(0, nullptr, "frame", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
        // The tests open the dialog with a null parent; this hook names the frame that records its
        // requests.
        services.Fill(GetGridFrameHooks().activeChildFrame, [this] { return static_cast<CWnd*>(&frame); });
    }
    void TearDown() override {
        // The dialog goes first: it holds a pointer to its current broker, and the broker table is
        // released below.
        if (CDlgBrokerList* dialog = CDlgBrokerList::Instance())
            dialog->DestroyWindow();
        frame.DestroyWindow();
        ReleaseBrokerTable(1);
        platform::testing::RunUntilIdle();
    }
    // A request has its seat count at 16 and its seats from 20 on, 4 bytes each without a
    // terminator, hence the explicit length.
    static std::vector<std::string> Seats(const std::vector<BYTE>& request) {
        std::vector<std::string> seats;
        const int count = request[16] | (request[17] << 8);
        for (int i = 0; i < count; ++i)
            seats.emplace_back(reinterpret_cast<const char*>(request.data() + 20 + 4 * i), 4);
        return seats;
    }
    static void Deliver(CDlgBrokerList* dialog, const std::vector<BYTE>& answer) {
        EXPECT_EQ(1, DeliverWholePacket(*dialog, answer));
    }
    // Joins columns 0, 2 and 3 of a row (code, levels, entries), so that a row reads "00700/2/5";
    // column 1 is not checked.
    static std::vector<std::string> Rows(CDlgBrokerList* dialog, UINT list) {
        std::vector<std::string> rows;
        auto* view = static_cast<CListCtrl*>(CWnd::FromHandle(dialog->GetDlgItem(list)->GetSafeHwnd()));
        for (int i = 0; i < view->GetItemCount(); ++i)
            rows.push_back(std::string(view->GetItemText(i, 0)) + "/" + std::string(view->GetItemText(i, 2)) +
                           "/" + std::string(view->GetItemText(i, 3)));
        return rows;
    }

    RecordingFrame frame;
    ServiceSet services;
};

TEST_F(BrokerListTest, ASeatFromThePanelOpensTheBrokerAndAsksForItsQueue) {
    // The unknown seat is refused before anything is sent, so the single request counted below
    // comes from the second call.
    EXPECT_EQ(-1, OpenBrokerSeatDialog(nullptr, "9999"));
    EXPECT_TRUE(frame.sent.empty());
    ASSERT_EQ(1, OpenBrokerSeatDialog(nullptr, "1001"));
    CDlgBrokerList* dialog = CDlgBrokerList::Instance();
    ASSERT_NE(nullptr, dialog);
    EXPECT_TRUE(dialog->IsWindowVisible());
    CString name;
    dialog->GetDlgItemText(CDlgBrokerList::kChineseName, name);
    EXPECT_EQ(CString("高盛"), name);
    ASSERT_EQ(1u, frame.sent.size());
    const std::vector<BYTE>& request = frame.sent[0];
    ASSERT_EQ(24u, request.size());
    EXPECT_EQ(0x05, request[0]);
    EXPECT_EQ(0x08, request[1]);
    EXPECT_EQ((std::vector<std::string>{"1001"}), Seats(request));
    EXPECT_EQ(5, frame.lastChannel);
    EXPECT_EQ(2u, frame.lastFlags);
    // "All" asks for every seat of the broker in one request.
    auto* seats = static_cast<CListBox*>(
        CWnd::FromHandle(dialog->GetDlgItem(CDlgBrokerList::kSeatList)->GetSafeHwnd()));
    // Three seats give four lines, because "All" stands first; that puts the opened seat 1001 at
    // index 2.
    EXPECT_EQ(4, seats->GetCount());
    EXPECT_EQ(2, seats->GetCurSel());
    // Setting a list box selection from code sends no selection notification, so the handler is
    // called by hand.
    seats->SetCurSel(0);
    dialog->OnSeatSelChange();
    ASSERT_EQ(2u, frame.sent.size());
    // The 20-byte header and three seats of 4 bytes make 32.
    EXPECT_EQ(32u, frame.sent[1].size());
    EXPECT_EQ((std::vector<std::string>{"1000", "1001", "1002"}), Seats(frame.sent[1]));
    EXPECT_NE(frame.sent[0][2], frame.sent[1][2]) << "each request has its own serial";
}

TEST_F(BrokerListTest, TheQueuesOfTheChosenSeatFillTheBuyAndSellLists) {
    ASSERT_EQ(1, OpenBrokerSeatDialog(nullptr, "1001"));
    CDlgBrokerList* dialog = CDlgBrokerList::Instance();
    const std::vector<BYTE> answer = QueueAnswer({
        {"1000", {{"00005", true, 3, 4}}},
        {"1001", {{"00700", true, 2, 5}, {"", true, 1, 1}, {"00001", false, 1, 2}}},
    });
    Deliver(dialog, answer);
    EXPECT_EQ((std::vector<std::string>{"00700/2/5"}), Rows(dialog, CDlgBrokerList::kBuyList))
        << "another seat's block is skipped and an empty code is not listed";
    EXPECT_EQ((std::vector<std::string>{"00001/1/2"}), Rows(dialog, CDlgBrokerList::kSellList));
    auto* seats = static_cast<CListBox*>(
        CWnd::FromHandle(dialog->GetDlgItem(CDlgBrokerList::kSeatList)->GetSafeHwnd()));
    seats->SetCurSel(0);
    dialog->OnSeatSelChange();
    // The same bytes now yield the buy items of both blocks, in block order. The rows are replaced
    // and not added to, so 00700 is listed once.
    Deliver(dialog, answer);
    EXPECT_EQ((std::vector<std::string>{"00005/3/4", "00700/2/5"}), Rows(dialog, CDlgBrokerList::kBuyList));
}

// The page frame hands every notification to the windows that hear them all; the open dialog is
// among them until it is closed.
TEST_F(BrokerListTest, TheFramesNotificationsReachTheOpenDialogOnly) {
    ASSERT_EQ(1, OpenBrokerSeatDialog(nullptr, "1001"));
    const std::vector<BYTE> answer = QueueAnswer({{"1001", {{"00700", true, 2, 5}, {"00001", false, 1, 2}}}});
    CommNotifyRecord event = WholePacketRecord(answer);
    BroadcastToDataWindows(0, &event);
    CDlgBrokerList* dialog = CDlgBrokerList::Instance();
    EXPECT_EQ((std::vector<std::string>{"00700/2/5"}), Rows(dialog, CDlgBrokerList::kBuyList));
    EXPECT_EQ((std::vector<std::string>{"00001/1/2"}), Rows(dialog, CDlgBrokerList::kSellList));

    dialog->SendMessage(WM_CLOSE);
    platform::testing::RunUntilIdle();
    EXPECT_EQ(nullptr, CDlgBrokerList::Instance());
    // Sent while no dialog is open, so the dialog made next must not show these items.
    BroadcastToDataWindows(0, &event);
    ASSERT_EQ(1, OpenBrokerSeatDialog(nullptr, "1001"));
    EXPECT_TRUE(Rows(CDlgBrokerList::Instance(), CDlgBrokerList::kBuyList).empty())
        << "a new dialog starts with empty lists";
}

TEST_F(BrokerListTest, ATypedSeatIsCutToFourCharactersAndAnUnknownOneIsRefused) {
    ASSERT_EQ(1, OpenBrokerSeatDialog(nullptr, "1000"));
    CDlgBrokerList* dialog = CDlgBrokerList::Instance();
    // Has to stand before the query, which brings up a message box that is answered here and not
    // by a user.
    platform::testing::ModalAnswers answers;
    // The cut leaves "ABCD", which is not in the table either, so the request count stays at the
    // one sent on opening.
    dialog->SetDlgItemText(CDlgBrokerList::kSeatEdit, "ABCDE");
    dialog->OnQuery();
    ASSERT_EQ(1u, answers.Requests().size());
    EXPECT_EQ("无此经纪席位号，请校对后重新输入!", answers.Requests()[0].text);
    EXPECT_EQ(1u, frame.sent.size());
    dialog->SetDlgItemText(CDlgBrokerList::kSeatEdit, "3001");
    dialog->OnQuery();
    ASSERT_EQ(2u, frame.sent.size());
    EXPECT_EQ((std::vector<std::string>{"3001"}), Seats(frame.sent[1]));
    CString name;
    dialog->GetDlgItemText(CDlgBrokerList::kEnglishName, name);
    EXPECT_EQ(CString("HSBC"), name);
}

TEST_F(BrokerListTest, OnlyQueueAnswersAndBrokerPushesAreTheDialogs) {
    ASSERT_EQ(1, OpenBrokerSeatDialog(nullptr, "1001"));
    CDlgBrokerList* dialog = CDlgBrokerList::Instance();
    Deliver(dialog, QueueAnswer({{"1001", {{"00700", true, 2, 5}}}}));
    const struct {
        // The order matters: 0x0805 comes last because it is the one type that replaces the rows
        // the other three are checked against. 0x0A05 is answered with 1 as well, yet leaves the
        // lists alone.
        WORD type;
        LRESULT answer;
    } cases[] = {{0x0A05, 1}, {0x0A01, 0}, {0x0201, 0}, {0x0805, 1}};
    for (const auto& c : cases) {
        // Each packet claims a block of another instrument for the seat.
        std::vector<BYTE> packet = QueueAnswer({{"1001", {{"00005", false, 1, 1}}}});
        std::memcpy(packet.data(), &c.type, 2);
        EXPECT_EQ(c.answer, DeliverWholePacket(*dialog, packet)) << std::hex << c.type;
        if (c.type != 0x0805) {
            EXPECT_EQ((std::vector<std::string>{"00700/2/5"}), Rows(dialog, CDlgBrokerList::kBuyList))
                << "the lists keep the last queue answer";
        }
    }
    // The new answer holds a sell item only, so the buy list is emptied and 00700 does not linger.
    EXPECT_EQ((std::vector<std::string>{"00005/1/1"}), Rows(dialog, CDlgBrokerList::kSellList));
    EXPECT_TRUE(Rows(dialog, CDlgBrokerList::kBuyList).empty());
}

TEST(BrokerQueueAnswer, CountsThatRunPastTheBytesStopTheWalk) {
    std::vector<BYTE> answer =
        QueueAnswer({{"1000", {{"00005", true, 3, 4}}}, {"1001", {{"00700", false, 2, 5}}}});
    // The second block claims a hundred items it does not have.
    const int32_t many = 100;
    // The offset is that of the second block's count: 20 for the header, 8 + 12 for the first
    // block, 4 for the second seat, which is 44 of 60 bytes. A hundred items would need 1200 bytes
    // where 12 are left, so not even the one real item is reported.
    std::memcpy(answer.data() + 20 + 8 + 12 + 4, &many, 4);
    std::vector<std::string> seen;
    ForEachBrokerQueueItem(answer.data(), static_cast<int>(answer.size()),
                           [&](const std::string& seat, const BrokerQueueItem&) { seen.push_back(seat); });
    EXPECT_EQ((std::vector<std::string>{"1000"}), seen);
    // One byte less than the header: the block count must not be used, though the bytes still
    // claim two blocks.
    ForEachBrokerQueueItem(answer.data(), 19, [&](const std::string&, const BrokerQueueItem&) { FAIL(); });
}

} // namespace
