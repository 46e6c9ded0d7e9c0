#include "lmr/tools/settings/keyboard_set.h"

#include "lmr/chart/framework/current_keyboard.h"
#include "lmr/chart/framework/key_list.h"
#include "lmr/chart/framework/key_manager.h"
#include "lmr/info/web/prompt_for_text.h"
#include "lmr/settings/public_data.h"
#include "lmr/tools/settings/key_set_dlg.h"

#include "common/controls/terminal_dialog_table.h"
#include "platform/base/coll_types.h"
#include "platform/base/file_find.h"
#include "platform/base/file_functions.h"
#include "platform/base/string_table.h"
#include "platform/gdi/load_image.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"

namespace {

constexpr int kKeyIcon = 10157;
constexpr DWORD kPushButton = BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE;

const platform::DialogResource kKeyboardTemplate(TerminalDialogTable(
    CKeyboardSet::kTemplateId, "自定义键盘", WS_CHILD | WS_CAPTION, 300, 220,
    {
        {IDC_STATIC, "Static", "当前使用的：", SS_LEFT | WS_VISIBLE, 6, 10, 50, 10},
        {CKeyboardSet::kTemplateList, "ComboBox", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE,
         58, 8, 90, 120},
        {CKeyboardSet::kSaveButton, "Button", "保存(&S)", kPushButton, 154, 7, 44, 14},
        {CKeyboardSet::kDeleteButton, "Button", "删除(&D)", kPushButton, 202, 7, 44, 14},
        {CKeyboardSet::kSaveAsButton, "Button", "另存为(&V)...", kPushButton, 250, 7, 44, 14},
        {10181, "Static", "键列表：", SS_LEFT | WS_VISIBLE, 6, 28, 50, 10},
        {CKeyboardSet::kKeyList, "SysListView32", "",
         LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 6, 40, 288,
         154},
        {CKeyboardSet::kEditButton, "Button", "设置...", kPushButton, 244, 200, 50, 14},
    }));

} // namespace

BEGIN_MESSAGE_MAP(CKeyboardSet, CUOPropertyPageBase)
ON_CONTROL(CBN_SELCHANGE, CKeyboardSet::kTemplateList, &CKeyboardSet::OnTemplateChosen)
ON_COMMAND(CKeyboardSet::kSaveButton, &CKeyboardSet::OnSave)
ON_COMMAND(CKeyboardSet::kSaveAsButton, &CKeyboardSet::OnSaveAs)
ON_COMMAND(CKeyboardSet::kDeleteButton, &CKeyboardSet::OnDelete)
ON_COMMAND(CKeyboardSet::kEditButton, &CKeyboardSet::OnEditKey)
ON_NOTIFY(NM_DBLCLK, CKeyboardSet::kKeyList, &CKeyboardSet::OnKeyDoubleClick)
END_MESSAGE_MAP()

CKeyboardSet::CKeyboardSet(CWnd* parent) : CUOPropertyPageBase(kTemplateId, parent) {
    (void)kKeyboardTemplate;
}

BOOL CKeyboardSet::OnInitDialog() {
    CUOPropertyPageBase::OnInitDialog();
    m_templates.SubclassDlgItem(kTemplateList, this);
    m_keys.SubclassDlgItem(kKeyList, this);
    m_keys.SetExtendedStyle(LVS_EX_FULLROWSELECT);
    CRect client;
    m_keys.GetClientRect(&client);
    const int width = client.Width() - 20;
    m_keys.InsertColumn(0, "页面名称", LVCFMT_LEFT, width * 40 / 100);
    m_keys.InsertColumn(1, "快键", LVCFMT_LEFT, width * 30 / 100);
    m_keys.InsertColumn(2, "键盘精灵", LVCFMT_LEFT, width * 30 / 100);
    m_images.Create(16, 16, ILC_COLORDDB | ILC_MASK, 1, 1);
    if (HICON icon = ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(kKeyIcon)))
        m_images.Add(icon);
    m_keys.SetImageList(&m_images, LVSIL_SMALL);
    m_keys.SetImageList(&m_images, LVSIL_NORMAL);
    FillKeyList(&m_keys);
    FillTemplateList();
    return TRUE;
}

void CKeyboardSet::FillTemplateList() {
    CString colour;
    CString font;
    CString current;
    GetPublicData()->GetCurrentTemplates(colour, font, current);
    CFileFind finder;
    BOOL more = finder.FindFile(KeyboardFolder() + "*.*");
    while (more) {
        more = finder.FindNextFile();
        if (finder.IsDirectory() || finder.IsDots())
            continue;
        const CString name = finder.GetFileName();
        const int index = m_templates.AddString(name);
        if (!current.IsEmpty() && name.CompareNoCase(current) == 0)
            m_templates.SetCurSel(index);
    }
}

void CKeyboardSet::RefillKeyList() {
    m_keys.DeleteAllItems();
    FillKeyList(&m_keys);
}

void CKeyboardSet::OnTemplateChosen() {
    CString name;
    m_templates.GetWindowText(name);
    if (name.IsEmpty())
        return;
    GetPublicData()->SetCurrentTemplates("", "", name);
    const CString path = KeyboardTemplatePath(name);
    if (!path.IsEmpty())
        LoadSaveKeySettings(path, 1);
    RefillKeyList();
}

CString CKeyboardSet::AskNewName() {
    CStringArray taken;
    for (int i = 0; i < m_templates.GetCount(); ++i) {
        CString name;
        m_templates.GetLBText(i, name);
        taken.Add(name);
    }
    const CString name = PromptForText("请输入名称...", "键盘名称：", "", &taken, 0);
    // A name that makes no file is neither listed nor made the current template.
    if (name.IsEmpty() || KeyboardTemplatePath(name).IsEmpty())
        return CString();
    const int index = m_templates.AddString(name);
    if (index < 0)
        return CString();
    m_templates.SetCurSel(index);
    return name;
}

void CKeyboardSet::SaveUnder(const CString& name) {
    GetPublicData()->SetCurrentTemplates("", "", name);
    ApplyKeyList(&m_keys);
    const CString path = KeyboardTemplatePath(name);
    if (!path.IsEmpty())
        LoadSaveKeySettings(path, 0);
}

void CKeyboardSet::OnSave() {
    CString name;
    m_templates.GetWindowText(name);
    if (name.IsEmpty())
        name = AskNewName();
    if (!name.IsEmpty())
        SaveUnder(name);
}

void CKeyboardSet::OnSaveAs() {
    const CString name = AskNewName();
    if (!name.IsEmpty())
        SaveUnder(name);
}

void CKeyboardSet::OnDelete() {
    const int index = m_templates.GetCurSel();
    if (index < 0)
        return;
    CString name;
    m_templates.GetLBText(index, name);
    if (name.IsEmpty())
        return;
    m_templates.DeleteString(index);
    const CString path = KeyboardTemplatePath(name);
    if (!path.IsEmpty())
        ::DeleteFile(path);
}

void CKeyboardSet::OnEditKey() {
    const int row = m_keys.GetSelectionMark();
    if (row < 0 || row >= m_keys.GetItemCount())
        return;
    auto* info = reinterpret_cast<KeyPageInfo*>(m_keys.GetItemData(row));
    if (info == nullptr)
        return;
    CKeySet dialog(this, info->name, info);
    if (dialog.DoModal() != IDOK)
        return;
    m_keys.SetItemText(row, 1, FormatHotKey(info->hotKey));
    m_keys.SetItemText(row, 2, info->wizardCode);
}

void CKeyboardSet::OnKeyDoubleClick(NMHDR*, LRESULT* result) {
    OnEditKey();
    *result = 0;
}

void CKeyboardSet::OnOK() {
    OnSave();
    CUOPropertyPageBase::OnOK();
}
