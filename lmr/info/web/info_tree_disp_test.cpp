// The information tree page opened through its page template: one frame and one browse dialog for
// every list shown, the dialog filling the page.
#include "lmr/info/web/info_tree_disp.h"

#include "lmr/info/web/web_test_support.h"
#include "lmr/tables/command_ids.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A browse dialog that keeps the lists it was asked to show.
class ListKeepingBrowser : public InfoTreeBrowser {
public:
    explicit ListKeepingBrowser(CWnd* page) {
        window.Create(nullptr, "browse", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), page, 30872);
    }
    // The window is a child of the page and may already have been destroyed with it, so it is
    // destroyed here only while it still exists.
    ~ListKeepingBrowser() override {
        if (::IsWindow(window.m_hWnd))
            window.DestroyWindow();
    }
    CWnd* BrowserWindow() override { return &window; }
    CWnd window;
    std::vector<std::string> lists;
};

class InfoTreePageTest : public web_testing::PageTemplateTest {
protected:
    // Counts the dialogs made, so a test can tell a reused dialog from one that was made again.
    void SetUp() override {
        OpenTemplate(kInfoTreePageId, "CInfoTreeDisp");
        services.Fill(CInfoTreeDisp::BrowserMaker, [this](CInfoTreeDisp* page) {
            ++made;
            return std::make_unique<ListKeepingBrowser>(page);
        });
    }
    // The cast holds because the maker installed in SetUp makes no other kind of dialog. The list
    // can be captured by reference, as the callback runs before OpenInfoTreeBrowsePage returns.
    static InfoTreeBrowser* Show(const std::string& list) {
        return OpenInfoTreeBrowsePage([&list](InfoTreeBrowser& browser) {
            static_cast<ListKeepingBrowser&>(browser).lists.push_back(list);
        });
    }
    int made = 0;
    ServiceSet services;
};

// The second list must arrive in the same dialog, in order after the first, with the maker called
// just once; a dialog made afresh would hold only the second list.
TEST_F(InfoTreePageTest, TwoListsShareOnePageFrameAndOneDialogThatFillsThePage) {
    InfoTreeBrowser* first = Show("公司公告");
    ASSERT_NE(first, nullptr);
    CUOChildFrame* frame = OpenPageFrame(kInfoTreePageId, 0);
    ASSERT_NE(frame, nullptr);
    InfoTreeBrowser* second = Show("研究报告");
    EXPECT_EQ(second, first);
    EXPECT_EQ(OpenPageFrame(kInfoTreePageId, 0), frame);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(static_cast<ListKeepingBrowser*>(second)->lists,
              (std::vector<std::string>{"公司公告", "研究报告"}));
    auto* page = dynamic_cast<CInfoTreeDisp*>(frame->GetCurrentPage());
    ASSERT_NE(page, nullptr);
    // The second size is smaller both ways, so the dialog has to follow the page when it shrinks
    // and cannot pass by keeping its earlier place.
    for (const CSize size : {CSize(640, 480), CSize(420, 300)}) {
        frame->MoveWindow(0, 0, size.cx, size.cy);
        RunUntilIdle();
        CRect content;
        page->GetContentRect(&content);
        CRect placed;
        second->BrowserWindow()->GetWindowRect(&placed);
        // GetWindowRect answers in screen coordinates while the content area is relative to the
        // page, so the two compare only after this conversion.
        page->ScreenToClient(&placed);
        EXPECT_EQ(placed, content) << size.cx;
    }
}

// With no maker, GetBrowseDialog returns null, so the callback must not run and the result is
// null. The frame is opened before the dialog is asked for, so it must exist all the same.
TEST_F(InfoTreePageTest, WithoutABrowseDialogThePageOpensButNothingIsShown) {
    const ServiceHandle noMaker = CInfoTreeDisp::BrowserMaker.StandIn(nullptr);
    bool shown = false;
    EXPECT_EQ(OpenInfoTreeBrowsePage([&shown](InfoTreeBrowser&) { shown = true; }), nullptr);
    EXPECT_FALSE(shown);
    EXPECT_NE(OpenPageFrame(kInfoTreePageId, 0), nullptr);
}

} // namespace
