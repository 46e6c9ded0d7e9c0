/*
 * Pins down the alert-event request byte by byte and the moments it is sent. The expected packet
 * is built by hand, independently of the header type that the panel uses, and compared with
 * MakeAsk's result and with what the frame recorded. Further tests drive the whole bottom panel
 * through its tabs and check which outputs the holder accepts.
 */
#include "lmr/chart/tables/right_disp_base.h"

#include "lmr/chart/drawing/figures/graphics/graphics_test_support.h"
#include "lmr/chart/right/right_panel_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

using namespace right_panel_testing;

// The alert-event request as the servers expect it: channel 1 in the fourth byte, two 8-byte body
// units of four ints: 0, the mask, 0, 100.
std::vector<BYTE> AlertEventsAsk(BYTE serial, DWORD key, int mask) {
    std::vector<BYTE> bytes(36, 0);
    // The type 0x0A0C is stored low byte first.
    bytes[0] = 0x0C;
    bytes[1] = 0x0A;
    bytes[2] = serial;
    // Channel 1 appears as 0x04 in this byte.
    bytes[3] = 0x04;
    std::memcpy(bytes.data() + 4, &key, 4);
    bytes[16] = 2;
    const int body[4] = {0, mask, 0, 100};
    std::memcpy(bytes.data() + 20, body, sizeof body);
    return bytes;
}

class DisplayPanelTest : public PanelPaneTest {};

TEST_F(DisplayPanelTest, OnlyTheAlertTabAsksAndOnlyOnce) {
    for (int kind : {40036, 40037, 40038}) {
        SCOPED_TRACE(kind);
        CRightDispBase panel(kind);
        panel.SetView(&panelView);
        // Starts at -1 so that a 0 afterwards proves MakeAsk wrote the length even when it
        // returned nothing.
        int length = -1;
        std::unique_ptr<BYTE[]> first(panel.MakeAsk(nullptr, 9, &length, 0, nullptr, nullptr, nullptr));
        if (kind != 40038) {
            EXPECT_EQ(nullptr, first);
            EXPECT_EQ(0, length);
            continue;
        }
        ASSERT_NE(nullptr, first);
        ASSERT_EQ(36, length);
        EXPECT_EQ(AlertEventsAsk(9, AskRequesterId(&panel), -1), std::vector<BYTE>(first.get(), first.get() + 36));
        std::unique_ptr<BYTE[]> second(panel.MakeAsk(nullptr, 10, &length, 0, nullptr, nullptr, nullptr));
        EXPECT_EQ(nullptr, second) << "no second packet";
        EXPECT_EQ(0, length);
    }
}

TEST_F(DisplayPanelTest, EveryNewEventMaskIsSentAtOnce) {
    CRightDispBase panel(40038);
    panel.SetView(&panelView);
    // Uses up the first pending request, so the packets counted below come from SetParameter
    // alone. It also covers a null length pointer.
    delete[] panel.MakeAsk(nullptr, 1, nullptr, 0, nullptr, nullptr, nullptr);
    panel.SetParameter(0x15);
    panel.SetParameter(0x05);
    ASSERT_EQ(2u, frame.sent.size());
    // Requests sent by SetParameter carry serial 0, and each holds the mask set at that moment.
    EXPECT_EQ(AlertEventsAsk(0, AskRequesterId(&panel), 0x15), frame.sent[0]);
    EXPECT_EQ(AlertEventsAsk(0, AskRequesterId(&panel), 0x05), frame.sent[1]);
    CRightDispBase quiet(40036);
    quiet.SetView(&panelView);
    quiet.SetParameter(3);
    EXPECT_EQ(2u, frame.sent.size()) << "a panel of another tab sends nothing";
}

TEST_F(DisplayPanelTest, TheBottomPanelsAlertTabSendsTheRequestInItsBatch) {
    StockUserInfo* stock = Stock(0x1101, "600000");
    ASSERT_NE(nullptr, stock);
    CCutRBottom panel(RECT{0, 0, 240, 700}, stock, &panelView);
    panel.SetMode(3);
    panel.SetRect(RECT{0, 0, 240, 700}, &panelView);
    ExpireWaiting();
    // Drops whatever the set-up sent, so only the tab changes are counted.
    frame.sent.clear();
    // The first tab is visited twice: four visits must still leave three display panels and one
    // alert request.
    for (int tab : {40036, 40037, 40038, 40036}) {
        panel.SetTab(tab);
        ExpireWaiting();
    }
    int alerts = 0;
    for (const std::vector<BYTE>& packet : SentPackets(frame))
        alerts += PacketType(packet) == 0x0A0C;
    EXPECT_EQ(1, alerts);
    int displayPanels = 0;
    for (CUODrawObj* own : panel.GetOwnPanels()) {
        auto* display = dynamic_cast<CRightDispBase*>(own);
        if (display == nullptr)
            continue;
        ++displayPanels;
        // Each panel holds its own copy of the instrument, so the codes are compared and not the
        // addresses.
        EXPECT_TRUE(display->GetStock()->code == stock->code);
    }
    EXPECT_EQ(3, displayPanels) << "one panel per tab";
}

TEST(OutputHolderTest, TheHolderAcceptsTextAndPictureOutputsAndKeepsNothing) {
    COutDrawDispHolder holder;
    const struct {
        int kind;
        int accepted;
    } cases[] = {{8, 1}, {16, 1}, {4, 0}, {0, 0}};
    // A null record is fine here, as acceptance depends on the kind alone.
    for (const auto& c : cases)
        EXPECT_EQ(c.accepted, holder.ReceiveOutput(c.kind, nullptr)) << c.kind;
    OutputDisplayRecord record;
    holder.Display(record, 8);
    holder.MoveTo(RECT{0, 0, 10, 10});
    holder.Show(TRUE);
    EXPECT_EQ(0u, holder.GetParamCount());
}

} // namespace
