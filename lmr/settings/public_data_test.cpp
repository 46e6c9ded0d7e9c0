/*
 * Checks the settings object, both as the one shared instance from GetPublicData and as separate
 * objects built beside it. The PublicDataTest cases register colour, font and option entries
 * through helper calls, then look at the lists, map and built-in copies those calls fill. The
 * WindowStyleTest cases write sections into the window style file, load them through data() and
 * read the file back to see what was stored. Order matters there, because what a load or a
 * template change does depends on the style loaded before it.
 */
#include "lmr/settings/public_data.h"
#include "lmr/settings/settings_test_support.h"

#include "common/formula/prof_finance_file.h"
#include "common/formula/system_fun.h"
#include "lmr/settings/graphic_prompt_holder.h"
#include "lmr/settings/user_rights.h"
#include "platform/base/resting_state.h"
#include "platform/gdi/gdi_classes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class PublicDataTest : public ProgramSettingsTest {};

TEST_F(PublicDataTest, OneObjectFromFirstUse) {
    CPublicData* first = GetPublicData();
    EXPECT_EQ(first, GetPublicData());
    EXPECT_EQ(CString("自选商品"), first->GetSelfBlockName());
    EXPECT_EQ(128, first->m_windowStyle.m_id);
    EXPECT_EQ(1, first->m_windowStyle.m_showWindowTab);
    ASSERT_NE(nullptr, first->m_userRights);
    EXPECT_EQ(0, first->m_userRights->m_functionIds.GetCount());
    EXPECT_EQ(0, first->m_userRights->m_chatNumber);
    ASSERT_NE(nullptr, first->m_graphicPrompts);
    EXPECT_EQ(0, first->m_graphicPrompts->m_prompts.GetSize());
    EXPECT_EQ(0, first->m_davudiRarEvir.m_values.GetCount());
    EXPECT_EQ(GetSystemFun(), first->m_systemFunctions);
}

TEST_F(PublicDataTest, TheEngineReadsThroughTheSettingsObject) {
    CPublicData* program = GetPublicData();
    EXPECT_EQ(program->m_dataSource.get(), GetDefaultDataSource());
    EXPECT_EQ(program->m_financeStore.get(), GetProfFinanceStore());
    {
        // While it lives, a second object takes over both engine-wide pointers. Its end must hand
        // them back to the first object, or the engine would keep reading through a destroyed one.
        CPublicData beside;
        EXPECT_EQ(beside.m_dataSource.get(), GetDefaultDataSource());
        EXPECT_EQ(beside.m_financeStore.get(), GetProfFinanceStore());
    }
    EXPECT_EQ(program->m_dataSource.get(), GetDefaultDataSource()) << "handed back when the other one ends";
    EXPECT_EQ(program->m_financeStore.get(), GetProfFinanceStore());
}

TEST_F(PublicDataTest, DestroyedSafelyWhenNothingWasMade) {
    auto data = std::make_unique<CPublicData>();
    EXPECT_EQ(nullptr, data->m_systemBlockNames.get());
    data.reset();
    // The default font is made again by whoever needs it next.
    EXPECT_NE(nullptr, GetDefaultFont());
}

TEST_F(PublicDataTest, EntriesKeepTheirBuiltInCopies) {
    CPublicData& data = *GetPublicData();
    ColorProperty colour;
    ColorPropertyArray editable;
    // Entries with the same id are not merged: two calls with id 7 give two list entries and two
    // built-in copies. Only the first call passes the editable list, so that one holds a single
    // entry.
    SetColorEntry(colour, 7, 0x0000FF, "上涨", &data.m_colorList, 0, 1, &editable, 1);
    SetColorEntry(colour, 7, 0x0000FF, "上涨", &data.m_colorList);
    EXPECT_EQ(2, data.m_colorList.GetSize());
    ASSERT_EQ(2, data.m_defaultColors.GetSize());
    ASSERT_EQ(1, editable.GetSize());
    // The built-in copy is a separate object, so changing the live entry must leave 0x0000FF in
    // the copy.
    colour.colour = 0x00FF00;
    EXPECT_EQ(0x0000FFu, data.m_defaultColors[0]->colour);
    EXPECT_EQ(1, data.m_defaultColors[0]->width);

    FontProperty font;
    auto* made = new CFont;
    ASSERT_TRUE(made->CreateFont(-14, 0, 0, 0, 400, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, "宋体"));
    SetFontEntry(font, 2000, made, "分时图", &data.m_fontList);
    ASSERT_EQ(1, data.m_defaultFonts.GetSize());
    ASSERT_NE(nullptr, data.m_defaultFonts[0]->font);
    // The built-in copy needs a CFont of its own with the same description. Sharing the pointer
    // would tie its font to the lifetime of the live entry's font.
    EXPECT_NE(made, GetEntryFont(*data.m_defaultFonts[0]));
    EXPECT_EQ(made, GetEntryFont(font));
    LOGFONT copied{};
    GetEntryFont(*data.m_defaultFonts[0])->GetLogFont(&copied);
    EXPECT_EQ(-14, copied.lfHeight);

    FontProperty bare;
    SetFontEntry(bare, 2001, nullptr, "空", &data.m_fontList);
    // A null font stays null in the built-in copy, yet GetEntryFont still answers with a usable
    // fallback, so drawing code gets a font either way.
    EXPECT_EQ(nullptr, data.m_defaultFonts[1]->font);
    LOGFONT fallback{};
    GetEntryFont(bare)->GetLogFont(&fallback);
    EXPECT_EQ(18, fallback.lfHeight);
    EXPECT_EQ(FW_BOLD, fallback.lfWeight);
    EXPECT_STREQ("楷体_GB2312", fallback.lfFaceName);
}

// An entry the lists only point to must outlive the settings object; one lent from elsewhere is
// named between tests and dropped, so no later reader of the lists meets it after its owner ended.
TEST_F(PublicDataTest, EntriesLentToItsListsAreNamedAndDroppedAtRest) {
    CPublicData& data = *GetPublicData();
    // These two entries are members of the settings object, so the list pointers to them live as
    // long as the lists do and are not reported.
    SetColorEntry(data.m_colors[4], 4, 0x0000FF, "背景", &data.m_colorList, 0, 1, &data.m_editableColorList,
                  1);
    SetFontEntry(data.m_fonts[0], 2000, nullptr, "分时图", &data.m_fontList);
    EXPECT_TRUE(platform::StatesAwayFromRest().empty());

    ColorProperty lentColour;
    FontProperty lentFont;
    SetColorEntry(lentColour, 7, 0x00FF00, "借", &data.m_colorList, 0, 1, &data.m_editableColorList, 1);
    SetFontEntry(lentFont, 2001, nullptr, "借", &data.m_fontList);
    // Three entries come from two objects: lentColour sits in both the colour list and the
    // editable list, lentFont only in the font list.
    EXPECT_EQ(std::vector<std::string>{"program settings: 3 listed entries that it does not hold"},
              platform::StatesAwayFromRest());

    // This has to run while lentColour and lentFont are still in scope, since the lists hold their
    // addresses.
    platform::BringStatesToRest();
    EXPECT_EQ(nullptr, data.GetColorProperty(7));
    EXPECT_EQ(nullptr, data.FindFontProperty(2001));
    EXPECT_EQ(&data.m_colors[4], data.GetColorProperty(4));
    ASSERT_EQ(1, data.m_editableColorList.GetSize());
    EXPECT_EQ(&data.m_fonts[0], data.FindFontProperty(2000));
    EXPECT_EQ(GetPublicData(), &data) << "the object itself stays";
}

TEST_F(PublicDataTest, TheFirstOptionOfAKeyStaysInTheMap) {
    CPublicData& data = *GetPublicData();
    auto* first = new ZovSettingProperty(4000, "甲", 0x10, 0, &data.m_optionList, 1, "1", &data.m_optionMap);
    // The map is keyed by the first key word alone. The second option differs only in its other
    // word, 0x2, so it joins the list but does not replace the first under 0x10.
    auto* second =
        new ZovSettingProperty(4001, "乙", 0x10, 0x2, &data.m_optionList, 1, "0", &data.m_optionMap);
    EXPECT_EQ(2, data.m_optionList.GetSize());
    ZovSettingProperty* found = nullptr;
    ASSERT_TRUE(data.m_optionMap.Lookup(0x10, found));
    EXPECT_EQ(first, found);
    EXPECT_EQ(second, data.m_optionList[1]);
    ASSERT_EQ(2, data.m_defaultOptions.GetSize());
    second->m_value = "changed";
    EXPECT_EQ(CString("0"), data.m_defaultOptions[1]->m_value);
    ZovSettingProperty unset;
    EXPECT_EQ(255, unset.m_kind);
}

TEST_F(PublicDataTest, OptionWords) {
    CPublicData data;
    EXPECT_EQ(0, data.TestOptionBits(0, 0));
    data.SetOptionBits(0x5, 0x2);
    // A test succeeds when all the bits asked for are set, and a zero mask for one word asks
    // nothing of it. With 0x5 stored, 0x4 passes, but 0x7 fails because bit 0x2 is missing. Asking
    // for nothing in either word gives 0.
    EXPECT_EQ(1, data.TestOptionBits(0x5, 0x2));
    EXPECT_EQ(1, data.TestOptionBits(0x4, 0));
    EXPECT_EQ(0, data.TestOptionBits(0x7, 0));
    data.ClearOptionBits(0x1, 0x2);
    EXPECT_EQ(0x4u, data.m_optionBits[0]);
    EXPECT_EQ(0u, data.m_optionBits[1]);
    // A zoom of zero reads as 1.0, which matters because saving a font scheme divides heights and
    // widths by this value.
    data.m_fontZoom = 0.0f;
    EXPECT_DOUBLE_EQ(1.0, data.GetFontZoom());
}

class WindowStyleTest : public SettingsFolderTest {};

TEST_F(WindowStyleTest, MissingStyleIdIsWrittenAndLoadsNextTime) {
    const CString file = GetWindowStyleFile();
    WriteIniString("页面风格", "当前风格", "经典", file);
    WriteIniString("经典", "默认页面", "1", file);
    // The first load fails for want of a style id but writes "0" in its place, so the same call
    // succeeds the second time. A third call returns 0 again because that style is already loaded.
    EXPECT_EQ(0, data().LoadWindowStyle());
    EXPECT_EQ(CString("0"), ReadIniText("经典", "风格ID", "", file));
    EXPECT_EQ(CString(), data().GetWindowStyleName());
    EXPECT_EQ(1, data().LoadWindowStyle());
    EXPECT_EQ(CString("经典"), data().GetWindowStyleName());
    EXPECT_EQ(0, data().m_windowStyle.m_id);
    EXPECT_EQ(0, data().LoadWindowStyle());

    WriteIniString("页面风格", "当前风格", "简洁", file);
    WriteIniString("简洁", "风格ID", "6", file);
    WriteIniString("简洁", "是否显示窗口tab", "0", file);
    EXPECT_EQ(1, data().LoadWindowStyle());
    // The style id is tested as a bit mask: 6 & 0x3 is 2.
    EXPECT_EQ(2, data().TestWindowStyle(0x3));
    EXPECT_EQ(0, data().m_windowStyle.m_showWindowTab);
    // Passing -1 flips the stored state, here 0 to 1 and then back to 0, and each flip is written
    // to the section of the current style.
    EXPECT_EQ(1, data().m_windowStyle.SetShowWindowTab(-1));
    EXPECT_EQ(CString("1"), ReadIniText("简洁", "是否显示窗口tab", "", file));
    data().m_windowStyle.SetShowWindowTab(-1);
    EXPECT_EQ(CString("0"), ReadIniText("简洁", "是否显示窗口tab", "", file));

    CStringArray* styles = data().ListWindowStyles();
    ASSERT_EQ(2, styles->GetSize());
    // The list is built on the first call and kept, so a section added afterwards does not raise
    // the count.
    WriteIniString("新风格", "风格ID", "1", file);
    EXPECT_EQ(2, data().ListWindowStyles()->GetSize());
}

TEST_F(WindowStyleTest, TemplatesNeedALoadedStyle) {
    StandInApp app;
    const CString file = GetWindowStyleFile();
    CString colour = "c", font = "f", key = "k";
    data().SetOptionBits(0x100000, 0);
    // With no style loaded the call still returns 1 and clears bit 0x100000, but it writes nothing
    // to the file, and reading the templates back leaves the caller's strings untouched.
    EXPECT_EQ(1, data().SetCurrentTemplates("", "", "键"));
    EXPECT_EQ(0, data().TestOptionBits(0x100000, 0));
    EXPECT_EQ(CString("none"), ReadIniText("页面风格", "快键模板", "none", file));
    EXPECT_EQ(0, data().GetCurrentTemplates(colour, font, key));
    EXPECT_EQ(CString("c"), colour);

    WriteIniString("页面风格", "当前风格", "经典", file);
    WriteIniString("经典", "风格ID", "1", file);
    ASSERT_EQ(1, data().LoadWindowStyle());
    EXPECT_EQ(1, data().SetCurrentTemplates("黑色经典", "", "键"));
    // Names that are known are filled in even though the result is 0; it turns to 1 once the font
    // template is set as well.
    EXPECT_EQ(0, data().GetCurrentTemplates(colour, font, key));
    EXPECT_EQ(CString("黑色经典"), colour);
    EXPECT_EQ(CString("键"), key);
    // An empty name means "leave this one as it is", so the colour template set earlier survives.
    data().SetCurrentTemplates("", "大字", "");
    EXPECT_EQ(1, data().GetCurrentTemplates(colour, font, key));
    EXPECT_EQ(CString("大字"), font);
    EXPECT_EQ(CString("黑色经典"), app.GetProfileString("system", "ColorTempl.cfg", ""));
    EXPECT_EQ(CString("大字"), app.GetProfileString("system", "FontTempl.cfg", ""));
}
