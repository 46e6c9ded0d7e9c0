#include "common/controls/global_ui_data.h"

#include <gtest/gtest.h>

#include "platform/gdi/sys_colors.h"

namespace {

TEST(GlobalUiDataTest, FontsComeFromTheMenuFontAndARefreshKeepsTheSettingsColours) {
    GlobalUiData& data = GetGlobalUiData();
    ASSERT_NE(data.RegularFont()->m_hObject, nullptr);
    ASSERT_NE(data.InterfaceFont()->m_hObject, nullptr);
    EXPECT_GT(data.TabTextHeight(), 0);

    ControlColorTable& table = data.Colours();
    table.entries[3].crBack = RGB(1, 2, 3);
    table.crSystem[0] = RGB(9, 9, 9);
    data.RefreshColours();
    EXPECT_EQ(table.crSystem[0], GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(table.entries[3].crBack, RGB(1, 2, 3));
    table.ResetToSystemColours();
}

} // namespace
