#include "common/controls/gfx_color_manager.h"

#include <gtest/gtest.h>

#include "common/config/config_test_support.h"
#include "common/config/ini_file.h"
#include "platform/base/file_functions.h"
#include "platform/base/resting_state.h"
#include "platform/gdi/sys_colors.h"

namespace {

class ColorManagerTest : public ProgramFolderTest {
protected:
    void TearDown() override { platform::BringStatesToRest(); }
    CString Trading() const { return app + "Rorovozi\\"; }
    // The folder and the one above it.
    void MakeFolder(const CString& path) {
        CreateDirectory(Trading(), nullptr);
        CreateDirectory(path.Left(path.ReverseFind('\\')), nullptr);
        CreateDirectory(path, nullptr);
    }
};

TEST(ColorManagerParseTest, NumberListsBecomeColoursByTheirLowestByte) {
    struct Case {
        const char* text;
        COLORREF color;
    };
    const Case cases[] = {
        {"255", RGB(255, 0, 0)},      {"300,0,0", RGB(44, 0, 0)}, {"", 0},
        {"1,2,3", RGB(1, 2, 3)},      {"x,5", RGB(0, 5, 0)},      {"-1,0,0", RGB(255, 0, 0)},
        {" 7 ,8,9,10", RGB(7, 8, 9)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CColorManager::ParseColor(c.text), c.color) << c.text;
    EXPECT_STREQ(CColorManager::FormatColor(RGB(10, 20, 30)), "10,20,30");
}

TEST_F(ColorManagerTest, TheNamedSchemeIsReadAndRewrittenWithEveryKey) {
    const CString selector = Trading() + "JySetting\\JiaoYi.ini";
    MakeFolder(Trading() + "JySetting");
    MakeFolder(Trading() + "FaceDir\\默认");
    WriteIniString("界面", "当前方案", "默认", selector);
    const CString scheme = Trading() + "FaceDir\\默认\\默认.ini";
    WriteIniString("界面设置", "列表-线颜色", "10,20,30", scheme);
    WriteIniString("界面设置", "列表-交叉背景颜色", "", scheme);
    CColorManager& colors = GetColorManager();
    EXPECT_EQ(colors.GetSchemeFile(), scheme);
    for (int load = 0; load < 3; ++load)
        colors.LoadColors();
    EXPECT_EQ(colors.ParamCount(), kSchemeColorCount);
    EXPECT_EQ(colors.Color(kColorListLine), RGB(10, 20, 30));
    EXPECT_EQ(colors.Color(kColorListOddBack), RGB(240, 240, 240)) << "an empty value takes the default";
    EXPECT_EQ(colors.Color(kColorListSelectedBack), GetSysColor(COLOR_HIGHLIGHT));
    CStringArray keys;
    ReadIniKeyNames("界面设置", keys, scheme);
    EXPECT_EQ(keys.GetSize(), kSchemeColorCount);
    EXPECT_STREQ(ReadIniText("界面设置", "列表-交叉背景颜色", "", scheme), "240,240,240");
}

TEST_F(ColorManagerTest, WithoutASelectorTheUnnamedFileIsUsedAndNoFolderIsMade) {
    CColorManager& colors = GetColorManager();
    EXPECT_EQ(colors.GetSchemeFile(), Trading() + "FaceDir\\.ini");
    colors.LoadColors();
    EXPECT_EQ(colors.Color(kColorListHintText), RGB(200, 0, 0));
    EXPECT_NE(_access(Trading() + "FaceDir", 0), 0) << "a missing folder is not created";
    MakeFolder(Trading() + "FaceDir");
    colors.LoadColors();
    EXPECT_STREQ(ReadIniText("界面设置", "其他-10档代码颜色", "", Trading() + "FaceDir\\.ini"), "255,0,0");
}

} // namespace
