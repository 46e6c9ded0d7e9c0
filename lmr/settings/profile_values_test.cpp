#include "lmr/settings/public_data.h"
#include "lmr/settings/settings_test_support.h"

#include <gtest/gtest.h>

class ProfileValuesTest : public SettingsFolderTest {};

TEST_F(ProfileValuesTest, ValuesByStringIds) {
    // No app exists yet, so the answer is 0 and not the default 4; the same call gives 4 once the
    // app is there.
    EXPECT_EQ(0, CPublicData::GetProfileIntByIds(kProfileSystemSection, kProfileFontAddSize, 4));
    StandInApp app;
    EXPECT_EQ(4, CPublicData::GetProfileIntByIds(kProfileSystemSection, kProfileFontAddSize, 4));
    // Id 1 has no string, so as a section here and as a key below it gives 0 despite the default.
    EXPECT_EQ(0, CPublicData::GetProfileIntByIds(1, kProfileFontAddSize, 4));
    EXPECT_EQ(0, CPublicData::GetProfileIntByIds(kProfileSystemSection, 1, 4));
    EXPECT_NE(0, CPublicData::WriteProfileIntByIds(kProfileSystemSection, kProfileGridRowHeight, 26));
    // Written by id and read by text, which shows that both reach the same key.
    EXPECT_EQ(26, CPublicData::GetProfileIntById(kProfileSystemSection, "表格行高度", 20));
    EXPECT_EQ(CString("1A0001"),
              CPublicData::GetProfileStringById(kProfileSystemSection, "DefBigCode", "1A0001"));
    EXPECT_NE(
        0, CPublicData::WriteProfileStringByIds(kProfileSystemSection, kProfileDefaultIndexCode, "399001"));
    EXPECT_EQ(CString("399001"),
              CPublicData::GetProfileStringByIds(kProfileSystemSection, kProfileDefaultIndexCode, "1A0001"));
    EXPECT_EQ(CString("399001"), app.GetProfileString("system", "DefBigCode", ""));
    EXPECT_EQ(0, data().ReadFontAddSize(30232, 0));
}

TEST_F(ProfileValuesTest, LookColoursAreSetInPlaceAndListedOnce) {
    StandInApp app;
    data().InitDefaults();
    WriteIniString("登录设置", "Login", "1", GetUserPath(kUserPathSettings, 0) + "Quillmere.ini");
    // The sizes are taken after the defaults are in place, so any growth comes from the calls
    // below.
    const INT_PTR listed = data().m_colorList.GetSize();
    const INT_PTR editable = data().m_editableColorList.GetSize();
    const INT_PTR defaults = data().m_defaultColors.GetSize();
    g_colorScheme = kLightStyleCommand;
    // The colour is cleared so that the value checked later must have been set by
    // ApplyLookColours.
    data().m_colors[185].colour = 0;
    data().ApplyLookColours();
    data().ApplyLookColours();
    EXPECT_EQ(0xFEF2EFu, data().GetColorProperty(184)->colour);
    EXPECT_EQ(0x58C6FEu, data().GetColorProperty(185)->colour);
    EXPECT_EQ(listed, data().m_colorList.GetSize());
    EXPECT_EQ(editable, data().m_editableColorList.GetSize());
    EXPECT_EQ(defaults, data().m_defaultColors.GetSize());
    g_colorScheme = kDarkStyleCommand;
    data().ApplyLookColours();
    EXPECT_EQ(0x1E1E1Eu, data().GetColorProperty(184)->colour);
}
