/*
 * Shows the names of the indicator templates kept in one ini section and lets the user choose a
 * name to save under, or rename and delete templates. The base class lists the keys that apply to
 * m_stock and copies a clicked row into the name box and the type radios. m_section must be set
 * before the dialog opens, and m_stock may stay null. CDlgInputName writes nothing to the file and
 * leaves its result in m_name and m_type, while CDlgInputNameSet changes the file as soon as a
 * rename or delete goes through.
 */
#include "lmr/ui/dlg_indicator_templates.h"

#include "lmr/settings/image_list_ex.h"
#include "lmr/settings/public_data.h"
#include "lmr/tools/blocks/dlg_new_block.h"
#include "lmr/views/indicator_template_value.h"

#include "common/config/ini_file.h"
#include "common/config/program_utilities.h"
#include "common/stock/stock_user_info.h"
#include "platform/controls/commctrl.h"
#include "platform/window/dialog_data_exchange.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"

namespace {

constexpr DWORD kTemplateDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kTemplatePushStyle = BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE;
constexpr int kStockNameLimit = 64;
// The settings' small icon of an indicator, shown before every template name.
constexpr int kTemplateImage = 12;

// The general radio carries WS_GROUP and the stock radio follows it: DDX_Radio numbers them 0 and
// 1 in that order, so moving or splitting them would change what m_type means.
std::vector<platform::DialogItem> TemplateControls(std::vector<platform::DialogItem> buttons) {
    std::vector<platform::DialogItem> items = {
        {IDC_STATIC, "Button", "模板名称", BS_GROUPBOX | WS_VISIBLE, 7, 4, 190, 120},
        {IDC_STATIC, "Static", "名称", SS_LEFT | WS_VISIBLE, 14, 18, 20, 10},
        {CDlgInputNameBase::kNameEdit, "Edit", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 36,
         16, 154, 13},
        {CDlgInputNameBase::kList, "SysListView32", "",
         LVS_LIST | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS | WS_BORDER | WS_TABSTOP |
             WS_VISIBLE,
         14, 34, 176, 84},
        {IDC_STATIC, "Button", "模板类型", BS_GROUPBOX | WS_VISIBLE, 7, 128, 190, 26},
        {CDlgInputNameBase::kGeneralRadio, "Button", "通用模板",
         BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP | WS_VISIBLE, 14, 139, 60, 10},
        {CDlgInputNameBase::kStockRadio, "Button", "个股专用模板", BS_AUTORADIOBUTTON | WS_VISIBLE, 80, 139,
         110, 10},
    };
    items.insert(items.end(), buttons.begin(), buttons.end());
    return items;
}

const platform::DialogResource saveTemplateDialog(platform::DialogTemplate{
    CDlgInputName::kTemplateId, "保存指标模板", kTemplateDialogStyle, 0, 0, 0, 260, 160, "宋体", 9,
    TemplateControls({
        {IDOK, "Button", "确定", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 203, 8, 50, 14},
        {IDCANCEL, "Button", "取消", kTemplatePushStyle, 203, 26, 50, 14},
    })});

// There is no Cancel button here; Esc or the caption's close box still arrives as a cancel, which
// OnCancel handles.
const platform::DialogResource manageTemplateDialog(platform::DialogTemplate{
    CDlgInputNameSet::kTemplateId, "管理模板", kTemplateDialogStyle, 0, 0, 0, 260, 160, "宋体", 9,
    TemplateControls({
        {IDOK, "Button", "确定", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 203, 8, 50, 14},
        {CDlgInputNameSet::kRenameButton, "Button", "重命名", kTemplatePushStyle, 203, 26, 50, 14},
        {CDlgInputNameSet::kDeleteButton, "Button", "删除", kTemplatePushStyle, 203, 44, 50, 14},
    })});

CStringArray SectionKeys(const CString& section) {
    CStringArray keys;
    ReadIniKeyNames(section, keys, GetAdvanceFileCfgPath());
    return keys;
}

} // namespace

BEGIN_MESSAGE_MAP(CDlgInputNameBase, CZovBaseDialog)
ON_NOTIFY(LVN_ITEMCHANGED, CDlgInputNameBase::kList, &CDlgInputNameBase::OnListItemChanged)
END_MESSAGE_MAP()

CDlgInputNameBase::CDlgInputNameBase(UINT templateId, CWnd* parent) : CZovBaseDialog(templateId, parent) {}

// m_list gets its window through DDX_Control, so OnInitDialog calls its base class before it
// touches the list.
void CDlgInputNameBase::DoDataExchange(CDataExchange* pDX) {
    CZovBaseDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kList, m_list);
    DDX_Text(pDX, kNameEdit, m_name);
    DDX_Radio(pDX, kGeneralRadio, m_type);
}

// A value of type 0 applies everywhere. Type 1 applies when m_stock has the stored market and the
// same six-character code, so without a stock such templates stay hidden. Values that cannot be
// read or have another type are left out as well.
bool CDlgInputNameBase::Applies(const CString& key) const {
    const auto value = ReadTemplateValue(m_section, key, GetAdvanceFileCfgPath());
    if (!value)
        return false;
    if (value->type == 0)
        return true;
    return value->type == 1 && m_stock != nullptr && m_stock->code.market == value->market &&
           CString(m_stock->code.code, 6).CompareNoCase(value->code) == 0;
}

BOOL CDlgInputNameBase::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    // The list shares the icons and never frees them.
    m_list.SetImageList(GetPublicData()->m_toolImages.get(), LVSIL_SMALL);
    const CStringArray keys = SectionKeys(m_section);
    for (int i = 0; i < keys.GetSize(); ++i)
        if (Applies(keys[i]))
            AppendTemplateRow(keys[i]);
    if (m_stock != nullptr) {
        CString name = m_stock->GetName();
        name.Trim();
        CString caption;
        GetDlgItemText(kStockRadio, caption);
        CString text;
        // A stock named 浦发银行 makes the radio read "浦发银行" 个股专用模板. The caption is taken from the
        // control, so its wording stays in the dialog template.
        text.Format("\"%s\" %s", name.Left(kStockNameLimit).GetString(), caption.GetString());
        SetDlgItemText(kStockRadio, text);
    }
    return TRUE;
}

void CDlgInputNameBase::AppendTemplateRow(const CString& name) {
    m_list.InsertItem(m_list.GetItemCount(), name, kTemplateImage);
}

void CDlgInputNameBase::OnListItemChanged(NMHDR* header, LRESULT* result) {
    *result = 0;
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
    const UINT shown = LVIS_SELECTED | LVIS_FOCUSED;
    // The list reports state changes for the row being left as well as the one being entered.
    // Going on just for a row that passes from no state to selected and focused ignores the
    // former.
    if ((change->uNewState & shown) != shown || change->uOldState != 0)
        return;
    const CString key = m_list.GetItemText(change->iItem, 0);
    SetDlgItemText(kNameEdit, key);
    const auto value = ReadTemplateValue(m_section, key, GetAdvanceFileCfgPath());
    if (value && (value->type == 0 || value->type == 1))
        CheckRadioButton(kGeneralRadio, kStockRadio, value->type == 0 ? kGeneralRadio : kStockRadio);
}

CDlgInputName::CDlgInputName(CWnd* parent) : CDlgInputNameBase(kTemplateId, parent) {}

void CDlgInputName::OnOK() {
    if (!UpdateData(TRUE) || m_name.IsEmpty())
        return;
    // The keys come from the file, not from the list, so a name used by another stock's hidden
    // template also brings up the question. Answering no keeps the dialog open for another name.
    const CStringArray keys = SectionKeys(m_section);
    for (int i = 0; i < keys.GetSize(); ++i)
        if (keys[i].CompareNoCase(m_name) == 0 &&
            MessageBox("模板文件已存在,是否覆盖?", nullptr, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
    CDlgInputNameBase::OnOK();
}

BEGIN_MESSAGE_MAP(CDlgInputNameSet, CDlgInputNameBase)
ON_COMMAND(CDlgInputNameSet::kRenameButton, &CDlgInputNameSet::OnRename)
ON_COMMAND(CDlgInputNameSet::kDeleteButton, &CDlgInputNameSet::OnDelete)
END_MESSAGE_MAP()

CDlgInputNameSet::CDlgInputNameSet(CWnd* parent) : CDlgInputNameBase(kTemplateId, parent) {}

// The templates changed at once; the page refreshes its tabs whichever way the dialog closes.
void CDlgInputNameSet::OnCancel() {
    CDlgInputNameBase::OnOK();
}

// Returns -1 silently when nothing is selected, and after showing the refusal when the default
// template is selected. The list is single-select, so the first selected row is the one meant.
int CDlgInputNameSet::ChangeableRow(LPCSTR refusal) {
    POSITION pos = m_list.GetFirstSelectedItemPosition();
    if (pos == nullptr)
        return -1;
    const int row = m_list.GetNextSelectedItem(pos);
    if (m_list.GetItemText(row, 0).CompareNoCase(kDefaultTemplate) == 0) {
        MessageBox(refusal, "提示", MB_OK);
        return -1;
    }
    return row;
}

void CDlgInputNameSet::OnRename() {
    const int row = ChangeableRow("默认模板不可重命名!");
    if (row < 0)
        return;
    const CString oldName = m_list.GetItemText(row, 0);
    // The rename dialog refuses a name another template of this section has.
    CDlgNewBlockNameSet rename(CDlgNewBlockNameSet::kTemplateName, this);
    rename.m_templateSection = m_section;
    if (rename.DoModal() != IDOK)
        return;
    const CString newName = rename.m_name;
    const CString file = GetAdvanceFileCfgPath();
    // The value is read before the old key goes, and an empty one stops the rename with file and
    // list unchanged. Removing the old key first matters where ini keys ignore case: renaming abc
    // to ABC in the other order would delete the entry just written.
    CString value;
    ReadIniString(m_section, oldName, value, file, "");
    if (value.IsEmpty())
        return;
    // The value moves as stored, its type with it.
    WriteIniString(m_section, oldName, nullptr, file);
    m_list.DeleteItem(row);
    WriteIniString(m_section, newName, value, file);
    AppendTemplateRow(newName);
}

void CDlgInputNameSet::OnDelete() {
    const int row = ChangeableRow("默认模板不可删除!");
    if (row < 0)
        return;
    // The key's name is read from the row, so the row is deleted afterwards; the other way round,
    // the index would point at a neighbour or at nothing.
    WriteIniString(m_section, m_list.GetItemText(row, 0), nullptr, GetAdvanceFileCfgPath());
    m_list.DeleteItem(row);
}
