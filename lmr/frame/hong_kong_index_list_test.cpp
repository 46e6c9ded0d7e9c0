// The Hong Kong index list of the quote menu, filled from the index market's kind table and opened
// in the page frame.
#include "lmr/frame/hong_kong_index_list.h"

#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"

#include "common/formula/stock_link_param.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bourse_test_support.h"
#include "common/stock/code_info.h"
#include "common/stock/fixed_text.h"
#include "common/stock/stock_user_info.h"
#include "platform/window/mdi_frame_wnd.h"
#include "platform/window/menu.h"

#include <string>
#include <vector>

namespace {

// A page frame that writes down the instruments it is asked to open.
class IndexListFrame : public CUOChildFrame {
public:
    // Catches the request that the index command sends to its own window. Other messages take the
    // normal way, so the real menu and command handlers are what is tested.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == messages::CompileDragDataMessage() && wParam == kDragInstrument) {
            // The text is taken out now, because the record is a local of the sending handler and
            // is gone once that returns.
            opened.push_back(
                CodeInfoToText(&reinterpret_cast<const PageOpenParam*>(lParam)->code).GetString());
            // The request stops here, so no page is opened.
            return 1;
        }
        return CUOChildFrame::WindowProc(message, wParam, lParam);
    }
    std::vector<std::string> opened;
};

// Brings up a main window with the recording page frame in it; each test fills the index market,
// then opens the menu and sends commands as a user's clicks would.
class HongKongIndexListTest : public frame_testing::PageFrameTest<CMDIFrameWnd, IndexListFrame> {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        // The registry is process-wide, so each test starts from an empty one.
        FreeAllBourseInfo();
        // The main window hands menu updates to its active child, so the frame has to be active
        // for its handler to be reached.
        main->MDIActivate(frame);
    }
    void TearDown() override {
        FreeAllBourseInfo();
        PageFrameTest::TearDown();
    }
    // The index market with its kind's first position and count over a list of instruments HSI0...
    static void RegisterIndexes(SHORT first, SHORT count, int instruments) {
        RegisterBourse(0x2300, {{"港股指数", 0x2300, count}}, 26960);
        CUOBourseInfo* bourse = FindBourseInfo(0x2300);
        // The market's low byte is 0, so its kind is entry 0. The first position is set separately
        // from the count, which lets a test place the list anywhere or mark it as having none.
        bourse->kinds[0].firstPosition = first;
        // The instruments must exist before their codes and names can be written, and their number
        // may be smaller than the kind's count.
        bourse->SetStockCount(instruments);
        for (int i = 0; i < instruments; ++i) {
            StockUserInfo* stock = bourse->GetStockAt(i);
            const std::string code = "HSI" + std::to_string(i);
            SetFixedFieldText(stock->code.code, sizeof stock->code.code, code.c_str());
            stock->code.market = 0x2300;
            SetFixedFieldText(stock->name, sizeof stock->name, ("指数" + std::to_string(i)).c_str());
        }
    }
    // The list's menu as its update leaves it: "caption#id" items, " greyed" behind a greyed one.
    std::vector<std::string> OpenList() {
        CMenu menu;
        menu.CreatePopupMenu();
        // The popup starts with the placeholder item alone, since the update handler is found
        // through this item's id.
        menu.AppendMenu(MF_STRING, 40822, "港股指数");
        // This message makes the window update the popup's items, as it would just before showing
        // it; no menu appears on screen.
        main->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu.m_hMenu), 0);
        std::vector<std::string> items;
        for (UINT i = 0; i < menu.GetMenuItemCount(); ++i) {
            CString caption;
            menu.GetMenuString(i, caption, MF_BYPOSITION);
            // Read by position, like the caption, so the result follows the order on the menu.
            const bool greyed = menu.GetMenuState(i, MF_BYPOSITION) & MF_GRAYED;
            items.push_back(std::string(caption.GetString()) + "#" +
                            std::to_string(menu.GetMenuItemID(static_cast<int>(i))) +
                            (greyed ? " greyed" : ""));
        }
        menu.DestroyMenu();
        return items;
    }
};

TEST_F(HongKongIndexListTest, TheListStopsAtTheEndOfTheInstrumentsAndItsItemsOpenThem) {
    // First position 3 with a count of 10 would reach position 12, but 8 instruments end the list
    // at 7: five items with ids 40831 to 40835.
    RegisterIndexes(3, 10, 8);
    EXPECT_EQ(OpenList(), (std::vector<std::string>{"指数3#40831", "指数4#40832", "指数5#40833",
                                                    "指数6#40834", "指数7#40835"}));
    frame->SendMessage(WM_COMMAND, 40831, 0);
    frame->SendMessage(WM_COMMAND, 40835, 0);
    // Id 40836 gives place 5 in a list of five, one past its end.
    frame->SendMessage(WM_COMMAND, 40836, 0);
    EXPECT_EQ(frame->opened, (std::vector<std::string>{"HSI3", "HSI7"})) << "past the list nothing opens";
}

TEST_F(HongKongIndexListTest, ASingleListedIndexTakesThePlaceOfTheEmptiedItemAndStaysEnabled) {
    // The only new item lands at the index the placeholder had, so the update pass that is still
    // running must not grey it in the placeholder's stead.
    RegisterIndexes(0, 1, 1);
    EXPECT_EQ(OpenList(), std::vector<std::string>{"指数0#40831"});
    frame->SendMessage(WM_COMMAND, 40831, 0);
    EXPECT_EQ(frame->opened, std::vector<std::string>{"HSI0"});
}

TEST_F(HongKongIndexListTest, AnEmptyOrMissingListShowsNone) {
    // The last two cases register four instruments, so the empty list comes from the kind entry
    // and not from an empty market.
    const struct {
        const char* name;
        bool registered;
        SHORT first;
        SHORT count;
    } cases[] = {
        {"no index market", false, 0, 0},
        {"a count of 0", true, 0, 0},
        {"no first position", true, static_cast<SHORT>(0x8000), 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the market of the previous case would still be registered.
        FreeAllBourseInfo();
        if (c.registered)
            RegisterIndexes(c.first, c.count, 4);
        EXPECT_EQ(OpenList(), std::vector<std::string>{"无#40822 greyed"});
        // A command can arrive although no item carries its id; the handler has to find the list
        // empty and open nothing.
        frame->SendMessage(WM_COMMAND, 40831, 0);
        EXPECT_TRUE(frame->opened.empty());
    }
}

} // namespace
