#include "common/config/config_test_support.h"
#include "common/config/window_style_config.h"
#include "common/stock/stock_test_util.h"
#include "platform/testing/test_environment.h"

#include <gtest/gtest.h>

#include <cstring>

using platform::testing::WriteTestFile;

class WindowStyleConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseTestProgramFolder();
        WriteTestFile("Setting\\windowstyle.ini",
                      "[页面风格]\r\n当前风格=经典\r\n配色模板=黑底\r\n"
                      "[经典]\r\n快键模板=默认键\r\n默认页面=分时走势\r\n指数条=12\r\n"
                      "[空页面]\r\n默认页面=\r\n"
                      "[七字节]\r\n");
        CUOWindowStyleConfig writer;
        const CodeInfo code = MakeCode(0x1101, "600000");
        writer.WriteBytes("经典", "默认股票", reinterpret_cast<const BYTE*>(&code), sizeof(code));
        writer.WriteBytes("七字节", "默认股票", reinterpret_cast<const BYTE*>(&code), 7);
    }
};

TEST_F(WindowStyleConfigTest, CurrentStyleIsReadWhole) {
    CUOWindowStyleConfig& config = GetWindowStyleConfig();
    EXPECT_EQ(GetUserPath(4, 0) + "windowstyle.ini", config.GetFileName());
    CString name;
    config.GetCurrentStyleName(name);
    EXPECT_EQ(CString("经典"), name);
    WindowStyleInfo style;
    ASSERT_EQ(1, config.LoadCurrentStyle(style));
    EXPECT_EQ(CString("经典"), style.strName);
    EXPECT_EQ(CString("黑底"), style.strColourTemplate);
    EXPECT_EQ(CString("默认键"), style.strShortcutTemplate);
    EXPECT_EQ(CString("分时走势"), style.strDefaultPage);
    EXPECT_EQ(12, style.nIndexBar);
    EXPECT_EQ(0x1101, style.defaultCode.market);
    EXPECT_EQ(0, memcmp("600000", style.defaultCode.code, 6));
}

TEST_F(WindowStyleConfigTest, MissingSectionsTakeTheDefaultsAndBrokenOnesAreRefused) {
    CUOWindowStyleConfig config;
    const CodeInfo before = MakeCode(0x2201, "000001");
    WindowStyleInfo style;
    style.defaultCode = before;
    ASSERT_EQ(1, config.LoadStyle("没有这个", style));
    EXPECT_EQ(CString("动态显示牌"), style.strDefaultPage);
    EXPECT_EQ(4096, style.nIndexBar);
    EXPECT_EQ(CString(), style.strShortcutTemplate);
    EXPECT_EQ(CString("黑底"), style.strColourTemplate);
    EXPECT_EQ(0, memcmp(&before, &style.defaultCode, sizeof(CodeInfo)));

    // Seven bytes are no instrument.
    ASSERT_EQ(1, config.LoadStyle("七字节", style));
    EXPECT_EQ(0, memcmp(&before, &style.defaultCode, sizeof(CodeInfo)));

    EXPECT_EQ(0, config.LoadStyle("空页面", style));
    EXPECT_EQ(0, config.LoadStyle("", style));
    EXPECT_EQ(0, config.LoadStyle(nullptr, style));
}

TEST_F(WindowStyleConfigTest, AnEmptyCurrentStyleLoadsNothing) {
    WriteTestFile("Setting\\other.ini", "[页面风格]\r\n当前风格=\r\n");
    CUOWindowStyleConfig config(GetUserPath(4, 0) + "other.ini");
    EXPECT_EQ(GetUserPath(4, 0) + "other.ini", config.GetFileName());
    WindowStyleInfo style;
    EXPECT_EQ(0, config.LoadCurrentStyle(style));
}
