/*
 * Runs the list inside real windows, owner above bar above list, because a double-click is
 * reported to the window two levels up. SetUp gives the background and the highlight colours that
 * can be told apart, so a painted pixel shows which branch filled it, and the owner writes down
 * each report as text. The tests cover painting, double-clicks, the copying of records and the
 * emptying of the list.
 */
#include "lmr/views/uo_list_box_index.h"

#include "lmr/settings/public_data.h"
#include "lmr/settings/settings_test_support.h"
#include "lmr/views/zov_tc_item.h"

#include "common/config/info_index.h"
#include "common/config/program_utilities.h"
#include "common/messages/registered_messages.h"
#include "platform/backend/headless_testing.h"
#include "platform/base/resting_state.h"
#include "platform/testing/test_environment.h"
#include "platform/window/paint_api.h"
#include "platform/window/window_test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using namespace platform::testing;

namespace {

// The window above the tab bar: it writes down the choices it hears of.
class TitleListOwner : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == messages::ActiveTabChangedMessage()) {
            const auto* info = reinterpret_cast<const TabNotifyInfo*>(lParam);
            // The wParam is read back as signed, so a click with no row chosen reads as -1 and not
            // as a huge number.
            heard.push_back(std::to_string(static_cast<long>(static_cast<LONG_PTR>(wParam))) + " code " +
                            std::to_string(info->code) + (info->bar == bar ? " from the bar" : ""));
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    CWnd* bar = nullptr;
    std::vector<std::string> heard;
};

class TitleListTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        UseBuiltInSettingsInTestFolder();
        GetPublicData()->GetColorProperty(CUOListBoxIndex::kBackgroundColour)->colour = RGB(200, 0, 0);
        GetPublicData()->GetColorProperty(CUOListBoxIndex::kHighlightColour)->colour = RGB(0, 200, 0);
        ASSERT_TRUE(
            owner.CreateEx(0, nullptr, "view", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr));
        ASSERT_TRUE(
            bar.CreateEx(0, nullptr, "bar", WS_CHILD | WS_VISIBLE, 0, 0, 300, 200, owner.m_hWnd, nullptr));
        owner.bar = &bar;
        ASSERT_TRUE(list.Create(0x50310110, CRect(0, 0, 300, 200), &bar, 1001));
    }
    void TearDown() override {
        list.DestroyWindow();
        bar.DestroyWindow();
        owner.DestroyWindow();
        // Messages still waiting are handled before the settings are reset, since a late paint
        // would read their colours.
        RunUntilIdle();
        platform::BringStatesToRest();
        ResetPublicData();
        WindowTest::TearDown();
    }
    COLORREF Pixel(POINT at) {
        // Repaints at once, so the pixel shows the present selection and not an earlier paint.
        list.Invalidate();
        list.UpdateWindow();
        return platform::WindowPixel(list.m_hWnd, at);
    }

    TitleListOwner owner;
    CWnd bar;
    CUOListBoxIndex list;
};

TEST_F(TitleListTest, ADoubleClickTellsTheWindowAboveTheBarEvenOnAnEmptyList) {
    EXPECT_EQ(Pixel({150, 100}), RGB(200, 0, 0)) << "an empty list shows the information background";
    // No row exists yet, so the report carries -1; once rows are added, the same point falls in
    // row 0.
    DoubleClick(list.m_hWnd, {20, 5});
    InfoIndex title{};
    std::strcpy(title.szTitle, "公告");
    list.AddItem(&title);
    list.AddItem(&title);
    DoubleClick(list.m_hWnd, {20, 5});
    EXPECT_EQ(owner.heard, (std::vector<std::string>{"-1 code -1 from the bar", "0 code -1 from the bar"}));
}

TEST_F(TitleListTest, TheChosenTitleIsHighlightedAndTheCopiesGoWithTheList) {
    InfoIndex titles[2]{};
    // No terminator is left in this field, so painting the row depends on TitleOf stopping at the
    // field's width.
    std::memset(titles[0].szTitle, 'A', sizeof titles[0].szTitle); // a title filling its field
    std::strcpy(titles[1].szTitle, "B");
    for (const InfoIndex& title : titles)
        list.AddItem(&title);
    EXPECT_EQ(list.GetRecordCount(), 2);
    // Changing the caller's record after AddItem must not reach the row, which still reads B
    // below.
    titles[1].szTitle[0] = 'C';
    CRect row;
    list.GetItemRect(1, &row);
    list.SetCurSel(1);
    // Ten pixels in from the right edge lies clear of the short caption, so the pixel shows the
    // row's fill.
    EXPECT_EQ(Pixel({row.right - 10, row.CenterPoint().y}), RGB(0, 200, 0));
    list.SetCurSel(0);
    EXPECT_NE(Pixel({row.right - 10, row.CenterPoint().y}), RGB(0, 200, 0));
    EXPECT_STREQ(static_cast<const InfoIndex*>(list.GetItemDataPtr(1))->szTitle, "B") << "a copy";
    list.DeleteAll();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetRecordCount(), 0);
}

} // namespace
