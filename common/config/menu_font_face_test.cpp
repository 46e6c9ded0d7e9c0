#include "common/config/menu_font_face.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

bool NoTahomaInstalled(const char* face) {
    return std::strcmp(face, "Tahoma") != 0 && IsFontFamilyInstalled(face);
}

TEST(MenuFontFaceTest, LatinMenuFontsTakeTahomaWhenInstalledElseMsSansSerif) {
    LOGFONT menu{};
    std::strcpy(menu.lfFaceName, "Segoe UI");
    menu.lfCharSet = 1;
    EXPECT_STREQ("Tahoma", ChooseMenuFontFace(menu));
    EXPECT_STREQ("MS Sans Serif", ChooseMenuFontFace(menu, NoTahomaInstalled));
    std::strcpy(menu.lfFaceName, "宋体");
    menu.lfCharSet = 134;
    EXPECT_STREQ("宋体", ChooseMenuFontFace(menu));
    EXPECT_TRUE(IsFontFamilyInstalled("TAHOMA"));
    EXPECT_FALSE(IsFontFamilyInstalled("No Such Face"));
    EXPECT_FALSE(IsFontFamilyInstalled(""));
}

} // namespace
