// 窗口's window list as a user meets it in the running program, offline over the demo market's
// store: the menu opened through the main window as its menu loop opens it lists each named page
// once by its name, ticks the page in front, and its items bring their pages to the front.
#include "lmr/runners/demo_program_road_test_support.h"

#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/tables/command_ids.h"
#include "lmr/views/menu_item_text.h"

#include "platform/window/menu.h"

#include <string>
#include <vector>

namespace {

using frame_testing::RunProgramUntil;
using platform::testing::PumpAsTheProgram;

struct ListedWindow {
    std::string caption;
    UINT id;
    bool checked;
};

class WindowListRoadTest : public runners_testing::DemoProgramRoadTest {
protected:
    // The items under the menu's last separator, once the menu has opened.
    std::vector<ListedWindow> WindowList() {
        std::vector<ListedWindow> listed;
        CWnd* main = app->m_pMainWnd;
        CMenu* bar = CMenu::FromHandle(::GetMenu(main->m_hWnd));
        CMenu* windows = bar != nullptr ? FindSubMenuByText(bar, "窗口(W)") : nullptr;
        if (windows == nullptr)
            return listed;
        main->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(windows->m_hMenu),
                          FindMenuItemText(bar, "窗口(W)", true, false));
        PumpAsTheProgram();
        for (int i = 0; i < static_cast<int>(windows->GetMenuItemCount()); ++i) {
            const UINT state = windows->GetMenuState(static_cast<UINT>(i), MF_BYPOSITION);
            if (state & MF_SEPARATOR)
                listed.clear();
            else
                listed.push_back({MenuItemCaption(windows, i).GetString(), windows->GetMenuItemID(i),
                                  (state & MF_CHECKED) != 0});
        }
        return listed;
    }
    static std::string Describe(const std::vector<ListedWindow>& listed) {
        std::string text;
        for (const ListedWindow& item : listed)
            text += item.caption + (item.checked ? " (ticked)" : "") + "; ";
        return text;
    }
};

TEST_F(WindowListRoadTest, TheStartPageIsListedOnceByItsNameAndTicked) {
    const std::vector<ListedWindow> listed = WindowList();
    ASSERT_EQ(listed.size(), 1u) << Describe(listed);
    EXPECT_EQ(listed[0].caption, "1、技术分析");
    EXPECT_EQ(listed[0].id, kFirstWindowListCommand);
    EXPECT_TRUE(listed[0].checked);
}

TEST_F(WindowListRoadTest, ChoosingAListedPageBringsItToTheFrontTicked) {
    CViewCutPage* chart = runners_testing::ShownPage();
    Command(kStockQuotesCommand);
    ASSERT_TRUE(RunProgramUntil([&] { return runners_testing::ShownPage() != chart; })) << "沪深报价";
    std::vector<ListedWindow> listed = WindowList();
    ASSERT_FALSE(listed.empty());
    EXPECT_FALSE(listed[0].checked) << "the report is in front: " << Describe(listed);
    Command(listed[0].id);
    EXPECT_TRUE(RunProgramUntil([&] { return runners_testing::ShownPage() == chart; }))
        << "the chart comes back";
    listed = WindowList();
    ASSERT_FALSE(listed.empty());
    EXPECT_TRUE(listed[0].checked) << Describe(listed);
    for (size_t i = 1; i < listed.size(); ++i)
        EXPECT_FALSE(listed[i].checked) << Describe(listed);
}

} // namespace
