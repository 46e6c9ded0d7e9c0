// The style and font pages of the settings sheet: the rows they list, switching, saving, deleting
// and cancelling schemes, and restoring the built-in settings.
#include "lmr/tools/settings/dlg_color_setting.h"

#include "lmr/settings/config_files.h"
#include "lmr/settings/setting_properties.h"
#include "lmr/tools/settings/settings_sheet_test_support.h"

#include "common/formula/output_line.h"
#include "platform/base/profile.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/window/control_messages.h"

#include <string>
#include <vector>

namespace {

using ColourPage = CDlgColorSetting;

// The helpers reach the controls through window handles and control ids, because the page keeps
// its list and combo private.
class StyleFontPagesTest : public SettingsSheetTest {
protected:
    static ColourPage* Page(CSystemSetProSheet& sheet) {
        return dynamic_cast<ColourPage*>(sheet.GetActivePage());
    }
    // FromHandlePermanent finds only objects already attached to the window, so a non-null result
    // also shows that OnInitDialog subclassed the list.
    static CUOListBox* Rows(ColourPage& page) {
        return dynamic_cast<CUOListBox*>(
            CWnd::FromHandlePermanent(::GetDlgItem(page.m_hWnd, ColourPage::kItemList)));
    }
    // CB_SELECTSTRING changes the selection without notifying the parent, so CBN_SELCHANGE is sent
    // separately. The search matches beginnings of names, which means no test scheme name should
    // start with another.
    static void ChooseScheme(ColourPage& page, const char* name) {
        const HWND combo = ::GetDlgItem(page.m_hWnd, ColourPage::kSchemeCombo);
        ::SendMessage(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(name));
        page.SendMessage(WM_COMMAND, MAKEWPARAM(ColourPage::kSchemeCombo, CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(combo));
    }
    // CB_GETLBTEXT does not know the buffer's size: a scheme name must fit in 64 bytes with its
    // terminator.
    static std::vector<std::string> SchemeNames(ColourPage& page) {
        const HWND combo = ::GetDlgItem(page.m_hWnd, ColourPage::kSchemeCombo);
        std::vector<std::string> names;
        for (int i = 0; i < ::SendMessage(combo, CB_GETCOUNT, 0, 0); ++i) {
            char text[64] = {};
            ::SendMessage(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            names.emplace_back(text);
        }
        return names;
    }
    // A missing section or key reads as "", the same as an empty value.
    static std::string Stored(const char* section, const CString& key, int kind) {
        char value[512] = {};
        ::GetPrivateProfileString(section, key, "", value, sizeof value, GetConfigFilePath(kind));
        return value;
    }
    // Refers to the live entry, so a test that keeps the reference sees each later change of
    // colour.
    static ColorProperty& FirstEditableColour() { return *(*GetPublicData()->GetEditableColorList())[0]; }
    // Builds the stored form "1;id;pen style;width;colour", with the colour as a decimal COLORREF:
    // RGB(1, 2, 3) is 1 + 2*256 + 3*65536 = 197121.
    static std::string ColourLine(const ColorProperty& entry, COLORREF colour) {
        return "1;" + std::to_string(entry.id) + ";" + std::to_string(entry.penStyle) + ";" +
               std::to_string(entry.width) + ";" + std::to_string(colour);
    }
    // Writes a section with a single entry. It has to run before the sheet opens, because the page
    // reads the section names only in OnInitDialog.
    static void WriteColourScheme(const char* name, COLORREF colour) {
        const ColorProperty& entry = FirstEditableColour();
        ::WritePrivateProfileString(name, ConfigEntryKey(entry.name, entry.id),
                                    ColourLine(entry, colour).c_str(), GetConfigFilePath(kConfigColours));
    }
    // Applies the same filter as AddFontRows, so the result is the entry behind the first font
    // row. Null means there is none, and the tests assert on that before using it.
    static FontProperty* FirstFontWithFont() {
        FontPropertyArray& fonts = *GetPublicData()->GetFontList();
        for (INT_PTR i = 0; i < fonts.GetSize(); ++i)
            if (GetEntryOwnFont(*fonts[i]) != nullptr)
                return fonts[i];
        return nullptr;
    }
    // Asks the GDI font for its height, so a font recreated inside the same object is noticed. The
    // entry must have a font of its own.
    static LONG FontHeight(const FontProperty& entry) {
        LOGFONT logical{};
        GetEntryOwnFont(entry)->GetLogFont(&logical);
        return logical.lfHeight;
    }
};

TEST_F(StyleFontPagesTest, TheStylePageListsEditableColoursThenOptionsAndTheFontPageOnlyFontsThatHaveOne) {
    std::vector<std::string> styleRows, fontRows;
    std::vector<int> styleKinds;
    Run(ColourPage::kStyleTemplate, [&](CSystemSetProSheet& sheet) {
        CUOListBox* rows = Rows(*Page(sheet));
        ASSERT_NE(rows, nullptr);
        for (int i = 0; i < rows->GetCount(); ++i) {
            // Copied into strings, since the records go away with the page and the checks run
            // after the sheet has closed.
            styleRows.emplace_back(rows->GetRecord(i)->text);
            styleKinds.push_back(rows->GetRecord(i)->type);
        }
        EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(Page(sheet)->m_hWnd, ColourPage::kRestoreButton)));
        sheet.SetActivePageById(ColourPage::kFontTemplate);
        rows = Rows(*Page(sheet));
        for (int i = 0; i < rows->GetCount(); ++i)
            fontRows.emplace_back(rows->GetRecord(i)->text);
    });
    const INT_PTR colours = GetPublicData()->GetEditableColorList()->GetSize();
    // Strictly more rows than colours, so at least one option row is there for the loop below to
    // check.
    ASSERT_GT(static_cast<INT_PTR>(styleRows.size()), colours);
    EXPECT_EQ(" " + std::string(FirstEditableColour().name) + " ", styleRows[0]);
    for (size_t i = 0; i < styleKinds.size(); ++i)
        EXPECT_EQ(static_cast<INT_PTR>(i) < colours ? CUOListBox::kColourRow : CUOListBox::kOptionRow,
                  styleKinds[i])
            << i;
    // The first two names are in kChartOptions. The third is not, so its absence depends on
    // another filter.
    for (const char* left : {" 日线图, 自动除权 ", " 分时图, 纵坐标右边显示 ", " K线右边边界宽度 "})
        EXPECT_EQ(std::find(styleRows.begin(), styleRows.end(), left), styleRows.end()) << left;
    const FontProperty* font = FirstFontWithFont();
    ASSERT_NE(font, nullptr);
    ASSERT_FALSE(fontRows.empty());
    // Position 0 means the row starts with the padded name and the bracket; the face and height
    // behind it are not compared.
    EXPECT_EQ(0u, fontRows[0].find(" " + std::string(font->name) + " ( "));
}

// The path is 暗夜, edited to RGB(200, 100, 50), then 星空, then 黑色经典. Leaving 暗夜 must write the edit
// there before the colours of 星空 replace it.
TEST_F(StyleFontPagesTest, SwitchingSchemesSavesTheEditIntoTheSchemeLeftAndTheDarkOneSetsTheDarkTone) {
    WriteColourScheme("暗夜", RGB(1, 2, 3));
    WriteColourScheme("星空", RGB(4, 5, 6));
    WriteColourScheme("黑色经典", RGB(7, 8, 9));
    const ColorProperty& entry = FirstEditableColour();
    COLORREF shownAtFirst = 0, afterSwitch = 0;
    int toneAfterStars = 0;
    Run(ColourPage::kStyleTemplate, [&](CSystemSetProSheet& sheet) {
        ColourPage& page = *Page(sheet);
        shownAtFirst = entry.colour;
        // Row 0 is the first editable colour, the entry under test, and the palette message sent
        // to the page acts on the list's selection.
        Rows(page)->SetCurSel(0);
        page.SendMessage(CUOListBox::kSetColour, RGB(200, 100, 50), 0);
        ChooseScheme(page, "星空");
        afterSwitch = entry.colour;
        // Kept now because the next switch sets the tone again; only the last scheme carries the
        // name that selects the dark one.
        toneAfterStars = g_colorScheme;
        ChooseScheme(page, "黑色经典");
    });
    EXPECT_EQ(RGB(1, 2, 3), shownAtFirst) << "the first scheme is applied when none is current";
    EXPECT_EQ(ColourLine(entry, RGB(200, 100, 50)),
              Stored("暗夜", ConfigEntryKey(entry.name, entry.id), kConfigColours));
    EXPECT_EQ(RGB(4, 5, 6), afterSwitch);
    EXPECT_EQ(kLightStyleCommand, toneAfterStars);
    EXPECT_EQ(kDarkStyleCommand, g_colorScheme);
}

// Changes the live font behind the page's back and expects Cancel to bring back the stored height.
TEST_F(StyleFontPagesTest, CancelOnTheFontPageAppliesTheSavedFontSchemeAgain) {
    FontProperty* font = FirstFontWithFont();
    ASSERT_NE(font, nullptr);
    CString line;
    // After the type and the id the fields follow LOGFONT's order, from a height of -21 through
    // weight 400 to the face name.
    line.Format("2;%i;-21;0;0;0;400;0;0;0;134;0;0;0;0;宋体", font->id);
    ::WritePrivateProfileString("大字", ConfigEntryKey(font->name, font->id), line,
                                GetConfigFilePath(kConfigFonts));
    app->WriteProfileString("system", "FontTempl.cfg", "大字");
    LONG atOpen = 0;
    const INT_PTR result = Run(ColourPage::kFontTemplate, [&](CSystemSetProSheet& sheet) {
        atOpen = FontHeight(*font);
        LOGFONT changed{};
        GetEntryOwnFont(*font)->GetLogFont(&changed);
        changed.lfHeight = -40;
        // The old GDI font is deleted before the same CFont object can take a new one. Keeping the
        // object means the entry still points at it when Cancel recreates the font.
        GetEntryOwnFont(*font)->DeleteObject();
        GetEntryOwnFont(*font)->CreateFontIndirect(&changed);
        sheet.SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(IDCANCEL, result);
    // The stored height is scaled by the zoom and the cast drops the fraction: at a zoom of 1.25,
    // -21 becomes -26.25 and then -26.
    const LONG saved = static_cast<LONG>(-21 * GetPublicData()->GetFontZoom());
    EXPECT_EQ(saved, atOpen);
    EXPECT_EQ(saved, FontHeight(*font));
}

TEST_F(StyleFontPagesTest, SaveAsAsksAgainForATakenNameAndDeleteRemovesOnlyThatSection) {
    WriteColourScheme("暗夜", RGB(1, 2, 3));
    WriteColourScheme("星空", RGB(4, 5, 6));
    std::vector<std::string> afterTaken, afterNew, afterDelete;
    Run(ColourPage::kStyleTemplate, [&](CSystemSetProSheet& sheet) {
        ColourPage& page = *Page(sheet);
        // The first answer is a taken name, and the IDNO queued next declines the retry, so the
        // first click must leave the list as it was.
        Answer("暗夜");
        modals->Return(platform::ModalKind::MessageBox, IDNO);
        Click(&page, ColourPage::kSaveAsButton);
        afterTaken = SchemeNames(page);
        Answer("晨光");
        Click(&page, ColourPage::kSaveAsButton);
        afterNew = SchemeNames(page);
        // This switch first saves the rows into 晨光 and then applies 星空, which makes 星空 the scheme
        // that the delete button removes.
        ChooseScheme(page, "星空");
        modals->Return(platform::ModalKind::MessageBox, IDYES);
        Click(&page, ColourPage::kDeleteButton);
        afterDelete = SchemeNames(page);
    });
    // Exactly two prompts, one per click: declining the retry must not ask for a name again.
    EXPECT_EQ((std::vector<std::string>{"色彩方案名称：", "色彩方案名称："}), prompts);
    EXPECT_EQ((std::vector<std::string>{"暗夜", "星空"}), afterTaken);
    EXPECT_EQ((std::vector<std::string>{"暗夜", "星空", "晨光"}), afterNew);
    EXPECT_EQ((std::vector<std::string>{"暗夜", "晨光"}), afterDelete);
    const ColorProperty& entry = FirstEditableColour();
    // 晨光 was never written by the test itself. It holds the colour of 暗夜 because that scheme was
    // live when the new name was saved.
    EXPECT_EQ(ColourLine(entry, RGB(1, 2, 3)),
              Stored("晨光", ConfigEntryKey(entry.name, entry.id), kConfigColours));
    EXPECT_EQ("", Stored("星空", ConfigEntryKey(entry.name, entry.id), kConfigColours));
    EXPECT_NE("", Stored("暗夜", ConfigEntryKey(entry.name, entry.id), kConfigColours));
}

TEST_F(StyleFontPagesTest, RestoringDefaultsPutsBackColoursAndOptionWordsAndWritesNothing) {
    WriteColourScheme("暗夜", RGB(1, 2, 3));
    const ColorProperty& entry = FirstEditableColour();
    const ColorProperty* original = nullptr;
    // The default is looked up by id, since its position in the default list need not match the
    // editable list.
    for (INT_PTR i = 0; i < GetPublicData()->m_defaultColors.GetSize(); ++i)
        if (GetPublicData()->m_defaultColors[i]->id == entry.id)
            original = GetPublicData()->m_defaultColors[i];
    ASSERT_NE(original, nullptr);
    COLORREF restored = 0;
    DWORD words[2] = {};
    Run(ColourPage::kStyleTemplate, [&](CSystemSetProSheet& sheet) {
        // Disturbs the option words first, so that finding the defaults afterwards is the work of
        // the restore.
        GetPublicData()->SetOptionBits(0x1, 0x2);
        Click(Page(sheet), ColourPage::kRestoreButton);
        // Taken while the sheet is still open, so that nothing done on closing can affect the
        // values compared.
        restored = entry.colour;
        words[0] = GetPublicData()->m_optionBits[0];
        words[1] = GetPublicData()->m_optionBits[1];
    });
    EXPECT_EQ(original->colour, restored);
    EXPECT_EQ(g_defaultOptionBits[0], words[0]);
    EXPECT_EQ(g_defaultOptionBits[1], words[1]);
    // The section still holds RGB(1, 2, 3): the restore changed the live entry and left the stored
    // scheme alone.
    EXPECT_EQ(ColourLine(entry, RGB(1, 2, 3)),
              Stored("暗夜", ConfigEntryKey(entry.name, entry.id), kConfigColours));
}

} // namespace
