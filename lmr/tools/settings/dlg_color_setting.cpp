/*
 * Runs a settings page that edits the live colours, options and fonts held by GetPublicData() and
 * keeps them as named schemes, one section of a configuration file each. Opening the page fills
 * the combo with the section names, applies the starting scheme and lists the live settings as
 * rows. Rows are only a view: every rebuild reads the live settings again, so a scheme has to be
 * applied before the list is filled. The bits of m_kind decide which rows, start name and defaults
 * a page uses. m_shownScheme names the section that receives the rows when the combo moves on, and
 * m_currentScheme the one that Cancel applies again.
 */
#include "lmr/tools/settings/dlg_color_setting.h"

#include "lmr/frame/control_colour_sync.h"
#include "lmr/info/web/prompt_for_text.h"
#include "lmr/settings/config_files.h"
#include "lmr/settings/public_data.h"
#include "lmr/settings/schemes.h"
#include "lmr/settings/setting_properties.h"
#include "lmr/tools/settings/combo_choice.h"
#include "lmr/tools/settings/sys_param_setting.h"
#include "lmr/tools/settings/sys_param_templates.h"
#include "lmr/tools/settings/system_set_pro_sheet.h"

#include "common/controls/terminal_dialog_table.h"
#include "common/formula/output_line.h"
#include "platform/base/profile.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/window/control_messages.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"
#include "platform/window/win_thread.h"

#include <vector>

// Named: the folder is compiled in unity batches, where file-local names meet.
namespace color_setting_layout {

constexpr UINT kListQuietMessage = 2026;
// Set while a scheme is being read or applied; a closed style page leaves it clear.
constexpr DWORD kSchemePendingBit = 0x00100000;
constexpr char kDarkSchemeName[] = "黑色经典";
// Chart options the chart's own menus set; the style page leaves them out.
constexpr const char* kChartOptions[] = {"分时图, 纵坐标右边显示",   "日线图, 纵坐标右边显示",
                                         "日线图, 不同股票图形叠加", "日线图, 显示除权详细文本",
                                         "日线图, 自动除权",         "日线图, 向后除权"};
// The colour that font rows take as their value.
constexpr short kItemBackgroundColour = 4;

// Both pages get the same controls under the same ids, so one message map serves both; only the
// template id, the caption and the combo's label differ.
platform::DialogTemplate PageTemplate(UINT id, const char* caption, const char* label) {
    constexpr DWORD kButton = BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE;
    return TerminalDialogTable(
        id, caption, WS_CHILD | WS_CAPTION, 269, 205,
        {
            {IDC_STATIC, "Static", label, SS_LEFT | WS_VISIBLE, 6, 9, 40, 10},
            {CDlgColorSetting::kSchemeCombo, "ComboBox", "",
             CBS_DROPDOWNLIST | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, 48, 7, 120, 120},
            {CDlgColorSetting::kRestoreButton, "Button", "恢复缺省(&R)", kButton, 176, 6, 56, 14},
            {CDlgColorSetting::kItemList, "ListBox", "",
             LBS_OWNERDRAWFIXED | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP |
                 WS_VISIBLE,
             6, 26, 257, 154},
            {CDlgColorSetting::kSaveButton, "Button", "保存方案(&S)", kButton, 90, 185, 56, 14},
            {CDlgColorSetting::kDeleteButton, "Button", "删除方案(&D)", kButton, 150, 185, 56, 14},
            {CDlgColorSetting::kSaveAsButton, "Button", "另存为(&A)...", kButton, 210, 185, 53, 14},
        });
}

const platform::DialogResource kStylePage(PageTemplate(CDlgColorSetting::kStyleTemplate, "风格设置",
                                                       "风格方案"));
const platform::DialogResource kFontPage(PageTemplate(CDlgColorSetting::kFontTemplate, "字体设置",
                                                      "选择方案"));

// The whole name has to match, apart from case. An option renamed in the settings list must be
// renamed in kChartOptions too, or it appears as a row.
bool IsChartOption(const CString& name) {
    for (const char* option : kChartOptions)
        if (name.CompareNoCase(option) == 0)
            return true;
    return false;
}

// The blanks are for display only: SaveShownRows hands on a row's type and id, not its text.
CString PaddedName(const CString& name) {
    CString text;
    text.Format(" %s ", static_cast<const char*>(name));
    return text;
}

void RedrawPages() {
    if (CWnd* main = AfxGetMainWnd())
        main->Invalidate(FALSE);
    RefreshActivePages();
}

} // namespace color_setting_layout

BEGIN_MESSAGE_MAP(CDlgColorSetting, CUOPropertyPageBase)
ON_CONTROL(CBN_SELCHANGE, CDlgColorSetting::kSchemeCombo, &CDlgColorSetting::OnSchemeChange)
ON_COMMAND(CDlgColorSetting::kSaveButton, &CDlgColorSetting::OnSaveScheme)
ON_COMMAND(CDlgColorSetting::kSaveAsButton, &CDlgColorSetting::OnSaveSchemeAs)
ON_COMMAND(CDlgColorSetting::kDeleteButton, &CDlgColorSetting::OnDeleteScheme)
ON_COMMAND(CDlgColorSetting::kRestoreButton, &CDlgColorSetting::RestoreDefaults)
ON_WM_DESTROY()
ON_MESSAGE(CUOListBox::kSetColour, &CDlgColorSetting::OnPaletteChoice)
ON_MESSAGE(CUOListBox::kSetColourToo, &CDlgColorSetting::OnPaletteChoice)
ON_MESSAGE(CUOListBox::kSelectionChanged, &CDlgColorSetting::OnListSelection)
ON_MESSAGE(color_setting_layout::kListQuietMessage, &CDlgColorSetting::OnListQuiet)
ON_MESSAGE(CUOListBox::kDeleteAllData, &CDlgColorSetting::OnListQuiet)
END_MESSAGE_MAP()

CDlgColorSetting::CDlgColorSetting(UINT templateId, CWnd* owner, int kind)
    : CUOPropertyPageBase(templateId, owner), m_kind(kind) {
    (void)color_setting_layout::kStylePage;
    (void)color_setting_layout::kFontPage;
}

// The controls are subclassed first because everything after that fills or reads them.
BOOL CDlgColorSetting::OnInitDialog() {
    CUOPropertyPageBase::OnInitDialog();
    m_items.SubclassDlgItem(kItemList, this);
    m_schemes.SubclassDlgItem(kSchemeCombo, this);
    // The button is only hidden; its command stays mapped, and OnCancel also calls RestoreDefaults
    // directly.
    if (m_kind & (kConfigColours | kConfigFonts))
        GetDlgItem(kRestoreButton)->ShowWindow(SW_HIDE);

    CString colour, font, key;
    GetPublicData()->GetCurrentTemplates(colour, font, key);
    CString start = (m_kind & kConfigFonts) ? font : colour;
    CStringArray names;
    // Without any section the start name is emptied, so FillList applies nothing and lists the
    // settings as they stand.
    if (ReadConfigSectionNames(&names, m_kind) == 0) {
        start.Empty();
    } else {
        for (INT_PTR i = 0; i < names.GetSize(); ++i)
            m_schemes.AddString(names[i]);
        // The template gives the combo no CBS_SORT, so item 0 is names[0]. In a sorted combo the
        // scheme shown and the scheme applied could differ.
        if (start.IsEmpty()) {
            m_schemes.SetCurSel(0);
            start = names[0];
        } else {
            // The search begins after item 0 and wraps round, so the first scheme is found as
            // well.
            m_schemes.SelectString(0, start);
        }
    }
    m_currentScheme = start;
    // Read back from the combo, so it has to come after the selection above.
    m_shownScheme = SchemeText();
    FillList(start, 0);
    // Saving under a new name stays reachable: OnSaveScheme turns to it when the combo has no
    // name.
    GetDlgItem(kSaveAsButton)->ShowWindow(SW_HIDE);
    return TRUE;
}

CString CDlgColorSetting::SchemeText() const {
    return ChosenComboText(m_schemes);
}

// Without a list window there is nothing to fill, and the scheme is not applied either. The
// refresh flag counts only together with a name; OnSchemeChange and RestoreDefaults pass an empty
// one and call RefreshActivePages themselves.
void CDlgColorSetting::FillList(const CString& name, int refresh) {
    if (m_items.GetSafeHwnd() == nullptr)
        return;
    if (!name.IsEmpty()) {
        ApplyScheme(name, m_kind, nullptr);
        GetPublicData()->ClearOptionBits(color_setting_layout::kSchemePendingBit, 0);
        if (refresh)
            RefreshActivePages();
    }
    // The rows go first here too, since an owner-drawn row needs its record to paint.
    m_items.ResetContent();
    m_items.DeleteAllItemData();
    // The bits are tested one by one, not as alternatives: the style page, a kind of colours with
    // options, gets its colour rows first and its option rows after them.
    if (m_kind & kConfigColours)
        AddColourRows();
    if (m_kind & kConfigFonts)
        AddFontRows();
    if (m_kind & kConfigOptions)
        AddOptionRows();
    if (m_items.GetCount() > 0)
        m_items.SetCurSel(0);
}

void CDlgColorSetting::AddColourRows() {
    ColorPropertyArray& colours = *GetPublicData()->GetEditableColorList();
    for (INT_PTR i = 0; i < colours.GetSize(); ++i) {
        const ColorProperty& entry = *colours[i];
        CUOListBox::ListData row;
        row.type = CUOListBox::kColourRow;
        row.id = static_cast<DWORD>(entry.id);
        row.value1 = static_cast<int>(entry.colour);
        row.text = color_setting_layout::PaddedName(entry.name);
        m_items.AddItem(row);
    }
}

// All font rows share one background colour, looked up once; if that entry is missing they take 0,
// which is black.
void CDlgColorSetting::AddFontRows() {
    CPublicData& data = *GetPublicData();
    const ColorProperty* background = data.GetColorProperty(color_setting_layout::kItemBackgroundColour);
    FontPropertyArray& fonts = *data.GetFontList();
    for (INT_PTR i = 0; i < fonts.GetSize(); ++i) {
        const FontProperty& entry = *fonts[i];
        CFont* font = GetEntryOwnFont(entry);
        // Entries without a font of their own get no row, so a row's position is not an index into
        // the font list. The row's id is the link back.
        if (font == nullptr)
            continue;
        LOGFONT logical{};
        font->GetLogFont(&logical);
        CUOListBox::ListData row;
        row.type = CUOListBox::kFontRow;
        row.id = static_cast<DWORD>(entry.id);
        row.value1 = background != nullptr ? static_cast<int>(background->colour) : 0;
        // An entry X in 宋体 with lfHeight -21 reads " X ( 宋体,-21. ) ".
        row.text.Format(" %s ( %s,%i. ) ", static_cast<const char*>(entry.name), logical.lfFaceName,
                        static_cast<int>(logical.lfHeight));
        m_items.AddItem(row);
    }
}

void CDlgColorSetting::AddOptionRows() {
    OptionPropertyArray& options = GetPublicData()->m_optionList;
    for (INT_PTR i = 0; i < options.GetSize(); ++i) {
        const ZovSettingProperty& entry = *options[i];
        // Plain values and chart options are passed over, so here too the id, not the row number,
        // identifies the option.
        if (entry.m_kind == ZovSettingProperty::kValue || color_setting_layout::IsChartOption(entry.m_name))
            continue;
        CUOListBox::ListData row;
        row.type = CUOListBox::kOptionRow;
        row.subKind = static_cast<signed char>(entry.m_kind);
        row.id = entry.m_id;
        row.value1 = static_cast<int>(entry.m_key);
        row.value2 = static_cast<int>(entry.m_key2);
        row.text = color_setting_layout::PaddedName(entry.m_name);
        m_items.AddItem(row);
    }
}

// Only type and id go to SaveSchemeFromList. The values written are therefore not the ones stored
// in the rows, and this must run while the rows still exist and before another scheme is applied.
void CDlgColorSetting::SaveShownRows(const CString& name) {
    std::vector<SchemeListItem> rows;
    for (int row = 0; row < m_items.GetCount(); ++row)
        if (const CUOListBox::ListData* record = m_items.GetRecord(row))
            rows.push_back({record->type, static_cast<int>(record->id)});
    SaveSchemeFromList(name, rows, kConfigColours);
}

// The name goes into the first slot for a colour page and into the second otherwise, the order in
// which GetCurrentTemplates hands them back. OnSchemeChange also passes it as the key template;
// OnCancel passes an empty one there.
void CDlgColorSetting::RecordCurrentScheme(const CString& name, bool asKeyTemplate) {
    const CString key = asKeyTemplate ? name : CString();
    if (m_kind & kConfigColours)
        GetPublicData()->SetCurrentTemplates(name, "", key);
    else
        GetPublicData()->SetCurrentTemplates("", name, key);
}

void CDlgColorSetting::OnSchemeChange() {
    // By the time the combo reports a change it already shows the new name, so the scheme being
    // left is known only from m_shownScheme and must be copied before that is overwritten.
    const CString previous = m_shownScheme;
    const CString chosen = SchemeText();
    m_shownScheme = chosen;
    // Saving comes before ApplyScheme, which replaces the live values; the other way round, the
    // old section would receive the new scheme's colours. Picking the shown scheme again skips the
    // save and applies its stored values.
    if (previous != chosen)
        SaveShownRows(previous);
    if (!chosen.IsEmpty()) {
        ApplyScheme(chosen, m_kind, nullptr);
        RefreshActivePages();
        // From here on Cancel goes back to this scheme, not to the one the page opened with.
        m_currentScheme = chosen;
        // The skin's tone follows the colours; a font scheme's name says nothing about it.
        if (m_kind & kConfigColours)
            g_colorScheme = chosen.CompareNoCase(color_setting_layout::kDarkSchemeName) == 0
                                ? kDarkStyleCommand
                                : kLightStyleCommand;
        RecordCurrentScheme(chosen, true);
    }
    // The empty name lists what was just applied without applying it a second time.
    FillList("", 1);
}

void CDlgColorSetting::OnSaveScheme() {
    const CString name = SchemeText();
    if (name.IsEmpty())
        OnSaveSchemeAs();
    else
        SaveShownRows(name);
}

// Asks until the name is free or the user gives up. An empty answer, or anything but Yes to the
// retry question, leaves without saving.
void CDlgColorSetting::OnSaveSchemeAs() {
    const char* label = (m_kind & kConfigColours) ? "色彩方案名称：" : "字体方案名称：";
    for (;;) {
        const CString name = PromptForText("方案另存为", label, "", nullptr, 0);
        if (name.IsEmpty())
            return;
        bool taken = false;
        // Case is ignored as it is for profile section names: "Day" and "DAY" would share one
        // section, so saving one would write into the other.
        for (int i = 0; i < m_schemes.GetCount() && !taken; ++i) {
            CString entry;
            m_schemes.GetLBText(i, entry);
            taken = entry.CompareNoCase(name) == 0;
        }
        if (!taken) {
            // SetCurSel sends no CBN_SELCHANGE, so both names are set by hand. Otherwise the next
            // switch would save these rows into the scheme shown before.
            m_schemes.SetCurSel(m_schemes.AddString(name));
            m_shownScheme = name;
            m_currentScheme = name;
            SaveShownRows(name);
            return;
        }
        CString question;
        question.Format("命名为：\"%s\"的摸板已经存在，重新输入新的名字吗？", static_cast<const char*>(name));
        if (::MessageBox(m_hWnd, question, "提示", MB_YESNO | MB_ICONINFORMATION) != IDYES)
            return;
    }
}

// The null key passed to WritePrivateProfileString removes the whole section with its entries, not
// a single value.
void CDlgColorSetting::OnDeleteScheme() {
    const int index = m_schemes.GetCurSel();
    const CString name = SchemeText();
    if (index < 0 || name.IsEmpty())
        return;
    const CString question = "您确定删除命名为：\"" + name + "\"的摸板吗？";
    if (::MessageBox(m_hWnd, question, "提示", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    ::WritePrivateProfileString(name, nullptr, nullptr, GetConfigFilePath(m_kind));
    m_schemes.DeleteString(static_cast<UINT>(index));
    m_schemes.SetCurSel(0);
    // Updated by hand because SetCurSel sends no notification. With the old name left here, the
    // next switch would save the rows under it and bring the deleted section back.
    m_shownScheme = SchemeText();
}

// Copies the defaults into the existing live entries, matched by id, instead of replacing the
// entries, so pointers to them stay valid. A default without a live entry is skipped.
void CDlgColorSetting::RestoreDefaults() {
    CPublicData& data = *GetPublicData();
    if (m_kind & kConfigColours) {
        for (INT_PTR i = 0; i < data.m_defaultColors.GetSize(); ++i) {
            const ColorProperty& original = *data.m_defaultColors[i];
            if (ColorProperty* live = data.GetColorProperty(original.id)) {
                live->penStyle = original.penStyle;
                live->width = original.width;
                live->colour = original.colour;
            }
        }
        // Options return together with the colours, under the colour bit.
        for (INT_PTR i = 0; i < data.m_defaultOptions.GetSize(); ++i) {
            const ZovSettingProperty& original = *data.m_defaultOptions[i];
            if (ZovSettingProperty* live = data.FindOptionById(static_cast<short>(original.m_id)))
                live->m_value = original.m_value;
        }
    }
    if (m_kind & kConfigFonts) {
        for (INT_PTR i = 0; i < data.m_defaultFonts.GetSize(); ++i) {
            const FontProperty& original = *data.m_defaultFonts[i];
            CFont* originalFont = GetEntryOwnFont(original);
            FontProperty* live = data.FindFontProperty(original.id);
            CFont* liveFont = live != nullptr ? GetEntryOwnFont(*live) : nullptr;
            // Both sides need a font of their own: one to copy from, one to recreate.
            if (originalFont == nullptr || liveFont == nullptr)
                continue;
            LOGFONT logical{};
            originalFont->GetLogFont(&logical);
            // The entry keeps its font object, which others hold; only what it draws changes.
            liveFont->DeleteObject();
            liveFont->CreateFontIndirect(&logical);
        }
    }
    // The empty name matters: naming a scheme would apply it over the defaults just copied.
    FillList("", 1);
    // The parameter pages reload only if they have a window. The command is posted, so it waits in
    // the queue for the message loop, by which time SetOptionWords below has run.
    if (auto* sheet = dynamic_cast<CSystemSetProSheet*>(GetParent()))
        for (const UINT page : {kBasicParamTemplate, kAdvancedParamTemplate})
            if (CPropertyPage* found = sheet->GetPageById(static_cast<int>(page));
                found != nullptr && found->GetSafeHwnd() != nullptr)
                found->PostMessage(WM_COMMAND, CSysParamSetting::kReloadCommand, 0);
    data.SetOptionWords(g_defaultOptionBits);
    RefreshActivePages();
}

// Saving has to come first, since SaveShownRows walks the rows that are removed next.
void CDlgColorSetting::OnOK() {
    if (m_schemes.GetSafeHwnd() != nullptr)
        SaveShownRows(SchemeText());
    // The rows go before their records, so nothing paints a freed record while the sheet closes.
    m_items.ResetContent();
    m_items.SendMessage(CUOListBox::kDeleteAllData, 0, 0);
    SyncControlColorsToFormulaDll(0);
    color_setting_layout::RedrawPages();
    CUOPropertyPageBase::OnOK();
}

// A page whose list was never created has nothing to undo.
void CDlgColorSetting::OnCancel() {
    if (m_items.GetSafeHwnd() == nullptr)
        return;
    // With no scheme to go back to, or when ApplyScheme reports -1, the built-in values are used.
    // RestoreDefaults refreshes the pages itself, so only the successful path does so here.
    if (m_schemes.GetSafeHwnd() == nullptr || m_currentScheme.IsEmpty()) {
        RestoreDefaults();
    } else {
        if (ApplyScheme(m_currentScheme, m_kind, nullptr) == -1)
            RestoreDefaults();
        else
            RefreshActivePages();
        RecordCurrentScheme(m_currentScheme, false);
    }
    CUOPropertyPageBase::OnCancel();
}

// OnSchemeChange and OnCancel apply schemes without clearing the pending bit, so it is cleared
// once more as the window goes.
void CDlgColorSetting::OnDestroy() {
    GetPublicData()->ClearOptionBits(color_setting_layout::kSchemePendingBit, 0);
    CUOPropertyPageBase::OnDestroy();
}

// Both palette messages arrive here and go on to the list as kSetColour, so the list sees one
// message whichever was sent.
LRESULT CDlgColorSetting::OnPaletteChoice(WPARAM wParam, LPARAM lParam) {
    return m_items.SendMessage(CUOListBox::kSetColour, wParam, lParam);
}

LRESULT CDlgColorSetting::OnListSelection(WPARAM, LPARAM) {
    return 1;
}

// A kDeleteAllData that reaches the page is answered without freeing anything; OnOK sends it to
// the list itself to release the records.
LRESULT CDlgColorSetting::OnListQuiet(WPARAM, LPARAM) {
    return 0;
}
