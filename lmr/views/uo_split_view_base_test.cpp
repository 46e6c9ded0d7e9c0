// The analysis unit of a split page: an empty unit asks for its content, and every unit the split
// makes takes the next number of its frame.
#include "lmr/views/uo_split_view_base.h"

#include "lmr/settings/public_data.h"
#include "lmr/views/views_test_support.h"

#include "lmr/tables/command_ids.h"
#include "lmr/views/menu_test_support.h"
#include "lmr/views/st_splitter_wnd.h"
#include "lmr/views/view_quote.h"
#include "lmr/views/view_report.h"
#include "lmr/views/zov_cool_tab.h"

#include "common/config/comm_notify_record.h"
#include "common/config/config_test_support.h"
#include "common/messages/registered_messages.h"
#include "common/stock/bourse_registry.h"
#include "common/stock/demo_markets.h"
#include "common/store/local_data_path.h"
#include "platform/base/archive.h"
#include "platform/base/mem_file.h"
#include "platform/base/resting_state.h"
#include "platform/gdi/sys_colors.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/create_context.h"
#include "platform/window/input_injection.h"
#include "platform/window/paint_api.h"

#include <set>

using namespace views_testing;

namespace uo_split_view_base_test {

// Gives each test a page frame, demo markets and default settings, so colours and captions do not
// depend on an earlier run. The helpers look at a unit from outside: by the pixels it painted, by
// the menu it offered, and by what a second unit makes of its stored block.
class SplitUnitTest : public PageFrameTest {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        UseDemoMarketsInTestFolder();
        // The settings' colours and fonts as a fresh program folder has them.
        GetPublicData()->InitDefaults();
    }
    // The pixels of the hint's colour in the unit's middle strip.
    int HintPixels(CWnd* window, COLORREF hint) {
        // Reads the 16 rows around the middle, where the vertically centred hint lies: for a
        // client area 200 high these are rows 92 to 107. Only exact matches count, so the softened
        // edges of smoothed text are left out, and a caller should ask for a minimum rather than
        // an exact number.
        CRect client;
        window->GetClientRect(&client);
        int count = 0;
        for (int x = 0; x < client.Width(); ++x)
            for (int y = client.Height() / 2 - 8; y < client.Height() / 2 + 8; ++y)
                if (platform::WindowPixel(window->m_hWnd, {x, y}) == hint)
                    ++count;
        return count;
    }
    void TearDown() override {
        // The base fixture goes down before the market data is freed, so whatever it takes down
        // can still read that data.
        PageFrameTest::TearDown();
        FreeAllBourseInfo();
        platform::BringStatesToRest();
    }
    // A right click on the unit, answered by choosing the command; the menu offered, as text.
    std::string RightClickChoosing(CWnd* unit, INT_PTR command) {
        std::string offered;
        platform::testing::ModalAnswers answers;
        // The answer is set up before the click, because the menu is modal and the SendMessage
        // below would otherwise wait for a choice. The callback runs while the popup is open, the
        // one time its menu can be read.
        answers.Act(
            platform::ModalKind::Menu,
            [&offered](HWND popup) {
                // MN_GETHMENU asks the popup window for the menu it shows.
                if (CMenu* menu =
                        CMenu::FromHandle(reinterpret_cast<HMENU>(::SendMessage(popup, MN_GETHMENU, 0, 0))))
                    offered = DescribeMenu(menu);
            },
            command);
        unit->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(20, 20));
        // Lets messages still waiting be handled, so the caller sees the state after the chosen
        // command.
        platform::testing::RunUntilIdle();
        return offered;
    }
    // A new unit that read the unit's block as the page document stores and reads it (version 7).
    CUOSplitViewBase* Reopened(CUOSplitViewBase* unit) {
        // The version must be the same for storing and loading, as both sides run the same
        // Serialize; it goes back to 0 before the helper returns.
        SetPageFileVersion(7);
        CMemFile memory;
        {
            // The archive buffers what it writes, so it is closed and gone before the length of
            // the file is read.
            CArchive ar(&memory, CArchive::store);
            unit->Serialize(ar);
            ar.Close();
        }
        // The length is read before Detach, which leaves the file empty and passes the buffer to
        // the caller, who then has to free it.
        const auto length = static_cast<UINT>(memory.GetLength());
        BYTE* stored = memory.Detach();
        std::string bytes(reinterpret_cast<const char*>(stored), length);
        std::free(stored);
        // This file reads straight from the string's memory without owning it. The string is
        // declared first and so outlives the file.
        CMemFile in(reinterpret_cast<BYTE*>(bytes.data()), length);
        auto* reopened = MakeView<CUOSplitViewBase>(CRect(0, 0, 400, 200));
        // The new unit goes through its initial update while still empty, and reads the stored
        // block after that.
        reopened->OnInitialUpdate();
        {
            CArchive ar(&in, CArchive::load);
            reopened->Serialize(ar);
            ar.Close();
        }
        SetPageFileVersion(0);
        return reopened;
    }
    // The same inversion that DrawViewContent applies to the border colour, so the helper follows
    // the settings and holds no fixed colour.
    COLORREF HintColour() { return GetPublicData()->GetColorProperty(135)->InvertColor(); }
    void Paint(CWnd* window) {
        window->Invalidate(FALSE);
        platform::testing::RunUntilIdle();
    }
};

TEST_F(SplitUnitTest, AnEmptyUnitAsksForItsContentAndAUnitWithContentDoesNot) {
    auto* unit = MakeView<CUOSplitViewBase>(CRect(0, 0, 400, 200));
    unit->OnInitialUpdate();
    Paint(unit);
    EXPECT_GT(HintPixels(unit, HintColour()), 20) << "the hint is drawn in the border colour's complement";
    // With a content shown, GetShownView no longer returns the unit itself, so DrawViewContent
    // returns before it draws the hint.
    CViewCutPage* content = unit->CreateSubView(RUNTIME_CLASS(CViewCutPage), "内容", 1, -1);
    Paint(unit);
    EXPECT_EQ(unit->GetShownView(), content);
    EXPECT_EQ(HintPixels(unit, HintColour()), 0);
}

TEST_F(SplitUnitTest, EachUnitOfASplitTakesTheNextNumber) {
    auto* top = MakeView<CUOSplitViewBase>(CRect(0, 0, 400, 200));
    // The upper unit takes 1 and its two new units 2 and 3; splitting the second of these adds 4
    // and 5. A split unit keeps its number, which is why five are expected although two of the
    // units are split.
    ASSERT_EQ(top->SplitPage(2), 1);
    ASSERT_EQ(top->GetSubPage2()->SplitPage(1), 1);
    // A set drops duplicates, so two units with the same number would leave fewer than five
    // entries. The top unit is put in by hand, in case the frame's list does not name it.
    std::set<SHORT> numbers{top->GetUnitNumber()};
    for (CUOBaseView* view : *frame->GetViewList())
        numbers.insert(dynamic_cast<CUOSplitViewBase*>(view)->GetUnitNumber());
    EXPECT_EQ(numbers, (std::set<SHORT>{1, 2, 3, 4, 5})) << "five units, five numbers";
}

// One menu choice and what must come of it: the class of the new content, the kind in its page
// record, and the six characters of its code.
struct InsertCase {
    int command;
    CRuntimeClass* viewClass;
    LONG kind;
    const char* code;
};

TEST_F(SplitUnitTest, ARightClickOnAnEmptyUnitInsertsTheChosenContent) {
    // The unit itself carries 600036. The first case takes that code over, while the other two
    // must show 000001 and 1A0001, which proves that the unit's code did not overwrite theirs.
    const InsertCase cases[] = {
        {40536, RUNTIME_CLASS(CViewQuote), 105, "600036"},
        {40591, RUNTIME_CLASS(CViewReport), 130, "000001"},
        {40537, RUNTIME_CLASS(CViewQuote), 17, "1A0001"},
    };
    for (const InsertCase& c : cases) {
        SCOPED_TRACE(c.command);
        auto* unit = MakeView<CUOSplitViewBase>(CRect(0, 0, 400, 200));
        unit->OnInitialUpdate();
        StockLinkParam shown{};
        shown.Init();
        shown.code.market = 0x1101;
        // Six characters are copied without a terminator, and the check below likewise builds its
        // string from exactly six.
        std::memcpy(shown.code.code, "600036", 6);
        // The record is set before the menu opens, so the unit's code is there to be taken over
        // when the content is made.
        unit->SetPageRecord(&shown);
        const std::string offered = RightClickChoosing(unit, c.command);
        EXPECT_NE(offered.find("[行情报价表: 40591 沪深报价"), std::string::npos) << offered;
        EXPECT_NE(offered.find("29982 左插入"), std::string::npos) << offered;
        CViewCutPage* content = unit->GetMainChartView();
        ASSERT_NE(content, nullptr);
        EXPECT_TRUE(content->IsKindOf(c.viewClass));
        EXPECT_EQ(content->GetContentId(), c.command);
        EXPECT_EQ(content->GetPageRecord()->type, c.kind);
        EXPECT_EQ(std::string(content->GetPageRecord()->code.code, 6), c.code)
            << "kinds 17, 130, 304 and 320 keep their own code, the others take the unit's";
        // Each case starts from an empty unit of its own, so the menu offered is again that of a
        // unit without content.
        unit->DestroyWindow();
    }
}

TEST_F(SplitUnitTest, InsertingClosesTheShownContentUnlessCtrlIsHeld) {
    auto* unit = MakeView<CUOSplitViewBase>(CRect(0, 0, 400, 200));
    unit->OnInitialUpdate();
    // Counts the child windows that are content pages; other children, such as a tab bar, fail the
    // cast and add nothing.
    auto contents = [unit] {
        int count = 0;
        for (CWnd* child = unit->GetWindow(GW_CHILD); child != nullptr; child = child->GetWindow(GW_HWNDNEXT))
            count += dynamic_cast<CViewCutPage*>(child) != nullptr ? 1 : 0;
        return count;
    };
    // The second insertion replaces the first content, so one is left. With addTab the old one
    // stays behind a tab and there are two. The unknown number then closes the shown content and
    // puts nothing in its place, which leaves one.
    ASSERT_NE(unit->InsertContent(40536, FALSE), nullptr);
    ASSERT_NE(unit->InsertContent(40536, FALSE), nullptr);
    EXPECT_EQ(contents(), 1);
    CViewCutPage* added = unit->InsertContent(40591, TRUE);
    EXPECT_EQ(contents(), 2);
    EXPECT_EQ(unit->GetMainChartView(), added) << "the newest content is shown";
    EXPECT_EQ(unit->InsertContent(40532, FALSE), nullptr);
    EXPECT_EQ(contents(), 1) << "an unknown number only closes the shown content";
}

TEST_F(SplitUnitTest, TheDesignViewCaptionNamesTheUnit) {
    auto* unit = MakeView<CUOSplitViewBase>(CRect(0, 0, 400, 200));
    unit->OnInitialUpdate();
    EXPECT_STREQ(unit->GetTitle(), "") << "an empty unit has no caption";
    unit->InsertContent(40536, FALSE);
    // Bit 0x100 is the design view, which switches the title from the content's own to the unit's
    // number; taking the bit away brings the content's title back.
    unit->AddState(0x100, FALSE);
    CString expected;
    expected.Format("分析单元：%i", static_cast<int>(unit->GetUnitNumber()));
    EXPECT_STREQ(unit->GetTitle(), expected);
    unit->RemoveState(0x100, FALSE);
    EXPECT_STREQ(unit->GetTitle(), unit->GetMainChartView()->GetTitle());
}

TEST_F(SplitUnitTest, WhileTheLinkDialogIsOpenTheFramesViewsShowTheirNumbersAndTheUnitIsMarked) {
    auto* unit = MakeView<CUOSplitViewBase>(CRect(0, 0, 200, 200));
    auto* other = MakeView<CUOSplitViewBase>(CRect(200, 0, 400, 200));
    // The dialog call works on the views the frame lists, and a unit made directly by the test may
    // not be among them. The search keeps a unit that is already listed from being entered twice.
    for (CUOBaseView* view : {static_cast<CUOBaseView*>(unit), static_cast<CUOBaseView*>(other)})
        if (std::find(frame->GetViewList()->begin(), frame->GetViewList()->end(), view) ==
            frame->GetViewList()->end())
            frame->GetViewList()->push_back(view);
    DWORD otherDuring = 0, unitDuring = 0;
    // The states are read inside the callback, because the marks exist only while the dialog runs;
    // after the call the same bits must read 0.
    const INT_PTR result = unit->ShowUnitLinkDialog([&] {
        otherDuring = other->TestState(0x700);
        unitDuring = unit->TestState(0x700);
        return INT_PTR{7};
    });
    EXPECT_EQ(7, result) << "the dialog's result";
    // Both units carry 0x400 and the design view bit 0x100, together 0x500. The unit the dialog
    // was opened for has 0x200 on top, which makes 0x700.
    EXPECT_EQ(0x500u, otherDuring);
    EXPECT_EQ(0x700u, unitDuring);
    EXPECT_EQ(0u, other->TestState(0x700));
    EXPECT_EQ(0u, unit->TestState(0x700));
}

TEST_F(SplitUnitTest, AUnitKeepsItsContentThroughThePage) {
    auto* unit = MakeView<CUOSplitViewBase>(CRect(0, 0, 400, 200));
    unit->OnInitialUpdate();
    ASSERT_NE(unit->InsertContent(40536, FALSE), nullptr);
    CUOSplitViewBase* reopened = Reopened(unit);
    CViewCutPage* content = reopened->GetMainChartView();
    ASSERT_NE(content, nullptr);
    EXPECT_TRUE(content->IsKindOf(RUNTIME_CLASS(CViewQuote)));
    EXPECT_EQ(content->GetContentId(), 40536);
    EXPECT_EQ(content->GetPageRecord()->type, 105);
    // OnCreate gave the reopened unit a number before the load; whatever that was, it must end
    // with the stored one.
    EXPECT_EQ(reopened->GetUnitNumber(), unit->GetUnitNumber());
}

TEST_F(SplitUnitTest, ContentAddedWithCtrlGoesOnNumberedTabsThatThePageKeeps) {
    auto* unit = MakeView<CUOSplitViewBase>(CRect(0, 0, 400, 200));
    unit->OnInitialUpdate();
    ASSERT_NE(unit->InsertContent(40536, FALSE), nullptr);
    ASSERT_NE(unit->InsertContent(40536, TRUE), nullptr);
    CViewCutPage* last = unit->InsertContent(40536, TRUE);
    ASSERT_NE(last, nullptr);
    // Collects the captions in tab order, so one comparison checks their number, their order and
    // their texts.
    auto texts = [](CUOTabManagerView* manager) {
        std::vector<std::string> out;
        CZovCoolTab* bar = manager->GetCoolTab();
        for (int i = 0; i < bar->GetItemCount(); ++i)
            out.emplace_back(static_cast<LPCSTR>(bar->GetTCItem(i)->text));
        return out;
    };
    // Each of the three contents has the same base caption, so the tabs are told apart by a
    // running number. The last one added is the one shown.
    EXPECT_EQ(texts(unit), (std::vector<std::string>{"日线图:1", "日线图:2", "日线图:3"}));
    EXPECT_EQ(unit->GetMainChartView(), last);
    EXPECT_TRUE(unit->TestState(CUOBaseView::kStateShowTabBar));

    CUOSplitViewBase* reopened = Reopened(unit);
    ASSERT_EQ(reopened->GetViewCount(), 3) << "the shown content and the two behind tabs";
    // The content that was third, with the caption ending in 3, is stored as the shown one and
    // comes back first without a number. The two others follow with the texts they had, and the
    // shown index is therefore 0.
    EXPECT_EQ(texts(reopened), (std::vector<std::string>{"日线图", "日线图:1", "日线图:2"}))
        << "the shown content first, under its entry's caption; the others keep their texts";
    for (int i = 0; i < 3; ++i) {
        auto* content = dynamic_cast<CViewCutPage*>(reopened->GetViewAt(i));
        ASSERT_NE(content, nullptr);
        EXPECT_TRUE(content->IsKindOf(RUNTIME_CLASS(CViewQuote)));
        EXPECT_EQ(content->GetContentId(), 40536);
        EXPECT_EQ(content->GetPageRecord()->type, 105);
    }
    EXPECT_EQ(reopened->GetShownIndex(), 0);
}

TEST_F(SplitUnitTest, SplittingAUnitMovesAllItsTabsIntoTheFirstNewUnit) {
    auto* unit = MakeView<CUOSplitViewBase>(CRect(0, 0, 400, 200));
    unit->OnInitialUpdate();
    CViewCutPage* first = unit->InsertContent(40536, FALSE);
    CViewCutPage* second = unit->InsertContent(40591, TRUE);
    ASSERT_NE(second, nullptr);
    // Both contents must leave the unit for its first new half, as the same window objects: the
    // first page's parent is now the left unit, and the second page is still the one shown. The
    // right half starts empty.
    ASSERT_EQ(unit->InsertUnitLeftRight(0), 1);
    auto* left = dynamic_cast<CUOSplitViewBase*>(unit->m_pSubPage1);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(unit->GetViewCount(), 0);
    EXPECT_EQ(left->GetViewCount(), 2);
    EXPECT_EQ(first->GetParent(), left);
    EXPECT_EQ(left->GetMainChartView(), second) << "the tab shown before stays shown";
    EXPECT_EQ(dynamic_cast<CUOSplitViewBase*>(unit->m_pSubPage2)->GetMainChartView(), nullptr);
}

TEST_F(SplitUnitTest, TheUnitCommandsToggleTheirBitsAndCloseTheContent) {
    auto* unit = MakeView<CUOSplitViewBase>(CRect(0, 0, 400, 200));
    unit->OnInitialUpdate();
    // Pairs each toggling command with its state bit. 40509 and 40515 are missing from the list
    // because they are not the unit's own commands.
    const struct {
        UINT command;
        DWORD bit;
    } toggles[] = {{40510, 0x800},  {40511, 0x2000},    {40512, 0x4000},
                   {40513, 0x8000}, {40514, 0x8000000}, {40516, 0x20000000}};
    for (const auto& t : toggles) {
        SCOPED_TRACE(t.command);
        // The bit is set through WM_COMMAND and cleared by a direct call, so the message map and
        // RunUnitCommand are both tried with each command.
        unit->SendMessage(WM_COMMAND, t.command, 0);
        EXPECT_TRUE(unit->TestState(t.bit));
        EXPECT_TRUE(unit->RunUnitCommand(t.command));
        EXPECT_FALSE(unit->TestState(t.bit));
    }
    EXPECT_FALSE(unit->RunUnitCommand(40509)) << "the link settings are the frame's";
    ASSERT_NE(unit->InsertContent(40536, FALSE), nullptr);
    // The lock is set while there is content, so that the closing command, 40508, can be seen to
    // clear it together with the content.
    unit->RunUnitCommand(40511);
    EXPECT_TRUE(unit->IsWidthLocked());
    EXPECT_TRUE(unit->RunUnitCommand(40508));
    EXPECT_EQ(unit->GetMainChartView(), nullptr);
    EXPECT_FALSE(unit->IsWidthLocked()) << "closing the content frees the cell";
    // Once the unit is split, RunUnitCommand answers FALSE and must leave the bit as it was, which
    // the last check confirms.
    ASSERT_EQ(unit->SplitPage(2), 1);
    EXPECT_FALSE(unit->RunUnitCommand(40510)) << "a split unit takes no unit command";
    EXPECT_FALSE(unit->TestState(0x800));
}

// A nested splitter whose bars' asked-for sizes the test reads.
class LockProbeSplitter : public ST_SplitterWnd {
public:
    LockProbeSplitter() : ST_SplitterWnd(0, TRUE) {}
    int IdealColumn(int col) const { return m_pColInfo[col].nIdealSize; }
    int IdealRow(int row) const { return m_pRowInfo[row].nIdealSize; }
};

TEST_F(SplitUnitTest, ALockedWidthOrHeightKeepsTheSplitterBarsBesideTheCell) {
    // The two rounds mirror each other: side by side, the width lock (40511) must hold the column;
    // one above the other, the height lock (40512) must hold the row.
    for (const BOOL columns : {TRUE, FALSE}) {
        SCOPED_TRACE(columns);
        auto splitter = std::make_unique<LockProbeSplitter>();
        ASSERT_TRUE(
            splitter->CreateStatic(frame, columns ? 1 : 2, columns ? 2 : 1, WS_CHILD | WS_VISIBLE, 0xE901));
        CCreateContext context;
        splitter->CreateView(0, 0, RUNTIME_CLASS(CUOSplitViewBase), CSize(100, 100), &context);
        splitter->CreateView(columns ? 0 : 1, columns ? 1 : 0, RUNTIME_CLASS(CUOSplitViewBase),
                             CSize(100, 100), &context);
        auto* first = dynamic_cast<CUOSplitViewBase*>(splitter->GetPane(0, 0));
        ASSERT_NE(first, nullptr);
        // Drags the bar after the first cell to the given place and returns the size the splitter
        // then asks for, so a refused drag shows as an unchanged number.
        auto track = [&](int at) {
            if (columns)
                splitter->TrackColumnSize(at, 0);
            else
                splitter->TrackRowSize(at, 0);
            return columns ? splitter->IdealColumn(0) : splitter->IdealRow(0);
        };
        const int before = columns ? splitter->IdealColumn(0) : splitter->IdealRow(0);
        first->RunUnitCommand(columns ? 40511 : 40512);
        EXPECT_EQ(track(70), before) << "the locked cell keeps its size";
        // Sets the lock of the other direction and then toggles the first one off. The cell is
        // still locked, but across the bar's movement, so the same drag to 70 must now take
        // effect.
        first->RunUnitCommand(columns ? 40512 : 40511);
        first->RunUnitCommand(columns ? 40511 : 40512);
        EXPECT_NE(track(70), before) << "the other lock leaves this bar free";
        splitter->DestroyWindow();
    }
}

TEST_F(SplitUnitTest, TheTabMenuInsertsContentIntoTheUnit) {
    auto* unit = MakeView<CUOSplitViewBase>(CRect(0, 0, 400, 200));
    unit->OnInitialUpdate();
    unit->InsertContent(40536, FALSE);
    unit->InsertContent(40536, TRUE);
    frame->pageId = 26043;
    platform::testing::ModalAnswers answers;
    // The menu's text is of no interest here, so the callback is empty and the popup is simply
    // answered with 40591.
    answers.Act(
        platform::ModalKind::Menu, [](HWND) {}, 40591);
    // Stands in for the notice the tab bar sends on a right click beside its tabs. The record is
    // on the stack, which is enough because SendMessage returns after the menu has been dealt
    // with.
    TabNotifyInfo info{kTabNotifyRightClickOutside, unit->GetCoolTab()};
    unit->SendMessage(messages::ActiveTabRightUpMessage(), static_cast<WPARAM>(kTabNotifyRightClickOutside),
                      reinterpret_cast<LPARAM>(&info));
    platform::testing::RunUntilIdle();
    // There were two contents. The shown one is closed and the chosen one comes in, so the number
    // stays at two while the shown content becomes 40591.
    EXPECT_EQ(unit->GetViewCount(), 2) << "without Ctrl the shown content makes way";
    ASSERT_NE(unit->GetMainChartView(), nullptr);
    EXPECT_EQ(unit->GetMainChartView()->GetContentId(), 40591);
}

// Esc in the content of a zoomed unit three splits deep gives every cell its size back, through the
// frame's zoom command as the user would give it; Esc with nothing zoomed leaves the sizes.
TEST_F(SplitUnitTest, EscInAZoomedUnitsContentZoomsTheUnitBack) {
    // Builds the depth by splitting the top unit, then its second half, then the second half of
    // that. The unit under test is the first half of the innermost split, so three splitters stand
    // between it and the frame.
    auto* top = MakeView<CUOSplitViewBase>(CRect(0, 0, 600, 400));
    ASSERT_EQ(top->SplitPage(2), 1);
    ASSERT_EQ(top->GetSubPage2()->SplitPage(1), 1);
    auto* inner = dynamic_cast<CUOSplitViewBase*>(top->GetSubPage2()->GetSubPage2());
    ASSERT_NE(inner, nullptr);
    ASSERT_EQ(inner->SplitPage(2), 1);
    auto* unit = dynamic_cast<CUOSplitViewBase*>(inner->GetSubPage1());
    ASSERT_NE(unit, nullptr);
    CViewCutPage* content = unit->InsertContent(40536, FALSE);
    ASSERT_NE(content, nullptr);
    // The content has to be the active view before the zoom command is sent, as the frame gets no
    // other word of which cell is meant.
    frame->SetActiveView(content);
    auto size = [unit] {
        CRect rect;
        unit->GetWindowRect(&rect);
        return rect.Size();
    };
    const CSize before = size();
    // Escape with nothing zoomed is tried first, so a unit that always asked the frame to zoom
    // would be caught here by its changed size.
    content->OnEscape(VK_ESCAPE);
    EXPECT_EQ(size(), before) << "nothing zoomed, nothing moves";
    frame->SendMessage(WM_COMMAND, kZoomCellCommand, 0);
    platform::testing::RunUntilIdle();
    // The page is 600 by 400, so these limits leave at most 10 pixels for borders. A unit zoomed
    // in its own splitter alone would be far smaller.
    ASSERT_GE(size().cx, 590) << "zoomed in all three splitters";
    ASSERT_GE(size().cy, 390);
    EXPECT_EQ(content->OnEscape(VK_ESCAPE), 1);
    platform::testing::RunUntilIdle();
    EXPECT_EQ(size(), before);
    // An index of -1 means that no cell of this splitter is zoomed, so the state has gone back
    // along with the size.
    EXPECT_EQ(dynamic_cast<ST_SplitterWnd*>(unit->GetParent())->GetZoomIndex(), -1);
}

// Among several units each is framed by one pixel, in the current unit's colour around the one whose
// content is the frame's active view; its content keeps clear of the frame. A unit alone has none.
TEST_F(SplitUnitTest, AmongSeveralUnitsTheCurrentOneIsFramedInItsOwnColour) {
    auto* unit = MakeView<CUOSplitViewBase>(CRect(0, 0, 200, 200));
    unit->OnInitialUpdate();
    CViewCutPage* content = unit->InsertContent(40536, FALSE);
    ASSERT_NE(content, nullptr);
    // The content's place is turned into the unit's client coordinates, so an unframed content
    // starts at 0,0.
    auto contentRect = [&] {
        CRect rect;
        content->GetWindowRect(&rect);
        unit->ScreenToClient(&rect);
        return rect;
    };
    const COLORREF border = GetPublicData()->GetColorProperty(CUOSplitViewBase::kUnitBorderColourId)->colour;
    const COLORREF current =
        GetPublicData()->GetColorProperty(CUOSplitViewBase::kCurrentUnitColourId)->colour;
    // With equal colours the pixel checks below would pass whichever one was drawn.
    ASSERT_NE(border, current);
    // The frame's list is set by hand, because the number of views in it decides whether a unit
    // frames itself.
    frame->GetViewList()->assign({unit});
    // The empty rectangle does not become the unit's size, as the check below still finds 200 by
    // 200; the call makes the unit lay out its content again after the list has changed.
    unit->SetPageRect(RECT{}, -1);
    EXPECT_EQ(contentRect(), CRect(0, 0, 200, 200)) << "alone, the content fills the unit";
    auto* other = MakeView<CUOSplitViewBase>(CRect(200, 0, 400, 200));
    frame->GetViewList()->assign({unit, other});
    unit->SetPageRect(RECT{}, -1);
    // One pixel is given up on each side: 0 to 200 becomes 1 to 199 in both directions.
    EXPECT_EQ(contentRect(), CRect(1, 1, 199, 199));
    // First the unit's own content is active and the current colour is expected, then the
    // neighbour is active and the frame must fall back to the border colour.
    for (CViewCutPage* active : {static_cast<CViewCutPage*>(content), static_cast<CViewCutPage*>(other)}) {
        frame->SetActiveView(active);
        unit->OnFrameActivate(2);
        // RDW_FRAME is needed for the non-client paint message, which the unit handles;
        // invalidating the client area alone would not send it.
        unit->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE);
        platform::testing::RunUntilIdle();
        const COLORREF expected = active == content ? current : border;
        // The middle of each edge is read. The unit is 200 wide and high, so the last column and
        // the last row are 199.
        for (POINT at : {POINT{0, 100}, POINT{100, 0}, POINT{199, 100}, POINT{100, 199}})
            EXPECT_EQ(platform::WindowPixel(unit->m_hWnd, at), expected) << at.x << "," << at.y;
    }
}

// In design view a unit with content draws its caption strip, in the tip colours while its links
// are set; out of design view it draws nothing over its content.
TEST_F(SplitUnitTest, InDesignViewAUnitDrawsItsCaptionStrip) {
    auto* unit = MakeView<CUOSplitViewBase>(CRect(0, 0, 300, 200));
    unit->OnInitialUpdate();
    ASSERT_NE(unit->InsertContent(40536, FALSE), nullptr);
    const COLORREF tip = ::GetSysColor(COLOR_INFOBK);
    struct Case {
        DWORD state;
        bool strip;
    };
    // The states are no design view, design view, and design view with the link mark 0x200. Both
    // bits are cleared first, so nothing carries over from the round before.
    for (const Case& c : {Case{0, false}, Case{0x100, true}, Case{0x300, true}}) {
        SCOPED_TRACE(c.state);
        unit->RemoveState(0x300, FALSE);
        unit->AddState(c.state, FALSE);
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        CBitmap bitmap;
        // The unit draws into a 32-bit bitmap, where colours come back exactly. It is filled with
        // an odd colour first, so an untouched pixel can be told from a painted one.
        bitmap.CreateBitmap(300, 200, 1, 32, nullptr);
        CBitmap* old = dc.SelectObject(&bitmap);
        dc.FillSolidRect(0, 0, 300, 200, RGB(1, 2, 3));
        unit->OnDraw(&dc);
        const COLORREF fill = c.state & 0x200 ? tip : GetPublicData()->GetColorProperty(4)->colour;
        // The point is near the right end of the strip, away from the caption's text. In the first
        // round the pixel must differ from the strip's colour, as nothing may be drawn there.
        EXPECT_EQ(dc.GetPixel(290, 5) == fill, c.strip);
        EXPECT_EQ(dc.GetPixel(290, 40), RGB(1, 2, 3)) << "the strip ends at 21";
        // The bitmap is destroyed before the device context, being declared after it, and a bitmap
        // still selected cannot be deleted; so the old one goes back in first.
        dc.SelectObject(old);
    }
}

// A unit's title bar takes its height from the top or the bottom and shows only when wanted; floating
// title bars (option 0x40000000) take no room and are not placed.
TEST_F(SplitUnitTest, TheTitleBarOfAUnitTakesItsRoomUnlessTitleBarsFloat) {
    auto* unit = MakeView<CUOSplitViewBase>(CRect(0, 0, 400, 300));
    auto* bar = new CWnd;
    // The bar starts hidden and 30 high. That height is what the adjusted rectangles below lose.
    ASSERT_TRUE(bar->Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 100, 30), unit, 7));
    unit->m_pExtraBar = bar;
    struct Case {
        DWORD state;
        BOOL floating;
        CRect adjusted;
        bool shown;
        int barTop;
    };
    // The order of the cases matters. The second puts the bar at 300, below the rectangle handed
    // to LayoutBars. In the third it is hidden without being moved, and in the fourth title bars
    // float and it is not placed, so both still find it at 300.
    const Case cases[] = {
        {0x60, FALSE, CRect(0, 30, 400, 300), true, 0},
        {0x40, FALSE, CRect(0, 0, 400, 270), true, 300},
        {0x20, FALSE, CRect(0, 30, 400, 300), false, 300},
        {0x60, TRUE, CRect(0, 0, 400, 300), false, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        unit->RemoveState(0x60, FALSE);
        unit->AddState(c.state, FALSE);
        if (c.floating)
            GetPublicData()->SetOptionBits(CUOSplitViewBase::kFloatingTitleBarsOption, 0);
        else
            GetPublicData()->ClearOptionBits(CUOSplitViewBase::kFloatingTitleBarsOption, 0);
        CRect rect(0, 0, 400, 300);
        unit->AdjustRectForBars(&rect);
        EXPECT_EQ(rect, c.adjusted);
        unit->LayoutBars(0, CRect(0, 0, 400, 300), 0);
        EXPECT_EQ(bar->IsWindowVisible() != FALSE, c.shown);
        CRect placed;
        bar->GetWindowRect(&placed);
        unit->ScreenToClient(&placed);
        EXPECT_EQ(placed.top, c.barTop);
    }
    // The option belongs to the settings and not to the unit, so it is cleared again before the
    // test ends.
    GetPublicData()->ClearOptionBits(CUOSplitViewBase::kFloatingTitleBarsOption, 0);
    // The unit lets go of the bar before it is destroyed, so no later layout can follow a pointer
    // to a deleted window.
    unit->m_pExtraBar = nullptr;
    bar->DestroyWindow();
    delete bar;
}

// A content page that notes the drops it is handed.
class DropNotingPage : public CViewCutPage {
    DECLARE_DYNCREATE(DropNotingPage)
public:
    int OnCompileDragData(WPARAM code, LPARAM data) override {
        dropped.push_back(static_cast<int>(code));
        return static_cast<int>(data) + 1;
    }
    int OnAcceptData(WPARAM, void* record) override {
        accepted.push_back(record);
        return 7;
    }
    std::vector<int> dropped;
    std::vector<void*> accepted;
};
IMPLEMENT_DYNCREATE(DropNotingPage, CViewCutPage)

TEST_F(SplitUnitTest, ADropForTheContentGoesToTheShownContentWithItsAnswer) {
    auto* unit = MakeView<CUOSplitViewBase>(CRect(0, 0, 300, 200));
    unit->OnInitialUpdate();
    EXPECT_EQ(unit->OnCompileDragData(0x1011, 41), 0) << "no content, no answer";
    auto* content =
        dynamic_cast<DropNotingPage*>(unit->CreateSubView(RUNTIME_CLASS(DropNotingPage), "内容", 1, -1));
    ASSERT_NE(content, nullptr);
    // The value 41 goes in and 42 comes out, so the data reached the content and the content's
    // answer came back through the unit.
    EXPECT_EQ(unit->OnCompileDragData(0x1011, 41), 42);
    // A drop with another code must not appear in the content's list, which therefore still holds
    // 0x1011 alone.
    unit->OnCompileDragData(0x1016, 0);
    EXPECT_EQ(content->dropped, std::vector<int>{0x1011}) << "other drops stay the unit's";
}

TEST_F(SplitUnitTest, WhatTheFrameReceivesGoesToTheUnitsShownContent) {
    auto* unit = MakeView<CUOSplitViewBase>(CRect(0, 0, 300, 200));
    unit->OnInitialUpdate();
    CommNotifyRecord record{};
    // Without content the answer here is -1, unlike the 0 that a drop gets.
    EXPECT_EQ(unit->OnAcceptData(0, &record), -1) << "no content";
    auto* content =
        dynamic_cast<DropNotingPage*>(unit->CreateSubView(RUNTIME_CLASS(DropNotingPage), "内容", 1, -1));
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(unit->OnAcceptData(0, &record), 7);
    // The comparison is by address: the content must be given the caller's own record and not a
    // copy of it.
    EXPECT_EQ(content->accepted, std::vector<void*>{&record});
}

} // namespace uo_split_view_base_test
