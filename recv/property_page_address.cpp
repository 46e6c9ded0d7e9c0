#include "recv/property_page_address.h"

#include "common/config/ini_file.h"
#include "common/config/uo_config_base.h"
#include "common/config/user_path.h"
#include "common/controls/terminal_dialog_table.h"
#include "common/stock/fixed_text.h"
#include "platform/base/profile.h"
#include "platform/controls/commctrl.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"
#include "recv/comm_site_settings.h"
#include "recv/connect_record.h"
#include "recv/default_mark_list.h"
#include "recv/dlg_add_hq_server.h"
#include "recv/library_profile.h"
#include "recv/text_fields.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr WORD kNewEntryPort = 9988;
constexpr size_t kLineTypeOffset = 350;
constexpr int kChannelCount = 6;

platform::DialogTemplate addressPageTemplate(UINT nId, LPCSTR lpszCaption) {
    return TerminalDialogTable(
        nId, lpszCaption, WS_CHILD | WS_CAPTION | DS_CONTROL, 235, 156,
        {
            {CPropertyPageAddress::kMainLoginBox, "Button", "设置为主登录服务器",
             BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 8, 6, 100, 10},
            {CPropertyPageAddress::kAutoSelectBox, "Button", "自动选择站点", BS_AUTOCHECKBOX | WS_TABSTOP, 120, 6,
             80, 10},
            {CPropertyPageAddress::kServerList, "SysListView32", "",
             LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 8, 20, 219, 108},
            {CPropertyPageAddress::kSetDefaultButton, "Button", "设置为默认(&S)", WS_TABSTOP | WS_VISIBLE, 8, 134,
             60, 14},
            {CPropertyPageAddress::kAddButton, "Button", "增加(&A)", WS_TABSTOP | WS_VISIBLE, 80, 134, 44, 14},
            {CPropertyPageAddress::kModifyButton, "Button", "修改(&M)", WS_TABSTOP | WS_VISIBLE, 130, 134, 44, 14},
            {CPropertyPageAddress::kDeleteButton, "Button", "删除(&D)", WS_TABSTOP | WS_VISIBLE, 180, 134, 44, 14},
        });
}

const platform::DialogResource quoteAddressTemplate(addressPageTemplate(CPropertyPageAddress::kQuoteTemplate,
                                                                        "行情地址"));

int channelOfTemplate(UINT nTemplateId) {
    switch (nTemplateId) {
    case 11004:
        return 2;
    case 11003:
        return 3;
    case 11005:
        return 4;
    case 11006:
        return 5;
    case 11008:
        return 6;
    default:
        return 1;
    }
}

// Entries may be edited only where the operator's settings allow it.
int editingSwitch() {
    char value[10] = {};
    GetPrivateProfileString("登录设置", "Login", "", value, sizeof value, GetAppPath() + "Setting\\Quillmere.ini");
    return std::strcmp(value, "1") == 0 ? 1 : 0;
}

// The open address pages, so that one main login channel unchecks the others.
std::vector<CPropertyPageAddress*>& openAddressPages() {
    static std::vector<CPropertyPageAddress*> pages;
    return pages;
}

// The entry name without its channel's word: the text after the first "-".
CString nameWithoutChannel(const ServerRecord& entry) {
    const CString name = FixedFieldText(entry.szName, sizeof entry.szName);
    const int dash = name.Find('-');
    return dash < 0 ? name : name.Mid(dash + 1);
}

} // namespace

IMPLEMENT_DYNAMIC(CPropertyPageAddress, CZovPropertyPage)

BEGIN_MESSAGE_MAP(CPropertyPageAddress, CZovPropertyPage)
ON_COMMAND(CPropertyPageAddress::kSetDefaultButton, &CPropertyPageAddress::OnSetDefault)
ON_COMMAND(CPropertyPageAddress::kAddButton, &CPropertyPageAddress::OnAdd)
ON_COMMAND(CPropertyPageAddress::kModifyButton, &CPropertyPageAddress::OnModify)
ON_COMMAND(CPropertyPageAddress::kDeleteButton, &CPropertyPageAddress::OnDelete)
ON_COMMAND(CPropertyPageAddress::kMainLoginBox, &CPropertyPageAddress::OnMainLoginClicked)
ON_NOTIFY(NM_DBLCLK, CPropertyPageAddress::kServerList, &CPropertyPageAddress::OnListDoubleClick)
ON_NOTIFY(NM_CLICK, CPropertyPageAddress::kServerList, &CPropertyPageAddress::OnListChanged)
ON_NOTIFY(LVN_ITEMCHANGED, CPropertyPageAddress::kServerList, &CPropertyPageAddress::OnListChanged)
END_MESSAGE_MAP()

CPropertyPageAddress::CPropertyPageAddress(UINT nTemplateId, int)
    : CZovPropertyPage(nTemplateId), m_nTemplateId(nTemplateId), m_nChannel(channelOfTemplate(nTemplateId)),
      m_nEditing(editingSwitch()) {
    openAddressPages().push_back(this);
}

CPropertyPageAddress::~CPropertyPageAddress() {
    auto& pages = openAddressPages();
    pages.erase(std::remove(pages.begin(), pages.end(), this), pages.end());
}

BOOL CPropertyPageAddress::OnInitDialog() {
    CZovPropertyPage::OnInitDialog();
    m_list.SubclassDlgItem(kServerList, this);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    if (m_nEditing) {
        m_list.InsertColumn(0, "服务器名称", LVCFMT_LEFT, 128);
        m_list.InsertColumn(1, "服务器地址", LVCFMT_LEFT, 104);
        m_list.InsertColumn(2, "端口", LVCFMT_LEFT, 36);
    } else {
        m_list.InsertColumn(0, "服务器名称", LVCFMT_LEFT, 330);
    }
    AttachDefaultMarkImages(m_list, m_images);

    LoadCommSettingsSite();
    const CString current = SetCurrentServerName(m_nChannel, FALSE, nullptr, FALSE);
    CStringArray sections;
    ReadIniKeyNames(nullptr, sections, LibraryProfileFile());
    CUOConfigBase config;
    bool defaultSet = false;
    for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
        ServerRecord entry;
        if (!config.ReadServerRecord(sections[i], entry, m_nChannel, LibraryProfileFile()))
            continue;
        const int row = AddServerRow(entry, -1, TRUE);
        if (!defaultSet && FixedFieldText(entry.szName, sizeof entry.szName).CompareNoCase(current) == 0) {
            SelectAndMarkRow(m_list, row);
            SetDefaultRow();
            defaultSet = true;
        }
    }
    if (!defaultSet && m_list.GetItemCount() > 0) {
        SelectAndMarkRow(m_list, 0);
        SetDefaultRow();
    }
    m_list.SetFocus();
    SiteRecord& site = CommSettingsSite();
    CheckDlgButton(kAutoSelectBox, site.bRandomServer[m_nChannel - 1] ? BST_CHECKED : BST_UNCHECKED);
    if (site.cDefaultChannel[m_nChannel - 1] != 0) {
        CheckDlgButton(kMainLoginBox, BST_CHECKED);
        if (CWnd* box = GetDlgItem(kMainLoginBox))
            box->EnableWindow(FALSE);
    }
    UpdateButtons();
    return FALSE;
}

int CPropertyPageAddress::AddServerRow(const ServerRecord& entry, int nRow, BOOL bInsert) {
    int row = nRow;
    if (bInsert)
        row = m_list.InsertItem(LVIF_TEXT | LVIF_IMAGE, nRow < 0 ? m_list.GetItemCount() : nRow,
                                nameWithoutChannel(entry), 0, 0, I_IMAGENONE, 0);
    else
        m_list.SetItemText(row, 0, nameWithoutChannel(entry));
    CString port;
    if (m_nEditing) {
        port.Format("%i", static_cast<int>(entry.wPort));
        m_list.SetItemText(row, 1, FixedFieldText(entry.szAddress, sizeof entry.szAddress));
        m_list.SetItemText(row, 2, port);
    }
    return row;
}

CString CPropertyPageAddress::RowName(int nRow) const {
    return m_list.GetItemText(nRow, 0);
}

bool CPropertyPageAddress::ReadRowEntry(int nRow, ServerRecord& entry) const {
    const CString name = RowName(nRow);
    return !name.IsEmpty() &&
           CUOConfigBase().ReadServerRecord(MakeChannelServerName(static_cast<BYTE>(m_nChannel), name), entry,
                                            CUOConfigBase::kAnyChannel, LibraryProfileFile()) != 0;
}

int CPropertyPageAddress::DefaultRow() const {
    return DefaultMarkedRow(m_list);
}

void CPropertyPageAddress::SetDefaultRow() {
    const int marked = m_list.GetSelectionMark();
    if (marked < 0)
        return;
    PutDefaultMark(m_list, marked);
    SetCurrentServerName(m_nChannel, TRUE, RowName(marked), FALSE);
}

void CPropertyPageAddress::UpdateButtons() {
    bool enabled = m_list.GetSelectedCount() > 0;
    ServerRecord entry;
    const int marked = m_list.GetSelectionMark();
    if (marked >= 0 && ReadRowEntry(marked, entry))
        enabled = true;
    for (UINT id : {kSetDefaultButton, kModifyButton, kDeleteButton})
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(enabled);
    if (IsDefaultSelected(m_list))
        if (CWnd* button = GetDlgItem(kSetDefaultButton))
            button->EnableWindow(FALSE);
    // Without editing only an empty list offers adding, so a first server can be entered.
    const bool canAdd = m_nEditing || m_list.GetItemCount() == 0;
    if (CWnd* add = GetDlgItem(kAddButton))
        add->ShowWindow(canAdd ? SW_SHOW : SW_HIDE);
    for (UINT id : {kModifyButton, kDeleteButton})
        if (CWnd* button = GetDlgItem(id))
            button->ShowWindow(m_nEditing ? SW_SHOW : SW_HIDE);
}

void CPropertyPageAddress::OnSetDefault() {
    SetDefaultRow();
    UpdateButtons();
}

void CPropertyPageAddress::OnListDoubleClick(NMHDR*, LRESULT* pResult) {
    SetDefaultRow();
    UpdateButtons();
    *pResult = 0;
}

void CPropertyPageAddress::OnListChanged(NMHDR*, LRESULT* pResult) {
    UpdateButtons();
    *pResult = 0;
}

void CPropertyPageAddress::OnMainLoginClicked() {
    SiteRecord& site = CommSettingsSite();
    std::memset(site.cDefaultChannel, 0, sizeof site.cDefaultChannel);
    site.cDefaultChannel7 = 0;
    if (IsDlgButtonChecked(kMainLoginBox))
        site.cDefaultChannel[m_nChannel - 1] = static_cast<signed char>(m_nChannel);
    for (CPropertyPageAddress* page : openAddressPages()) {
        if (page == this || !page->m_hWnd)
            continue;
        page->CheckDlgButton(kMainLoginBox, BST_UNCHECKED);
        if (CWnd* box = page->GetDlgItem(kMainLoginBox))
            box->EnableWindow(TRUE);
    }
    static_assert(kChannelCount == sizeof site.cDefaultChannel);
}

void CPropertyPageAddress::FillEntryFromDialog(ServerRecord& entry, const CDlgAddHQServer& dlg) const {
    PutTextInField(entry.szName, sizeof entry.szName, dlg.m_strName);
    PutTextInField(entry.szAddress, sizeof entry.szAddress, dlg.m_strAddress);
    entry.wPort = static_cast<WORD>(dlg.m_nPort);
    entry.bSavePassword = static_cast<BYTE>(dlg.m_bSavePassword);
    PutTextInField(entry.szUser, sizeof entry.szUser, dlg.m_strUser);
    PutTextInField(entry.szPassword, sizeof entry.szPassword, dlg.m_strPassword);
    reinterpret_cast<BYTE*>(&entry)[kLineTypeOffset] = static_cast<BYTE>(dlg.m_nLineType);
}

void CPropertyPageAddress::OnAdd() {
    if (!m_nEditing && m_list.GetItemCount() > 0)
        return;
    const SiteRecord& site = CommSettingsSite();
    CDlgAddHQServer dlg(this, CDlgAddHQServer::kModeAdd, static_cast<BYTE>(m_nChannel));
    dlg.m_nPort = kNewEntryPort;
    dlg.m_nLineType = 0;
    dlg.m_strUser = FixedFieldText(site.szUser, sizeof site.szUser);
    dlg.m_bSavePassword = site.bSavePassword;
    if (site.bSavePassword)
        dlg.m_strPassword = FixedFieldText(site.szPassword, sizeof site.szPassword);
    if (dlg.DoModal() != IDOK)
        return;
    ServerRecord entry;
    ClearServerRecord(entry);
    FillEntryFromDialog(entry, dlg);
    CUOConfigBase().WriteServerRecord(dlg.m_strName, entry, LibraryProfileFile());
    SelectAndMarkRow(m_list, AddServerRow(entry, -1, TRUE));
    SetDefaultRow();
    UpdateButtons();
}

void CPropertyPageAddress::OnModify() {
    const int marked = m_list.GetSelectionMark();
    ServerRecord entry;
    if (!m_nEditing || marked < 0 || !ReadRowEntry(marked, entry))
        return;
    CDlgAddHQServer dlg(this, CDlgAddHQServer::kModeModify, static_cast<BYTE>(m_nChannel));
    dlg.m_strName = dlg.m_strNameAtOpening = nameWithoutChannel(entry);
    dlg.m_strAddress = FixedFieldText(entry.szAddress, sizeof entry.szAddress);
    dlg.m_nPort = entry.wPort;
    dlg.m_strUser = FixedFieldText(entry.szUser, sizeof entry.szUser);
    dlg.m_bSavePassword = entry.bSavePassword;
    if (entry.bSavePassword)
        dlg.m_strPassword = FixedFieldText(entry.szPassword, sizeof entry.szPassword);
    dlg.m_nLineType = static_cast<ServerLineType>(reinterpret_cast<const BYTE*>(&entry)[kLineTypeOffset]);
    if (dlg.DoModal() != IDOK)
        return;
    const CString oldName = FixedFieldText(entry.szName, sizeof entry.szName);
    const bool renamed = oldName.CompareNoCase(dlg.m_strName) != 0;
    bool wasDefault = false;
    if (renamed) {
        WriteIniString(oldName, nullptr, nullptr, LibraryProfileFile());
        wasDefault = DefaultRow() == marked;
        m_list.DeleteItem(marked);
    }
    FillEntryFromDialog(entry, dlg);
    CUOConfigBase().WriteServerRecord(dlg.m_strName, entry, LibraryProfileFile());
    SelectAndMarkRow(m_list, AddServerRow(entry, marked, renamed ? TRUE : FALSE));
    m_list.SetFocus();
    if (wasDefault)
        SetDefaultRow();
    UpdateButtons();
}

void CPropertyPageAddress::OnDelete() {
    const std::vector<int> rows = SelectedRows(m_list);
    if (!m_nEditing || rows.empty() || !ConfirmDeleteSelected(m_hWnd))
        return;
    DeleteRowsKeepingDefault(
        m_list, rows,
        [this](int row) {
            WriteIniString(MakeChannelServerName(static_cast<BYTE>(m_nChannel), RowName(row)), nullptr, nullptr,
                           LibraryProfileFile());
        },
        [this] { SetDefaultRow(); });
    UpdateButtons();
}
