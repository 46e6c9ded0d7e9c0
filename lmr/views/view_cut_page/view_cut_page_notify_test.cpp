#include "lmr/views/view_cut_page/view_cut_page.h"

#include "lmr/chart/framework/pane_notify_record.h"
#include "lmr/views/views_test_support.h"

#include "common/formula/stock_link_param.h"
#include "common/messages/carrier_codes.h"
#include "common/messages/drag_records.h"
#include "common/messages/registered_messages.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/dialog_manager.h"

#include <memory>

using namespace views_testing;
using platform::ModalKind;
using platform::testing::ModalAnswers;

namespace {

// A pane that logs the commands of its page: the code, and the kind of the record when one came.
class CommandPane : public StubPane {
public:
    using StubPane::StubPane;
    int OnPaneCommand(int command, LPARAM data) override {
        std::string entry = std::to_string(command);
        const bool raw = command == 0x1000 || command == 0x1016 || command == 0x1018 || command == 0x101A ||
                         command == 0x4000000;
        if (raw)
            entry += "/raw" + std::to_string(data);
        else
            entry += "/kind" + std::to_string(reinterpret_cast<const PaneNotifyRecord*>(data)->kind);
        commands.push_back(entry);
        return answer;
    }
    std::vector<std::string> commands;
    int answer = 9;
};

class PageNotifyTest : public PageFrameTest {
protected:
    CViewCutPage* Page(CommandPane** out) {
        auto* page = MakeView<CViewCutPage>();
        panes.push_back(std::make_unique<CommandPane>(CRect(0, 0, 10, 10), "pane"));
        page->AddObject(panes.back().get());
        page->SetCurrentCut(panes.back().get());
        *out = panes.back().get();
        return page;
    }
    std::vector<std::unique_ptr<CommandPane>> panes;
};

TEST_F(PageNotifyTest, ADroppedFormulaReachesThePaneOfTheActivePageAsItsCode) {
    CommandPane* pane = nullptr;
    CViewCutPage* page = Page(&pane);
    frame->SetActivePage(page);
    struct Case {
        int code;
        const char* reaches;
        int result;
    } cases[] = {
        {0x1009, "4096/raw5", 0},                             // indicator groups
        {0x1016, "4118/raw5", 9},                             // a text
        {0x1018, "4120/raw5", 9},   {0x101B, "4122/raw5", 0}, // a style
        {0x1004, "4100/kind11", 9},                           // a formula dropped
        // A formula chosen, picked or handed on travels in the record of formula data.
        {0x1002, "4098/kind14", 9},
        {0x1003, "4099/kind14", 9},
        {0x1005, "4101/kind14", 9},
        {0x1006, "4102/kind14", 9},
    };
    for (const Case& c : cases) {
        pane->commands.clear();
        EXPECT_EQ(page->OnCompileDragData(c.code, 5), c.result) << c.code;
        EXPECT_EQ(pane->commands, std::vector<std::string>{c.reaches}) << c.code;
    }
}

// The split page's frame offers its view every item it is given before it applies it: a page record
// (an instrument, a wizard code, a named list or page, an address, a link, a period by name, a market's
// report, a favourite combination) is no formula, so the page leaves it to the frame untouched.
TEST_F(PageNotifyTest, APageRecordTheFrameOffersIsLeftToTheFrame) {
    CommandPane* pane = nullptr;
    CViewCutPage* page = Page(&pane);
    frame->SetActivePage(page);
    PageOpenParam record;
    record.Reset();
    record.SetName("     1 1分钟");
    for (int code : {0x1000, 0x1001, 0x1007, 0x1008, 0x100A, 0x100B, 0x1012, 0x1013, 0x1014, 0x1015,
                        0x1017, 0x101A, 0x1020}) {
        EXPECT_EQ(messages::SendDragRecord(page->m_hWnd, static_cast<WPARAM>(code), record), 0) << code;
        EXPECT_TRUE(pane->commands.empty()) << code;
    }
}

TEST_F(PageNotifyTest, ADropReachesNothingWhenItIsIgnoredEmptyOrForAnotherPage) {
    CommandPane* pane = nullptr;
    CViewCutPage* page = Page(&pane);
    frame->SetActivePage(page);
    EXPECT_EQ(page->OnCompileDragData(0x1011, 5), 0);
    EXPECT_EQ(page->OnCompileDragData(0x1004, 0), 0);
    CommandPane* otherPane = nullptr;
    CViewCutPage* other = Page(&otherPane);
    EXPECT_EQ(other->OnCompileDragData(0x1004, 5), 0);
    // An instrument the split page's frame offers its view (0x1000 with the page record) is no command
    // of the pane, whose 0x1000 takes a list of indicator groups: the frame shows the instrument.
    PageOpenParam record;
    record.Reset();
    EXPECT_EQ(messages::SendDragRecord(page->m_hWnd, drag_code::MakeCurrent, record), 0);
    EXPECT_TRUE(pane->commands.empty());
    EXPECT_TRUE(otherPane->commands.empty());
    // A comprehensive page passes the drop to its main view, whichever page is active.
    page->m_pMainView = other;
    frame->SetActivePage(other);
    EXPECT_EQ(page->OnCompileDragData(0x1016, 5), 0);
    EXPECT_EQ(otherPane->commands, std::vector<std::string>{"4118/raw5"});
    EXPECT_TRUE(pane->commands.empty());
    page->m_pMainView = nullptr;
}

TEST_F(PageNotifyTest, PanModeAsksOnceWhenSwitchedOnAndNotWhenSwitchedOff) {
    CommandPane* pane = nullptr;
    CViewCutPage* page = Page(&pane);
    ModalAnswers answers;
    answers.Return(ModalKind::Dialog, IDOK);
    EXPECT_EQ(page->SendMessage(WM_USER + 101, 0x8000, 0), 0);
    EXPECT_TRUE(page->TestCutStyle(0x8000));
    ASSERT_EQ(answers.Requests().size(), 1u);
    EXPECT_EQ(page->SendMessage(WM_USER + 101, 0x8000, 0), 0);
    EXPECT_FALSE(page->TestCutStyle(0x8000));
    EXPECT_EQ(answers.Requests().size(), 1u) << "switching off shows nothing";
    EXPECT_EQ(pane->commands, (std::vector<std::string>{"-1/kind5", "-1/kind6"}));
}

TEST_F(PageNotifyTest, ANotificationNamingAPageGoesToThatPagesPane) {
    CommandPane* first = nullptr;
    CViewCutPage* page = Page(&first);
    CommandPane* second = nullptr;
    CViewCutPage* named = Page(&second);
    PaneNotifyRecord record;
    record.kind = 12;
    record.window = named->m_hWnd;
    EXPECT_EQ(page->SendMessage(WM_USER + 101, 3, reinterpret_cast<LPARAM>(&record)), 9);
    EXPECT_EQ(CViewCutPage::GetLastClickedPage(), named);
    ASSERT_EQ(second->commands.size(), 1u);
    EXPECT_EQ(second->commands[0].rfind("3/", 0), 0u);
    EXPECT_TRUE(first->commands.empty());
    // The raw bit goes to the page's own pane.
    EXPECT_EQ(page->SendMessage(WM_USER + 101, 0x4000000, 4), 0);
    EXPECT_EQ(first->commands, std::vector<std::string>{"67108864/raw4"});
}

TEST_F(PageNotifyTest, ADestroyedPageIsNoLongerTheLastClicked) {
    CommandPane* pane = nullptr;
    CViewCutPage* page = Page(&pane);
    CViewCutPage::SetLastClickedPage(page);
    page->DestroyWindow();
    EXPECT_EQ(CViewCutPage::GetLastClickedPage(), nullptr);
}

} // namespace

namespace {

// The library's notice reaches every object as the registered message with the formula; a page sent
// the message itself with the number below it (its ex-rights events switched) passes that on.
TEST_F(PageNotifyTest, AFormulaCompiledAgainOrSwitchedExRightsReachEveryObjectOfThePage) {
    CommandPane* first = nullptr;
    CViewCutPage* page = Page(&first);
    panes.push_back(std::make_unique<CommandPane>(CRect(0, 0, 10, 10), "second"));
    CommandPane* second = panes.back().get();
    page->AddObject(second);
    const UINT compiled = messages::CompileUpdateDataMessage();
    int formula = 0;
    int events = 0;
    page->OnFormulaUpdate(12345, reinterpret_cast<LPARAM>(&formula));
    page->SendMessage(compiled, compiled - 1, reinterpret_cast<LPARAM>(&events));
    page->SendMessage(compiled, 0, reinterpret_cast<LPARAM>(&formula));
    for (CommandPane* pane : {first, second}) {
        ASSERT_EQ(pane->layouts.size(), 3u) << pane->name;
        EXPECT_EQ(pane->layouts[0].view, page);
        EXPECT_EQ(pane->layouts[0].message, compiled);
        EXPECT_EQ(pane->layouts[0].param, &formula);
        EXPECT_EQ(pane->layouts[1].message, compiled - 1);
        EXPECT_EQ(pane->layouts[1].param, &events);
        EXPECT_EQ(pane->layouts[2].message, compiled) << "a parameter change is the library's notice";
    }
}

} // namespace
