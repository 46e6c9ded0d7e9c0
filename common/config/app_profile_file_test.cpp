#include "common/config/marvane_app.h"
#include "common/config/uo_config_base.h"

#include "platform/base/app_profile.h"
#include "platform/testing/gbk_text.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <string>

using platform::testing::WriteTestFile;

namespace {

// The application with its profile in a file, counting how often the file is switched.
class ProfileApp : public IMarvaneApp {
public:
    ProfileApp() { SetMarvaneApp(this); }
    ~ProfileApp() override { SetMarvaneApp(nullptr); }
    CString GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault) override {
        return m_profile.GetProfileString(lpszSection, lpszEntry, lpszDefault);
    }
    BOOL WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue) override {
        return m_profile.WriteProfileString(lpszSection, lpszEntry, lpszValue);
    }
    void SetProfileFile(LPCTSTR lpszPath) override {
        ++nSwitches;
        m_profile.SetPath(lpszPath);
    }
    int nSwitches = 0;

private:
    CWinAppProfile m_profile{"Setting\\Quillmere.ini"};
};

} // namespace

TEST(AppProfileFileTest, ProfileCallsFollowTheNewFileOnlyWhenItChanges) {
    const std::string first = WriteTestFile("first.ini", "[站点]\r\n名称=第一\r\n");
    const std::string second = WriteTestFile("second.ini", "[站点]\r\n名称=第二\r\n");
    ProfileApp app;

    struct Step {
        const char* pszPath;
        BOOL bChanged;
        const char* pszName; // what the profile answers afterwards
    };
    const Step steps[] = {
        {"", FALSE, "无"},
        {first.c_str(), TRUE, "第一"},
        {first.c_str(), FALSE, "第一"},
        {second.c_str(), TRUE, "第二"},
        {nullptr, FALSE, "第二"},
        {first.c_str(), TRUE, "第一"},
    };
    int nExpectedSwitches = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.pszPath == nullptr ? "(null)" : step.pszPath);
        EXPECT_EQ(step.bChanged, CUOConfigBase::SetAppProfileFile(step.pszPath));
        nExpectedSwitches += step.bChanged ? 1 : 0;
        EXPECT_EQ(nExpectedSwitches, app.nSwitches);
        EXPECT_GBK_EQ(step.pszName, std::string(app.GetProfileString("站点", "名称", "无")));
    }
}

TEST(AppProfileFileTest, WithoutApplicationNothingIsRemembered) {
    const std::string path = WriteTestFile("profile.ini", "[a]\r\nb=c\r\n");
    EXPECT_FALSE(CUOConfigBase::SetAppProfileFile(path.c_str()));
    ProfileApp app;
    EXPECT_TRUE(CUOConfigBase::SetAppProfileFile(path.c_str()));
    EXPECT_EQ(1, app.nSwitches);
}
