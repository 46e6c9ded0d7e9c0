#include "lmr/tables/process_texts.h"

#include <string>

#include "common/config/config_test_support.h"
#include "common/config/user_path.h"
#include "platform/base/file_functions.h"
#include "platform/testing/test_environment.h"

namespace {

class ProcessTextsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetUserPathCaches();
        SetAppPath(platform::WindowsPathFromNative(platform::testing::TestProgramFolder()).c_str());
    }
    void TearDown() override { ResetUserPathCaches(); }
    // The settings file as the installer writes it, read back through the settings folder.
    void WriteEditionName(const std::string& name) {
        const CString folder = GetUserPath(kUserPathSettings, 0);
        const std::string relative = std::string(folder.GetString()).substr(GetAppPath().GetLength());
        platform::testing::WriteTestFile(relative + "FilterMenu.cfg",
                                         "[VersionInfo]\r\nVerName=" + name + "\r\n");
    }
};

TEST_F(ProcessTextsTest, TextsStartEmptyAndKeepWhatIsWritten) {
    EXPECT_TRUE(LoginMobile().IsEmpty());
    LoginUnionId() = "u-1";
    EXPECT_STREQ(LoginUnionId(), "u-1");
    LoginUnionId().Empty();
}

TEST_F(ProcessTextsTest, EditionNameGoesBeforeTheExtension) {
    WriteEditionName("A1");
    LoadEditionFileNames();
    EXPECT_STREQ(DynNewsIniName(), "dynnews_A1.ini");
    EXPECT_STREQ(WelcomePageName(), "welcome_A1.htm");
    WriteEditionName("");
    LoadEditionFileNames();
    EXPECT_STREQ(DynNewsIniName(), "dynnews.ini");
    EXPECT_STREQ(WelcomePageName(), "welcome.htm");
}

TEST_F(ProcessTextsTest, EditionNamesThatWouldLeaveTheFolderAreIgnored) {
    const std::string names[] = {"..\\up", "a/b", "C:x", "..", std::string(65, 'e')};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        SetEditionFileNames(name.c_str());
        EXPECT_STREQ(DynNewsIniName(), "dynnews.ini");
        EXPECT_STREQ(WelcomePageName(), "welcome.htm");
    }
    SetEditionFileNames(std::string(64, 'e').c_str());
    EXPECT_EQ(WelcomePageName().GetLength(), 64 + 12);
}

TEST_F(ProcessTextsTest, HandingOverAnotherAccountKindEmptiesTheLoginValues) {
    StoreWebLogin("union-9", "\xE5\xB0\x8F\xE6\x98\x8E", "http://127.0.0.1/me.png"); // "小明" in UTF-8
    EXPECT_STREQ(LoginNickName(), "小明");
    EXPECT_TRUE(HandOverLoginAccount(1, "13800000000"));
    EXPECT_STREQ(LoginMobile(), "13800000000");
    EXPECT_STREQ(LoginUnionId(), "union-9");
    EXPECT_FALSE(HandOverLoginAccount(2, "13900000000"));
    for (const CString* text : {&LoginUnionId(), &LoginNickName(), &LoginUserImage(), &LoginMobile()})
        EXPECT_TRUE(text->IsEmpty());
}

TEST_F(ProcessTextsTest, LastFinancialFormulaIsReadOnceAndSavedOnClose) {
    StandInApp app;
    app.WriteProfileString("UserData", "LastFinFormula", "市盈率");
    LastFinFormula().Empty();
    LoadLastFinFormula();
    EXPECT_STREQ(LastFinFormula(), "市盈率");
    // A second table finds the formula set and keeps the one chosen since.
    LastFinFormula() = "净利润";
    LoadLastFinFormula();
    EXPECT_STREQ(LastFinFormula(), "净利润");
    SaveLastFinFormula();
    EXPECT_TRUE(LastFinFormula().IsEmpty());
    EXPECT_EQ(app.GetProfileString("UserData", "LastFinFormula", ""), CString("净利润"));
    SaveLastFinFormula();
    EXPECT_EQ(app.GetProfileString("UserData", "LastFinFormula", ""), CString("净利润"));
}

} // namespace
