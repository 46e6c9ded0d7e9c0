// The text main menu walked as a user walks it: arrows and Enter descend, Esc climbs back to the
// entry that was entered, an entry's action asks for an instrument and opens its page.
#include "lmr/views/view_menu_page.h"

#include "lmr/chart/drawing/lines/draw_list.h"
#include "lmr/chart/kline/key_wizard_text.h"
#include "lmr/settings/public_data.h"
#include "lmr/views/menu_action.h"
#include "lmr/views/views_test_support.h"

#include "common/formula/stock_link_param.h"
#include "platform/window/menu_table.h"
#include "platform/window/paint_api.h"

#include <cstring>
#include <string>

using namespace views_testing;
using platform::testing::PressKey;
using platform::testing::RunUntilIdle;

namespace {

// Keeps the records it is told to open.
class OpenedPage : public CViewCutPage {
public:
    // Copies the record, so a test can still read it once the caller's own is gone, and returns
    // without calling the base, so nothing is really shown.
    int GotoStock(const StockLinkParam* record, int, int, CUOView*, int) override {
        opened.push_back(*record);
        return 0;
    }
    std::vector<StockLinkParam> opened;
};

// The fixture answers what a menu entry asks for: the frame opener notes the page id and hands
// back the fixture's frame, and the instrument picker fills in 600000 and returns pickerAnswers.
// An action can so be followed through openedFrames, pickerRuns and target->opened.
class ViewMenuPageTest : public PageFrameTest {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        GetPublicData()->InitDefaults();
        target = MakeView<OpenedPage>(CRect(0, 0, 10, 10));
        frame->currentPage = target;
        services.Fill(PageFrameOpener,
                      [this](int pageId, int, const StockUserInfo*, UINT) -> CPageFrameBase* {
                          openedFrames.push_back(pageId);
                          return frame;
                      });
        services.Fill(GetMenuActionPickers().instrument, [this](CWnd*, StockLinkParam* picked) {
            ++pickerRuns;
            // Six characters are copied without a terminator, so the code has to be compared over
            // 6 bytes. The record is filled even when the answer is false, so a cancelled picker
            // is told by its return value, not by an empty code.
            std::memcpy(picked->code.code, "600000", 6);
            picked->code.market = 0x1101;
            return pickerAnswers;
        });
        page = MakeView<CViewMenuPage>(CRect(0, 0, 600, 400));
        page->OnInitialUpdate();
        // Key presses go to the window with the focus; without this the menu would see none of
        // them.
        page->SetFocus();
        RunUntilIdle();
    }
    void TearDown() override {
        // The wizard text may still point at a test's local string; clearing it keeps a later test
        // from reading a string that is gone.
        SetKeyWizardText(nullptr);
        PageFrameTest::TearDown();
        ResetPublicData();
    }
    void Press(std::initializer_list<UINT> keys) {
        for (UINT key : keys)
            PressKey(key);
        RunUntilIdle();
    }
    CString Current() {
        CString text;
        page->GetList()->GetText(page->GetList()->GetCurrentIndex(), text);
        return text;
    }

    CViewMenuPage* page = nullptr;
    OpenedPage* target = nullptr;
    std::vector<int> openedFrames;
    int pickerRuns = 0;
    bool pickerAnswers = true;
    ServiceSet services;
};

// The first two rows differ by the letters col and by 0x1000, so a style is found within an
// unbroken run of letters. The third row shows that upper case and blanks are accepted: it gives
// 0x200, 0x800 and 0x400.
TEST(MenuHeaderTest, TheHeaderGivesTheListsLayoutStylesAndTitle) {
    const struct {
        const char* text;
        int columns, rows;
        DWORD styles;
        const char* title;
    } cases[] = {
        {"2;10;curcenvcecolrhf;大盘分析", 2, 10, 0x100 | 0x2000 | 0x4000 | 0x1000 | 0x8000, "大盘分析"},
        {"1;-1;curcenvcerhf;报价分析", 1, -1, 0x100 | 0x2000 | 0x4000 | 0x8000, "报价分析"},
        {"1;3;INV MUL CDF", 1, 3, 0x200 | 0x800 | 0x400, "   "},
        {"3;4", 3, 4, 0, "前一"},
        {"5", 5, 7, 0, "前一"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CViewMenuPage::LevelHeader header;
        // Seven rows and 前一 are put in first to show what survives: "5" sets the columns and
        // leaves both, while "3;4" replaces the rows and leaves the title.
        header.rows = 7;
        header.title = "前一";
        CViewMenuPage::ParseHeader(c.text, &header);
        EXPECT_EQ(c.columns, header.columns);
        EXPECT_EQ(c.rows, header.rows);
        EXPECT_EQ(c.styles, header.styles);
        EXPECT_EQ(c.title, header.title);
    }
}

// SplitMenuItem cuts its argument in place: it returns what stands before the question mark and
// leaves what follows in the argument, here 36;4. Without a question mark the whole text is
// returned and the argument becomes empty.
TEST(MenuItemTest, AnEntryIsItsShownTextAndItsAction) {
    CString text = "４．６０分钟?36;4";
    EXPECT_EQ("４．６０分钟", SplitMenuItem(text));
    EXPECT_EQ("36;4", text);
    text = "８．退出系统";
    EXPECT_EQ("８．退出系统", SplitMenuItem(text));
    EXPECT_EQ("", text);
}

TEST_F(ViewMenuPageTest, AKLineEntryAsksForTheInstrumentAndOpensItsPeriod) {
    ASSERT_NE(nullptr, page->GetList());
    EXPECT_EQ("１．大盘分析", Current());
    // Three steps down from entry 0 reach entry 3; the same walk one level deeper reaches the
    // 60-minute entry, whose action 36;4 arrives as type 36 and flags 4.
    Press({VK_DOWN, VK_DOWN, VK_DOWN});
    EXPECT_EQ("４．技术分析", Current());
    Press({VK_RETURN});
    EXPECT_EQ("技术分析", page->GetTitle());
    EXPECT_FALSE(page->IsAtRootMenu());
    Press({VK_DOWN, VK_DOWN, VK_DOWN});
    EXPECT_EQ("４．６０分钟", Current());
    Press({VK_RETURN});
    EXPECT_EQ(1, pickerRuns);
    ASSERT_EQ(1u, target->opened.size());
    EXPECT_EQ(36, target->opened[0].type);
    EXPECT_EQ(4, target->opened[0].flags);
    EXPECT_EQ(0, std::memcmp("600000", target->opened[0].code.code, 6));
    EXPECT_EQ(std::vector<int>{-1}, openedFrames) << "the default page frame shows it";
    EXPECT_EQ(target->m_hWnd, ::GetFocus()) << "the opened page takes the focus";

    // Opening the page moved the focus to target, so Esc would go there unless the menu gets the
    // focus back.
    page->SetFocus();
    Press({VK_ESCAPE});
    EXPECT_TRUE(page->IsAtRootMenu());
    EXPECT_EQ("４．技术分析", Current()) << "back at the entry that was entered";
    Press({VK_ESCAPE});
    EXPECT_TRUE(page->IsAtRootMenu());
}

TEST_F(ViewMenuPageTest, ACancelledPickerAndAnEntryWithoutACaseOpenNothing) {
    Press({VK_DOWN, VK_DOWN, VK_RETURN});
    pickerAnswers = false;
    Press({VK_RETURN});
    EXPECT_EQ(1, pickerRuns);
    EXPECT_TRUE(target->opened.empty());
    // Esc returns to the third entry, Up goes to the second, Enter descends, and Down with Enter
    // acts on the second entry there. A picker count still at 1 shows that this action did not
    // ask.
    Press({VK_ESCAPE, VK_UP, VK_RETURN, VK_DOWN, VK_RETURN});
    EXPECT_EQ("报价分析", page->GetTitle());
    EXPECT_EQ(1, pickerRuns) << "type 114 asks for nothing";
    EXPECT_TRUE(target->opened.empty());
}

TEST_F(ViewMenuPageTest, TheMarketOverviewLaysItsEntriesOutInTwoColumnsOfTen) {
    Press({VK_RETURN});
    EXPECT_EQ("大盘分析", page->GetTitle());
    CDrawList* list = page->GetList();
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(2, list->ColumnCount());
    EXPECT_EQ(10, list->RowCount());
    RECT first{}, eleventh{};
    // Entries fill one column before the next begins: with 10 rows, entries 0 to 9 take the first
    // column and entry 10 starts the second at row 0.
    const POINT a = list->CellOf(0), k = list->CellOf(10);
    list->CellRect(a.x, a.y, &first);
    list->CellRect(k.x, k.y, &eleventh);
    EXPECT_EQ(first.top, eleventh.top) << "the eleventh entry heads the second column";
    EXPECT_GT(eleventh.left, first.left);
    // The entries' text colour shows in both halves of the first row.
    page->Invalidate();
    RunUntilIdle();
    const COLORREF text = GetPublicData()->m_colors[2].colour;
    auto shows = [&](const RECT& cell) {
        for (int y = cell.top; y < cell.bottom; ++y)
            for (int x = cell.left; x < cell.right; ++x)
                if (platform::WindowPixel(page->m_hWnd, {x, y}) == text)
                    return true;
        return false;
    };
    EXPECT_TRUE(shows(first));
    EXPECT_TRUE(shows(eleventh));
}

TEST_F(ViewMenuPageTest, EnterWhileTheKeyboardWizardHoldsTextActsOnNothing) {
    CString typed = "60";
    SetKeyWizardText(&typed);
    Press({VK_RETURN});
    EXPECT_TRUE(page->IsAtRootMenu());
    SetKeyWizardText(nullptr);
    Press({VK_RETURN});
    EXPECT_FALSE(page->IsAtRootMenu());
}

TEST_F(ViewMenuPageTest, F12TellsTheActiveFrameToTradeAndPassesOn) {
    frame->trace.clear();
    Press({VK_F12});
    ASSERT_FALSE(frame->trace.empty());
    EXPECT_EQ("command28912", frame->trace.front());
}

TEST_F(ViewMenuPageTest, AMarketOverviewEntryGoesToTheDefaultFrameAsItsCommand) {
    Press({VK_RETURN});
    frame->trace.clear();
    Press({VK_DOWN, VK_RETURN});
    EXPECT_EQ(std::vector<int>{-1}, openedFrames);
    EXPECT_EQ(Trace{"command28466"}, frame->trace);
}

// The text menu's market overview and the index page's own menu offer the same pages: each entry
// names the page that its command opens, as the index page's menu names it.
TEST_F(ViewMenuPageTest, EachMarketOverviewEntryNamesThePageItsCommandOpens) {
    constexpr UINT kIndexPageMenu = 26036;
    HMENU indexMenu = ::LoadMenu(nullptr, MAKEINTRESOURCE(kIndexPageMenu));
    ASSERT_NE(nullptr, indexMenu);
    HMENU indexPages = ::GetSubMenu(indexMenu, 0);
    Press({VK_RETURN});
    ASSERT_EQ("大盘分析", page->GetTitle());
    for (int entry = 0; entry < 19; ++entry) {
        const CString label = Current();
        frame->trace.clear();
        Press({VK_RETURN});
        ASSERT_FALSE(frame->trace.empty()) << label;
        const UINT command = static_cast<UINT>(std::stoul(frame->trace[0].substr(std::strlen("command"))));
        // The name stays empty when the index menu lacks the command, and the comparison below
        // then fails with that command in its message.
        std::string name;
        for (int at = 0; at < ::GetMenuItemCount(indexPages); ++at)
            if (::GetMenuItemID(indexPages, at) == command)
                name = platform::MenuItemName(indexPages, static_cast<UINT>(at));
        // The entry number and the full-width dot are cut off; the dot takes several bytes, so its
        // own length is added, not 1.
        const int dot = label.Find("．");
        EXPECT_EQ(name, std::string(label.Mid(dot + std::strlen("．")))) << command;
        // The command opened its page in the default frame: the menu takes the keys again.
        page->SetFocus();
        Press({VK_DOWN});
    }
    ::DestroyMenu(indexMenu);
}

} // namespace
