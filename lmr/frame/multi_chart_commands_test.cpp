// The grids of the multi-chart pages as a user chooses them from the analysis menu.
#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/main_frame_test_support.h"
#include "lmr/frame/uo_child_frame.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/setting_properties.h"
#include "lmr/views/view_cut_page.h"

#include <string>
#include <vector>

namespace {

class LayoutCommandPage : public CViewCutPage {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_COMMAND)
            commands.push_back(LOWORD(wParam));
        return CViewCutPage::WindowProc(message, wParam, lParam);
    }
    std::vector<UINT> commands;
};

class MultiChartLayoutTest
    : public frame_testing::PageFrameTest<main_frame_testing::StayingMainFrame, CUOChildFrame> {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        page = AddPage<LayoutCommandPage>();
        main->MDIActivate(frame);
        GetPublicData()->InitDefaults();
        for (int key : {26187, 26196})
            if (ZovSettingProperty* option = GetPublicData()->FindSettingProperty(key))
                kept.push_back({option, option->m_value});
    }
    void TearDown() override {
        for (const auto& [option, value] : kept)
            option->m_value = value;
        PageFrameTest::TearDown();
    }

    LayoutCommandPage* page = nullptr;
    std::vector<std::pair<ZovSettingProperty*, CString>> kept;
};

TEST_F(MultiChartLayoutTest, ALayoutChoiceStoresItsGridAndRebuildsItsGroupsPage) {
    ASSERT_EQ(kept.size(), 2u);
    const struct {
        UINT id;
        int option;
        const char* grid;
        UINT rebuilt;
    } cases[] = {
        {29949, 26187, "3*3", 29856}, {29948, 26187, "2*2", 29856}, {29950, 26187, "4*4", 29856},
        {29954, 26196, "2*3", 29857}, {29955, 26196, "2*4", 29857},
    };
    for (const auto& c : cases) {
        page->commands.clear();
        frame->SendMessage(WM_COMMAND, c.id, 0);
        const ZovSettingProperty* option = GetPublicData()->FindSettingProperty(c.option);
        EXPECT_EQ(option->m_value, CString(c.grid)) << c.id;
        EXPECT_EQ(page->commands, std::vector<UINT>{c.rebuilt})
            << c.id << ": the active frame rebuilds its page";
    }
}

} // namespace
