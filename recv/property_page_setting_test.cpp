#include "recv/property_page_setting.h"

#include "common/config/user_path.h"
#include "platform/controls/property_sheet.h"
#include "platform/testing/modal_answer.h"
#include "platform/window/window_test_support.h"
#include "recv/comm_site_settings.h"

#include <gtest/gtest.h>

#include <cstring>

namespace setting_page_test {

using platform::ModalKind;
using Page = CPropertyPageSetting;

BYTE& SiteByte(size_t offset) {
    return reinterpret_cast<BYTE*>(&CommSettingsSite())[offset];
}

class SettingPageTest : public platform::testing::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ResetUserPathCaches();
        std::memset(&CommSettingsSite(), 0, sizeof(SiteRecord));
    }
    // Runs the page in a sheet; act sees it open; the sheet ends with OK so the page saves.
    void Run(std::function<void(Page&)> act) {
        Page page;
        CPropertySheet sheet("通讯设置");
        sheet.AddPage(&page);
        answers.Act(ModalKind::PropertySheet, [&](HWND hwnd) {
            act(page);
            ::SendMessage(hwnd, WM_COMMAND, IDOK, 0);
        });
        sheet.DoModal();
    }
    static bool Enabled(Page& page, int id) { return ::IsWindowEnabled(::GetDlgItem(page.m_hWnd, id)) != FALSE; }
    static void Click(Page& page, int id) {
        page.CheckDlgButton(id, page.IsDlgButtonChecked(id) ? BST_UNCHECKED : BST_CHECKED);
        page.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    }
    platform::testing::ModalAnswers answers;
};

TEST(DialEntryChoiceTest, TheLastTrimmedMatchWithoutRegardToCase) {
    CStringArray entries;
    EXPECT_EQ(-1, ChooseDialEntry(entries, "b"));
    for (const char* name : {"A", " b ", "B"})
        entries.Add(name);
    EXPECT_EQ(2, ChooseDialEntry(entries, "b"));
    EXPECT_EQ(2, ChooseDialEntry(entries, "  B"));
    EXPECT_EQ(0, ChooseDialEntry(entries, "c")) << "no match shows the first";
}

TEST_F(SettingPageTest, TheLineTypeIsShownWhenInRangeAndStoredFromTheSelection) {
    const struct {
        signed char stored;
        int shown;
        BYTE saved;
    } cases[] = {{2, 2, 2}, {5, -1, 0}, {-1, -1, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.stored));
        SiteByte(1199) = static_cast<BYTE>(c.stored);
        Run([&c](Page& page) {
            EXPECT_EQ(c.shown, static_cast<int>(page.SendDlgItemMessage(Page::kLineTypeCombo, CB_GETCURSEL, 0, 0)));
        });
        EXPECT_EQ(c.saved, SiteByte(1199));
    }
}

TEST_F(SettingPageTest, ClicksChangeTheRecordAtOnceAndEnableTheirFollowers) {
    SiteByte(782) = 1;
    SiteByte(783) = 1;
    Run([](Page& page) {
        EXPECT_TRUE(Enabled(page, Page::kFastestBox));
        Click(page, Page::kReconnectBox);
        EXPECT_EQ(0, SiteByte(783));
        EXPECT_FALSE(Enabled(page, Page::kFastestBox));
        EXPECT_EQ(1, SiteByte(782)) << "the follower keeps its value";

        EXPECT_FALSE(Enabled(page, Page::kProxyButton));
        Click(page, Page::kProxyBox);
        EXPECT_EQ(1, SiteByte(914));
        EXPECT_TRUE(Enabled(page, Page::kProxyButton));

        ::EnableWindow(::GetDlgItem(page.m_hWnd, Page::kDialBox), FALSE);
        Click(page, Page::kSystemSettingsBox);
        EXPECT_EQ(1, SiteByte(784));
        EXPECT_TRUE(Enabled(page, Page::kDialBox));
        EXPECT_TRUE(Enabled(page, Page::kProxyBox));
        EXPECT_FALSE(Enabled(page, Page::kDialEntryCombo));
        Click(page, Page::kDialBox);
        EXPECT_TRUE(Enabled(page, Page::kDialEntryCombo));
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(page.m_hWnd, Page::kUnifiedLoginBox)));
    });
    EXPECT_EQ(1, SiteByte(785));
    EXPECT_EQ(1, SiteByte(914));
}

} // namespace setting_page_test
