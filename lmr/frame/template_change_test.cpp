// A changed colour template as the settings dialogs report it: the current templates applied again
// and every page frame drawn anew, or nothing when the template did not change.
#include "lmr/frame/template_change.h"

#include "lmr/frame/frame_test_support.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/setting_properties.h"

#include "platform/backend/headless_testing.h"
#include "platform/testing/test_environment.h"
#include "platform/window/paint_api.h"

using platform::testing::RunUntilIdle;

namespace {

// Sets up a page frame and a settings folder whose current colour template is 黑金 and whose font
// template is 小字; the tests pass a previous name that equals or differs from these.
class TemplateChangeTest : public frame_testing::PageFrameTest<CMDIFrameWnd, CUOChildFrame> {
protected:
    void SetUp() override {
        PageFrameTest::SetUp();
        frame->SetPageName("模板页");
        settings = GetPublicData();
        // The style's name is kept and then replaced, so the tests run under a known page style.
        style = settings->m_windowStyle.m_name;
        settings->m_windowStyle.m_name = "经典风格";
        // Defaults are loaded if the colour is not there yet; otherwise the loaded settings stay.
        if (settings->GetColorProperty(9) == nullptr)
            settings->InitDefaults();
        rising = settings->GetColorProperty(9);
        ASSERT_NE(rising, nullptr);
        risingColour = rising->colour;
        // Colour 9 gets 255, which as a COLORREF is pure red.
        platform::testing::WriteTestFile("Setting\\ColorTempl.cfg", "[黑金]\r\n上涨-9=1;9;0;1;255\r\n");
        platform::testing::WriteTestFile("Setting\\windowstyle.ini",
                                         "[页面风格]\r\n配色模板=黑金\r\n字体模板=小字\r\n");
    }
    void TearDown() override {
        if (rising != nullptr)
            rising->colour = risingColour;
        settings->m_windowStyle.m_name = style;
        CUOChildFrame::UnregisterPageName("模板页");
        PageFrameTest::TearDown();
    }
    // Asks for the pending paint area without erasing, so the question itself leaves the area as
    // it was.
    bool WaitsToBeDrawn() {
        RECT pending{};
        return ::GetUpdateRect(frame->m_hWnd, &pending, FALSE) != FALSE;
    }

    CPublicData* settings = nullptr;
    CString style;
    ColorProperty* rising = nullptr;
    COLORREF risingColour = 0;
};

TEST_F(TemplateChangeTest, AChangedTemplateIsAppliedAndEveryPageDrawnAgain) {
    rising->colour = 0x123456;
    // Paints left over from the set-up are worked off first; otherwise the later check could pass
    // without a redraw.
    RunUntilIdle();
    ASSERT_FALSE(WaitsToBeDrawn());
    EXPECT_EQ(ApplyUserTemplateChange("经典", TRUE, FALSE), 1);
    EXPECT_EQ(rising->colour, 255u) << "the current colour template's colour";
    EXPECT_TRUE(WaitsToBeDrawn());

    RunUntilIdle();
    // The marker colour is put back so that the second call has something to change.
    rising->colour = 0x123456;
    EXPECT_EQ(ApplyUserTemplateChange("经典", FALSE, FALSE), 1);
    EXPECT_EQ(rising->colour, 255u);
    EXPECT_FALSE(WaitsToBeDrawn()) << "applied, not drawn";
}

TEST_F(TemplateChangeTest, TheSameTemplateChangesNothing) {
    rising->colour = 0x123456;
    EXPECT_EQ(ApplyUserTemplateChange("黑金", TRUE, FALSE), 0) << "the colour template is the same";
    EXPECT_EQ(ApplyUserTemplateChange("小字", TRUE, TRUE), 0) << "the font template is the same";
    EXPECT_EQ(rising->colour, 0x123456u);
    // The same name as in the first call, now compared with the font template 小字, hence a
    // difference.
    EXPECT_EQ(ApplyUserTemplateChange("黑金", TRUE, TRUE), 1) << "the font template differs";
}

} // namespace
