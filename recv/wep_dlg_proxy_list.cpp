#include "recv/wep_dlg_proxy_list.h"

#include "common/config/ini_file.h"
#include "common/config/uo_config_base.h"
#include "common/controls/shell_dialog_table.h"
#include "common/stock/fixed_text.h"
#include "platform/controls/commctrl.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"
#include "recv/comm_site_settings.h"
#include "recv/default_mark_list.h"
#include "recv/dlg_proxy_setting.h"
#include "recv/library_profile.h"
#include "recv/text_fields.h"

namespace {

constexpr char kFixedProxyPrefix[] = "代理0";
constexpr char kProxyKeyPrefix[] = "代理";

const platform::DialogResource proxyListTemplate(ShellDialogTable(
    WEPDlgProxyList::kTemplateId, "代理服务器",
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE, 250, 150,
    {
        {WEPDlgProxyList::kProxyList, "SysListView32", "",
         LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 8, 8, 234, 110},
        {WEPDlgProxyList::kSetDefaultButton, "Button", "设置为默认(&S)", WS_TABSTOP | WS_VISIBLE, 8, 126, 60, 14},
        {WEPDlgProxyList::kAddButton, "Button", "增加(&A)", WS_TABSTOP | WS_VISIBLE, 72, 126, 40, 14},
        {WEPDlgProxyList::kModifyButton, "Button", "修改(&M)", WS_TABSTOP | WS_VISIBLE, 116, 126, 40, 14},
        {WEPDlgProxyList::kDeleteButton, "Button", "删除(&D)", WS_TABSTOP | WS_VISIBLE, 160, 126, 40, 14},
        {IDOK, "Button", "关闭", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 204, 126, 38, 14},
    }));

// The default is the entry with the site's address (any case), port and kind.
bool isSiteProxy(const ProxyRecord& record) {
    const ProxyRecord& site = CommSettingsSite().proxy;
    return FixedFieldText(record.szAddress, sizeof record.szAddress)
                   .CompareNoCase(FixedFieldText(site.szAddress, sizeof site.szAddress)) == 0 &&
           record.nPort == site.nPort && record.nType == site.nType;
}

ProxyRecord recordFromDialog(const CDlgProxySetting& dlg) {
    ProxyRecord record{};
    PutTextInField(record.szUser, sizeof record.szUser, dlg.m_strUser);
    PutTextInField(record.szPassword, sizeof record.szPassword, dlg.m_strPassword);
    PutTextInField(record.szAddress, sizeof record.szAddress, dlg.m_strAddress);
    record.nPort = dlg.m_nPort;
    record.nType = dlg.m_nKind;
    return record;
}

} // namespace

BEGIN_MESSAGE_MAP(WEPDlgProxyList, CZovBaseDialog)
ON_COMMAND(WEPDlgProxyList::kAddButton, &WEPDlgProxyList::OnAdd)
ON_COMMAND(WEPDlgProxyList::kModifyButton, &WEPDlgProxyList::OnModify)
ON_COMMAND(WEPDlgProxyList::kDeleteButton, &WEPDlgProxyList::OnDelete)
ON_COMMAND(WEPDlgProxyList::kSetDefaultButton, &WEPDlgProxyList::SetDefaultProxy)
ON_NOTIFY(NM_DBLCLK, WEPDlgProxyList::kProxyList, &WEPDlgProxyList::OnListDoubleClick)
ON_NOTIFY(NM_CLICK, WEPDlgProxyList::kProxyList, &WEPDlgProxyList::OnListChanged)
ON_NOTIFY(LVN_ITEMCHANGED, WEPDlgProxyList::kProxyList, &WEPDlgProxyList::OnListChanged)
END_MESSAGE_MAP()

WEPDlgProxyList::WEPDlgProxyList() : CZovBaseDialog(kTemplateId, nullptr) {}

BOOL WEPDlgProxyList::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    m_list.SubclassDlgItem(kProxyList, this);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    m_list.InsertColumn(0, "服务器名称", LVCFMT_LEFT, 128);
    m_list.InsertColumn(1, "服务器地址", LVCFMT_LEFT, 104);
    m_list.InsertColumn(2, "端口", LVCFMT_LEFT, 36);
    m_list.InsertColumn(3, "登录用户", LVCFMT_LEFT, 62);
    AttachDefaultMarkImages(m_list, m_images);

    CStringArray sections;
    ReadIniKeyNames(nullptr, sections, LibraryProfileFile());
    CUOConfigBase config;
    bool defaultFound = false;
    for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
        ProxyRecord record;
        if (!config.ReadProxyRecord(sections[i], record, LibraryProfileFile()))
            continue;
        const int row = AddProxyRow(record, sections[i], -1, TRUE);
        if (!defaultFound && isSiteProxy(record)) {
            SelectAndMarkRow(m_list, row);
            SetDefaultProxy();
            defaultFound = true;
        }
    }
    const ProxyRecord& site = CommSettingsSite().proxy;
    if (m_list.GetItemCount() > 0 && !defaultFound) {
        SelectAndMarkRow(m_list, 0);
        SetDefaultProxy();
    } else if (m_list.GetItemCount() == 0 && site.szAddress[0] != '\0') {
        // The default proxy outlived its entry: it is listed again under its address.
        const CString key =
            CDlgProxySetting::SectionKey(FixedFieldText(site.szAddress, sizeof site.szAddress));
        const ProxyRecord copy = site;
        if (config.WriteProxyRecord(key, copy, LibraryProfileFile())) {
            SelectAndMarkRow(m_list, AddProxyRow(copy, key, -1, TRUE));
            SetDefaultProxy();
        }
    }
    m_list.SetFocus();
    UpdateButtons();
    return TRUE;
}

int WEPDlgProxyList::AddProxyRow(const ProxyRecord& record, const CString& strKey, int nIndex, BOOL bInsert) {
    int row = nIndex;
    if (bInsert)
        row = m_list.InsertItem(LVIF_TEXT | LVIF_IMAGE, nIndex < 0 ? m_list.GetItemCount() : nIndex, strKey, 0, 0,
                                I_IMAGENONE, 0);
    CString port;
    port.Format("%i", static_cast<int>(record.nPort));
    m_list.SetItemText(row, 1, FixedFieldText(record.szAddress, sizeof record.szAddress));
    m_list.SetItemText(row, 2, port);
    m_list.SetItemText(row, 3, FixedFieldText(record.szUser, sizeof record.szUser));
    return row;
}

bool WEPDlgProxyList::IsDefaultRow(int nRow) const {
    return nRow >= 0 && DefaultMarkedRow(m_list) == nRow;
}

void WEPDlgProxyList::SetDefaultProxy() {
    const int marked = m_list.GetSelectionMark();
    if (marked < 0)
        return;
    PutDefaultMark(m_list, marked);
    ProxyRecord record;
    if (!CUOConfigBase().ReadProxyRecord(m_list.GetItemText(marked, 0), record, LibraryProfileFile()))
        return;
    CommSettingsSite().proxy = record;
    SaveCommSettingsSite();
}

void WEPDlgProxyList::UpdateButtons() {
    const int marked = m_list.GetSelectionMark();
    const bool editable = m_list.GetSelectedCount() > 0 && marked >= 0 &&
                          m_list.GetItemText(marked, 0).Left(static_cast<int>(sizeof kFixedProxyPrefix) - 1) !=
                              kFixedProxyPrefix;
    for (UINT id : {kSetDefaultButton, kModifyButton, kDeleteButton})
        if (CWnd* button = GetDlgItem(id))
            button->EnableWindow(editable);
    if (CWnd* setDefault = GetDlgItem(kSetDefaultButton))
        setDefault->EnableWindow(!IsDefaultSelected(m_list));
}

void WEPDlgProxyList::OnListDoubleClick(NMHDR*, LRESULT* pResult) {
    SetDefaultProxy();
    *pResult = 0;
}

void WEPDlgProxyList::OnListChanged(NMHDR*, LRESULT* pResult) {
    UpdateButtons();
    *pResult = 0;
}

void WEPDlgProxyList::OnAdd() {
    CDlgProxySetting dlg;
    if (dlg.DoModal() != IDOK)
        return;
    const ProxyRecord record = recordFromDialog(dlg);
    CUOConfigBase().WriteProxyRecord(dlg.m_strSectionKey, record, LibraryProfileFile());
    m_list.SetSelectionMark(AddProxyRow(record, dlg.m_strSectionKey, -1, TRUE));
    SetDefaultProxy();
    UpdateButtons();
}

void WEPDlgProxyList::OnModify() {
    const int marked = m_list.GetSelectionMark();
    if (marked < 0)
        return;
    const CString oldKey = m_list.GetItemText(marked, 0);
    ProxyRecord record;
    if (!CUOConfigBase().ReadProxyRecord(oldKey, record, LibraryProfileFile()))
        return;
    CDlgProxySetting dlg;
    dlg.m_nPort = record.nPort;
    dlg.m_strAddress = FixedFieldText(record.szAddress, sizeof record.szAddress);
    dlg.m_strUser = FixedFieldText(record.szUser, sizeof record.szUser);
    dlg.m_strPassword = FixedFieldText(record.szPassword, sizeof record.szPassword);
    dlg.m_nKind = record.nType;
    const int prefix = static_cast<int>(sizeof kProxyKeyPrefix) - 1;
    if (oldKey.Left(prefix) == kProxyKeyPrefix)
        dlg.m_strName = oldKey.Mid(prefix + 2);
    if (dlg.DoModal() != IDOK)
        return;
    const bool keyChanged = dlg.m_strSectionKey.CompareNoCase(oldKey) != 0;
    const bool wasDefault = IsDefaultRow(marked);
    if (keyChanged) {
        WriteIniString(oldKey, nullptr, nullptr, LibraryProfileFile());
        m_list.DeleteItem(marked);
    }
    const ProxyRecord changed = recordFromDialog(dlg);
    CUOConfigBase().WriteProxyRecord(dlg.m_strSectionKey, changed, LibraryProfileFile());
    SelectAndMarkRow(m_list, AddProxyRow(changed, dlg.m_strSectionKey, marked, keyChanged ? TRUE : FALSE));
    m_list.SetFocus();
    if (wasDefault)
        SetDefaultProxy();
    UpdateButtons();
}

void WEPDlgProxyList::OnDelete() {
    const std::vector<int> rows = SelectedRows(m_list);
    if (rows.empty() || !ConfirmDeleteSelected(m_hWnd))
        return;
    DeleteRowsKeepingDefault(
        m_list, rows,
        [this](int row) { WriteIniString(m_list.GetItemText(row, 0), nullptr, nullptr, LibraryProfileFile()); },
        [this] { SetDefaultProxy(); });
    UpdateButtons();
}
