#include "common/controls/control_colors.h"

#include "platform/base/resting_state.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/sys_colors.h"

#include <gtest/gtest.h>

namespace {

COLORREF brushColor(HGDIOBJ brush) {
    LOGBRUSH log{};
    EXPECT_EQ(GetObject(brush, sizeof log, &log), static_cast<int>(sizeof log));
    return log.lbColor;
}

// A table as the main program fills it from its colour settings.
void paint(ControlColorTable& table, COLORREF base) {
    table.crDialogFace = base;
    table.crDialogText = base + 1;
    for (int i = 0; i < ControlColorTable::kEntryCount; ++i) {
        table.entries[i].crBack = base + 0x10 + i;
        table.entries[i].crText = base + 0x20 + i;
        table.entries[i].dwValue = 100 + i;
    }
    table.crSystem[0] = base + 0x30;
}

// The table a host gives holds for the life of the module; each test starts from the module's own.
class ControlColorsTest : public ::testing::Test {
protected:
    void TearDown() override { platform::BringStatesToRest(); }
};

TEST_F(ControlColorsTest, DefaultsComeFromTheSystemColours) {
    const ControlColorTable& table = GetControlColorTable();
    const int order[] = {COLOR_BTNFACE,     COLOR_BTNSHADOW,    COLOR_BTNHIGHLIGHT, COLOR_BTNTEXT,
                         COLOR_WINDOWFRAME, COLOR_3DDKSHADOW,   COLOR_3DLIGHT,      COLOR_GRAYTEXT,
                         COLOR_HIGHLIGHT,   COLOR_HIGHLIGHTTEXT};
    for (int i = 0; i < ControlColorTable::kSystemColorCount; ++i)
        EXPECT_EQ(table.crSystem[i], GetSysColor(order[i])) << i;
    EXPECT_EQ(brushColor(table.hHighlightBrush), GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(brushColor(table.hShadowBrush), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(table.crDialogFace, GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(table.crDialogText, GetSysColor(COLOR_BTNTEXT));
    EXPECT_EQ(brushColor(table.hDialogBrush), GetSysColor(COLOR_BTNFACE));
    for (int i = 0; i < ControlColorTable::kEntryCount; ++i) {
        const COLORREF back = i == 0 ? GetSysColor(COLOR_BTNFACE) : 0xFFFFFF;
        EXPECT_EQ(table.entries[i].crBack, back) << i;
        EXPECT_EQ(table.entries[i].crText, GetSysColor(COLOR_BTNTEXT)) << i;
        EXPECT_EQ(table.entries[i].dwValue, 0u) << i;
        EXPECT_EQ(brushColor(table.entries[i].hBrush), back) << i;
    }
}

TEST_F(ControlColorsTest, CopiedTableGetsItsOwnBrushesAndIgnoresLaterChanges) {
    ControlColorTable& own = GetControlColorTable();
    ControlColorTable host;
    paint(host, 0x102030);
    SetControlColorTable(0, &host);
    ASSERT_EQ(&GetControlColorTable(), &own);
    EXPECT_EQ(own.crDialogFace, 0x102030u);
    EXPECT_EQ(own.crDialogText, 0x102031u);
    EXPECT_EQ(brushColor(own.hDialogBrush), 0x102030u);
    for (int i = 0; i < ControlColorTable::kEntryCount; ++i) {
        EXPECT_EQ(own.entries[i].crBack, 0x102040u + i);
        EXPECT_EQ(own.entries[i].crText, 0x102050u + i);
        EXPECT_EQ(own.entries[i].dwValue, 100u + i);
        EXPECT_EQ(brushColor(own.entries[i].hBrush), 0x102040u + i);
        EXPECT_NE(own.entries[i].hBrush, host.entries[i].hBrush);
    }
    // The system colours stay this module's own.
    EXPECT_EQ(own.crSystem[0], GetSysColor(COLOR_BTNFACE));

    paint(host, 0x405060);
    EXPECT_EQ(own.crDialogFace, 0x102030u);
    SetControlColorTable(2, nullptr);
    EXPECT_EQ(own.crDialogFace, 0x102030u);
}

TEST_F(ControlColorsTest, KindOneReadsTheCallersTableInPlaceUntilACopyReplacesIt) {
    ControlColorTable& own = GetControlColorTable();
    ControlColorTable host;
    SetControlColorTable(1, &host);
    ASSERT_EQ(&GetControlColorTable(), &host);
    paint(host, 0x0A0B0C);
    EXPECT_EQ(GetControlColorTable().entries[3].crBack, 0x0A0B1Fu);
    SetControlColorTable(1, nullptr);
    EXPECT_EQ(&GetControlColorTable(), &host);

    SetControlColorTable(0, &host);
    EXPECT_EQ(&GetControlColorTable(), &own);
    EXPECT_EQ(own.entries[3].crBack, 0x0A0B1Fu);
}

} // namespace
