// The Gann page: the link record's kind letter picks the square or the hexagon (each made once and
// kept), the tool starts at the instrument's reference price, the keys zoom and move it, and the
// page's requests are those of the linked view's pane.
#include "lmr/chart/drawing/figures/bar_information.h"
#include "lmr/chart/drawing/lines/cut_gann_analysis.h"
#include "lmr/chart/framework/code_lookups.h"

#include "lmr/chart/drawing/lines/draw_gann_hexagon.h"
#include "lmr/chart/drawing/lines/draw_gann_square.h"
#include "lmr/chart/framework/cut_pane_test_support.h"

#include "common/stock/stock_user_info.h"
#include "platform/window/menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// A pane of the linked view whose request is one recognisable packet.
class PacketPane : public CUODrawObj {
public:
    // Returns its packet instead of filling the lists, which leads the Gann pane through the
    // branch that copies a returned array. Ownership of the array passes to the caller.
    BYTE* MakeAsk(StockUserInfo**, BYTE serial, int* outLength, int, std::vector<StockUserInfo*>*,
                  AskPacketList*, std::vector<int>*) override {
        auto* packet = new BYTE[28]{};
        // The serial in the first byte lets the test see that the pane passed it on unchanged.
        packet[0] = serial;
        packet[4] = 0x01;
        packet[5] = 0x02;
        *outLength = 28;
        return packet;
    }
};

// A page whose linked view the test sets; null, the default, makes it a page without one.
class LinkedView : public RecordingUOView {
public:
    CUOView* GetLinkedView() override { return linked; }
    CUOView* linked = nullptr;
};

class GannPaneTest : public pane_testing::PaneTest {
protected:
    void SetUp() override {
        PaneTest::SetUp();
        stock = Stock(0x1101, "600036");
        // A fatal failure in SetUp keeps the test body from running, so the tests use stock
        // without checking it again.
        ASSERT_NE(stock, nullptr);
    }
    // Opens the Gann page of the instrument with the kind letter, as the view does.
    CCutGannAnalysis* Open(char kind) {
        StockLinkParam record{};
        record.type = 116;
        record.flags = static_cast<BYTE>(kind);
        record.code = stock->code;
        // The record has to be in place before OpenGann, because the tool is chosen by the letter
        // in it.
        view.SetPageRecord(&record);
        view.OpenGann(stock);
        // Gives null when the current pane is of another class.
        return dynamic_cast<CCutGannAnalysis*>(view.GetCurrentCut());
    }

    StockUserInfo* stock = nullptr;
};

// The steps build on one another: each opening meets the pane and the tools that the earlier ones
// left behind.
TEST_F(GannPaneTest, TheKindLetterPicksAToolThatIsKeptAcrossSwitches) {
    CCutGannAnalysis* pane = Open('p');
    ASSERT_NE(pane, nullptr);
    auto* square = dynamic_cast<CDrawGannSquare*>(pane->GetGannFigure());
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->GetParent(), pane);
    EXPECT_NE(view.GetObjectList()->Find(square), nullptr) << "the view draws the tool";

    // The same letter again takes the path through FindTool: the square is hidden, found by its id
    // and shown once more.
    EXPECT_EQ(Open('p'), pane) << "one pane per view";
    EXPECT_EQ(pane->GetGannFigure(), square) << "the same square again";

    auto* hexagon = dynamic_cast<CDrawGannHexagon*>(Open('q')->GetGannFigure());
    ASSERT_NE(hexagon, nullptr);
    EXPECT_FALSE(square->IsVisible()) << "the square stays a hidden child";
    EXPECT_TRUE(hexagon->IsVisible());

    EXPECT_EQ(Open('p')->GetGannFigure(), square);
    EXPECT_TRUE(square->IsVisible());
    EXPECT_FALSE(hexagon->IsVisible());
    // Four openings have made two children, since a tool that is found again is not added a second
    // time.
    EXPECT_EQ(pane->GetChildCount(), 2);

    // Setup drops the old tool before it looks at the letter, so the square is hidden although
    // nothing replaces it.
    Open('x');
    EXPECT_EQ(pane->GetGannFigure(), nullptr) << "an unknown letter shows no tool";
    EXPECT_FALSE(square->IsVisible());
}

// Without a frame, 12340 is divided by the default 1000 and gives 12.34. The row with a frame
// computes its price from the unit of the code, so the test does not tie itself to one unit.
TEST_F(GannPaneTest, TheToolStartsAtTheReferencePriceInTheInstrumentsUnits) {
    StockUserInfo priced;
    // The price is set on a copy, which leaves the fixture's instrument as it was.
    priced.CopyFrom(stock);
    priced.prevClose = 12340;
    const struct {
        const char* what;
        bool withFrame;
        float price;
    } cases[] = {
        {"the frame's price unit of the code", true, 12340.0f / GetCodePriceUnit(&priced.code)},
        {"without a frame a thousandth", false, 12.34f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingUOView own;
        // The frame has to be set before Setup, which looks up the unit and the decimals of the
        // code only if the view has a main frame.
        if (c.withFrame)
            own.SetMainFrame(&frame);
        CCutGannAnalysis pane(RECT{0, 0, 400, 300}, &own, &priced);
        StockLinkParam record{};
        record.flags = 'p';
        // With the record left at zero, Setup would choose no tool and the pointer checked below
        // would be null.
        pane.SetLinkRecord(&record);
        pane.Setup(&priced, &own);
        ASSERT_NE(pane.GetGannFigure(), nullptr);
        EXPECT_FLOAT_EQ(pane.GetGannFigure()->GetStartPrice(), c.price);
        EXPECT_EQ(pane.GetGannFigure()->GetPriceDecimals(), c.withFrame ? GetCodeDecimals(&priced.code) : 2);
    }
}

TEST_F(GannPaneTest, KeysZoomWithinFiveToTwentyCellsAndMoveTheDrawingByTwoPixels) {
    CCutGannAnalysis* pane = Open('q');
    ASSERT_NE(pane, nullptr);
    CDrawGannBase* tool = pane->GetGannFigure();
    // Zoom and offset carry over from row to row. By the limits in the test's name, twenty presses
    // up from 5 would reach 25 but stop at 20. Three presses of Left give x = -6, two of Down y =
    // 4; Right then brings x to -4, Up brings y to 2, and Home clears both.
    const struct {
        UINT key;
        int times;
        int zoom;
        POINT pan;
    } steps[] = {
        {VK_PRIOR, 7, CDrawGannBase::kZoomMin, {0, 0}},
        {VK_NEXT, 20, CDrawGannBase::kZoomMax, {0, 0}},
        {VK_END, 1, CDrawGannBase::kZoomNormal, {0, 0}},
        {VK_LEFT, 3, 10, {-6, 0}},
        {VK_DOWN, 2, 10, {-6, 4}},
        {VK_RIGHT, 1, 10, {-4, 4}},
        {VK_UP, 1, 10, {-4, 2}},
        {VK_HOME, 1, 10, {0, 0}},
        {'A', 1, 10, {0, 0}},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.key);
        for (int i = 0; i < s.times; ++i) {
            // Cleared before each press, so that the check after the loop sees the last press
            // alone, which in the first two rows falls at a limit.
            view.redrawn.clear();
            EXPECT_EQ(pane->OnKeyDown(s.key, 1, 0), 1);
        }
        EXPECT_EQ(tool->GetZoom(), s.zoom);
        EXPECT_EQ(tool->GetPan().x, s.pan.x);
        EXPECT_EQ(tool->GetPan().y, s.pan.y);
        // 'A' has no case in OnKeyDown: the pane takes it and returns 1, but calls neither Zoom
        // nor Pan, so a redraw is not expected.
        if (s.key != 'A') {
            EXPECT_NE(std::find(view.redrawn.begin(), view.redrawn.end(), tool), view.redrawn.end())
                << "every step redraws, also at a limit";
        }
    }
}

// 'z' is neither kind letter, so the pane exists but its tool pointer is null and each handler
// takes its early way out.
TEST_F(GannPaneTest, WithoutAToolNothingIsTaken) {
    CCutGannAnalysis* pane = Open('z');
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->OnKeyDown(VK_PRIOR, 1, 0), 0);
    EXPECT_FALSE(pane->OnLButtonDown(0, 10, 10, &view));
    EXPECT_FALSE(pane->OnLButtonUp(0, 10, 10, &view));
    EXPECT_FALSE(pane->OnLButtonDblClk(0, 10, 10, &view));
    // Moves are the exception: the pane reports them as taken even without a tool.
    EXPECT_TRUE(pane->OnMouseMove(0, 10, 10, &view));
    int result = 0;
    EXPECT_FALSE(pane->OnContextMenu(0, 10, 10, &view, &result));
}

TEST_F(GannPaneTest, ThePagesRequestsAreThoseOfTheLinkedViewsPane) {
    LinkedView page;
    RecordingUOView other;
    PacketPane linkedPane;
    CCutGannAnalysis pane(RECT{}, &page, stock);
    std::vector<StockUserInfo*> stocks;
    AskPacketList packets;
    std::vector<int> lengths;
    // Starts at -1 so that the 0 checked below must come from MakeAsk. It stays 0 in the second
    // call as well, where the size of the packet is found in lengths.
    int length = -1;
    StockUserInfo* asked = stock;

    EXPECT_EQ(pane.MakeAsk(&asked, 7, &length, 0, &stocks, &packets, &lengths), nullptr);
    EXPECT_TRUE(packets.empty()) << "no linked view: an empty batch";
    EXPECT_EQ(length, 0);

    page.linked = &other;
    other.SetCurrentCut(&linkedPane);
    // The first call has already listed the instrument, though it had no linked view to ask;
    // without this the second call would make two entries.
    stocks.clear();
    EXPECT_EQ(pane.MakeAsk(&asked, 7, &length, 0, &stocks, &packets, &lengths), nullptr);
    ASSERT_EQ(packets.size(), 1u);
    EXPECT_EQ(packets[0].size(), 28u);
    EXPECT_EQ(packets[0][0], 7);
    EXPECT_EQ(lengths, std::vector<int>{28});
    ASSERT_EQ(stocks.size(), 1u);
    EXPECT_TRUE(IsSameCode(&stocks[0]->code, &stock->code));
    // Declared after other, linkedPane is destroyed before it, so the view is made to let go of
    // the pointer here.
    other.SetCurrentCut(nullptr);
}

TEST_F(GannPaneTest, EachToolsMenuOffersTheOtherTool) {
    const struct {
        int menu;
        UINT other;
        UINT own;
    } cases[] = {{CDrawGannSquare::kMenuId, 30125, 30124}, {CDrawGannHexagon::kMenuId, 30124, 30125}};
    for (const auto& c : cases) {
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(c.menu));
        HMENU items = menu.GetSubMenu(0)->GetSafeHmenu();
        std::vector<UINT> ids;
        // Separators are collected too, which does not disturb the checks, as they look for
        // particular command ids only.
        for (int i = 0; i < ::GetMenuItemCount(items); ++i)
            ids.push_back(::GetMenuItemID(items, i));
        EXPECT_NE(std::find(ids.begin(), ids.end(), c.other), ids.end()) << c.menu;
        EXPECT_EQ(std::find(ids.begin(), ids.end(), c.own), ids.end()) << c.menu;
        EXPECT_NE(std::find(ids.begin(), ids.end(), 30130u), ids.end()) << "参数设置...";
    }
}

} // namespace

namespace {

// A page that notes the settings dialogs and tips its Gann pane asks for.
class GannNotingView : public RecordingUOView {
public:
    int EditGannSettings(int kind, void*) override {
        kinds.push_back(kind);
        return 0;
    }
    // Copies the texts into strings of its own, because the record is a local of ShowValueTip. The
    // cast holds for the tip message, whose record is a TextPair. The 1 is what ShowValueTip then
    // hands back to its caller.
    int OnPaneMessage(int type, void* record) override {
        const auto* tip = static_cast<const TextPair*>(record);
        tips.push_back(std::to_string(type) + " " + std::string(tip->title) + ":" + std::string(tip->text));
        return 1;
    }
    std::vector<int> kinds;
    std::vector<std::string> tips;
};

class GannPaneCommandTest : public GannPaneTest {
protected:
    // Does the same as Open, but on a view that the test supplies, so that the calls noted there
    // can be read afterwards.
    CCutGannAnalysis* OpenOn(GannNotingView* on, char kind) {
        on->SetMainFrame(&frame);
        StockLinkParam record{};
        record.type = 116;
        record.flags = static_cast<BYTE>(kind);
        record.code = stock->code;
        on->SetPageRecord(&record);
        on->OpenGann(stock);
        return dynamic_cast<CCutGannAnalysis*>(on->GetCurrentCut());
    }
};

} // namespace

TEST_F(GannPaneCommandTest, TheSettingsCommandOpensTheToolsDialog) {
    // The 'z' row has no tool, so even the settings command is refused and no dialog is noted.
    const struct {
        char kind;
        std::vector<int> dialogs;
        BOOL taken;
    } cases[] = {{'p', {112}, TRUE}, {'q', {113}, TRUE}, {'z', {}, FALSE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        GannNotingView page;
        CCutGannAnalysis* pane = OpenOn(&page, c.kind);
        ASSERT_NE(pane, nullptr);
        EXPECT_FALSE(pane->OnCommand(30124, 0)) << "other commands are the page's";
        EXPECT_EQ(c.taken, pane->OnCommand(30130, 0));
        EXPECT_EQ(c.dialogs, page.kinds);
        page.FreeCreatedObjects();
    }
}

TEST_F(GannPaneCommandTest, TheSquaresCellTipGoesToThePage) {
    GannNotingView page;
    CCutGannAnalysis* pane = OpenOn(&page, 'p');
    ASSERT_NE(pane, nullptr);
    auto* square = dynamic_cast<CDrawGannSquare*>(pane->GetGannFigure());
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(0, pane->ShowValueTip(0, 50, 50, &page, 0)) << "no cells before a layout";
    // The test does not draw, so it makes the layout itself: first the rectangles, then the
    // cleared flag, then RecalcLayout, which depends on both.
    square->SetRects(CRect(0, 0, 470, 490));
    square->SetLayoutDone(0);
    square->RecalcLayout();
    const CRect cell = square->GetCell(1)->rect;
    EXPECT_EQ(1, pane->ShowValueTip(0, cell.CenterPoint().x, cell.CenterPoint().y, &page, 0));
    ASSERT_EQ(1u, page.tips.size());
    // A find result of 0 means that the text begins with this string; whatever follows the cell's
    // number is left open.
    EXPECT_EQ(0u, page.tips[0].find("30010 江恩工具:编号：1\r\n")) << page.tips[0];
    page.FreeCreatedObjects();
}
