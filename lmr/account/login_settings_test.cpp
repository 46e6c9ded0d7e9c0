#include "lmr/account/account_page_test_support.h"
#include "common/config/password_scan_test_support.h"

#include "common/config/ini_file.h"
#include "common/config/text_scrambler.h"

#include <gtest/gtest.h>

namespace {

using Page = CPropertyPageLogin;

class LoginSettingsTest : public AccountPageTest {
protected:
    static std::string SettingsPath() {
        return platform::testing::InProgramFolder("Setting/UserSeting/UserSeting.ini");
    }
    static void WriteSettings(const std::string& lines) {
        platform::testing::WriteTestFile("Setting\\UserSeting\\UserSeting.ini", "[登录设置]\r\n" + lines);
    }
    static CString Saved(LPCSTR key) {
        return ReadIniText("登录设置", key, "absent",
                           (GetUserPath(kUserPathSettings, 0) + "UserSeting\\UserSeting.ini").GetString());
    }
    CString Text(int id) const {
        CString text;
        page->GetDlgItemText(id, text);
        return text;
    }
    int AreaChosen() const { return static_cast<int>(page->SendDlgItemMessage(Page::kAreaBox, CB_GETCURSEL, 0, 0)); }
};

TEST_F(LoginSettingsTest, NothingSavedGivesAnEmptyPasswordFace) {
    platform::testing::WriteTestFile("Setting\\UserSeting\\UserSeting.ini", "");
    OpenPage();
    EXPECT_EQ(Page::kPasswordMode, page->GetLoginType());
    EXPECT_EQ(0, AreaChosen());
    EXPECT_EQ(CString(""), Text(Page::kUserEdit));
    EXPECT_EQ(CString(""), Text(Page::kPasswordEdit));
    EXPECT_FALSE(page->IsDlgButtonChecked(Page::kSaveAccountBox));
    EXPECT_FALSE(page->IsDlgButtonChecked(Page::kAutoLoginBox));
}

TEST_F(LoginSettingsTest, APasswordOfTheOlderFormIsReadAndSavedAgainProtected) {
    WriteSettings("LoginType=0\r\nAREA=2\r\nUSER=13812345678\r\nSAVE=1\r\nAUTO=0\r\nPASS=" +
                  ScrambleText("Old-pw7").str() + "\r\n");
    OpenPage();
    EXPECT_EQ(CString("Old-pw7"), Text(Page::kPasswordEdit));
    EXPECT_EQ(CString("13812345678"), Text(Page::kUserEdit));
    EXPECT_EQ(2, AreaChosen());
    EXPECT_TRUE(page->IsDlgButtonChecked(Page::kSaveAccountBox));

    page->SaveLoginSettings();
    EXPECT_EQ(0, Saved("PASS").Find("enc1:"));
    EXPECT_EQ(std::vector<std::string>{}, FilesWithPassword(platform::testing::TestProgramFolder(), "Old-pw7"));
    page->DestroyWindow();
    OpenPage();
    EXPECT_EQ(CString("Old-pw7"), Text(Page::kPasswordEdit)) << "the protected form reads back";
}

TEST_F(LoginSettingsTest, AStoredPasswordIsNotShownWithoutSaveAndIsDroppedAtTheNextSave) {
    WriteSettings("LoginType=0\r\nSAVE=0\r\nPASS=" + ScrambleText("Old-pw7").str() + "\r\n");
    OpenPage();
    EXPECT_EQ(CString(""), Text(Page::kPasswordEdit));
    page->SaveLoginSettings();
    EXPECT_EQ(CString(""), Saved("PASS"));
    EXPECT_EQ(CString("0"), Saved("SAVE"));
    EXPECT_EQ(CString("0"), Saved("AUTO"));
}

TEST_F(LoginSettingsTest, APasswordThatOpensInNeitherFormLeavesTheEditEmpty) {
    WriteSettings("SAVE=1\r\nPASS=enc1:00FF\r\n");
    OpenPage();
    EXPECT_EQ(CString(""), Text(Page::kPasswordEdit));
}

TEST_F(LoginSettingsTest, TheAreaEntryIsChosenOnlyWithinTheList) {
    const struct {
        const char* area;
        int chosen;
    } cases[] = {{"45", 45}, {"46", -1}, {"-1", 0}, {"", 0}, {"abc", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.area);
        WriteSettings(std::string("LoginType=1\r\nUSER=13812345678\r\nAREA=") + c.area + "\r\n");
        OpenPage();
        EXPECT_EQ(Page::kCodeMode, page->GetLoginType());
        EXPECT_EQ(c.chosen, AreaChosen());
        EXPECT_EQ(CString("13812345678"), Text(Page::kPhoneEdit));
        page->DestroyWindow();
    }
    // With no entry chosen the number is tested by the first entry's rules.
    WriteSettings("LoginType=1\r\nAREA=46\r\n");
    OpenPage();
    EXPECT_FALSE(page->ValidatePhone("61234"));
}

} // namespace
