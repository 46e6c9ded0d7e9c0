#include "recv/property_page_login.h"

#include "common/config/ini_file.h"
#include "common/config/uo_config_base.h"
#include "common/config/uo_tools.h"
#include "common/config/user_path.h"
#include "common/config/web_address.h"
#include "common/controls/shell_dialog_table.h"
#include "common/stock/fixed_text.h"
#include "platform/base/file_functions.h"
#include "platform/base/processes.h"
#include "platform/window/control_messages.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"
#include "platform/window/paint_dc.h"
#include "platform/window/win_thread.h"
#include "recv/comm_settings_sheet.h"
#include "recv/comm_site_settings.h"
#include "recv/library_profile.h"

#include <cstring>

namespace comm_library {

namespace {

constexpr int kSettingsFolder = 4;
constexpr int kServerSetFolder = 48;
constexpr int kFirstHoverId = -9999;
constexpr int kLastHoverId = -9901;
constexpr int kServerSetBase = 8800;
constexpr char kGuestPrefix[] = "guest_";

const platform::DialogResource loginPageTemplate(ShellDialogTable(
    CPropertyPageLogin::kTemplateId, "", WS_POPUP | WS_SYSMENU, 240, 150,
    {
        {CPropertyPageLogin::kUserEdit, "Edit", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 60, 40,
         120, 14},
        {CPropertyPageLogin::kPasswordEdit, "Edit", "",
         ES_PASSWORD | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 60, 60, 120, 14},
        {CPropertyPageLogin::kSaveAccountBox, "Button", "保存账号", BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 60, 80,
         60, 10},
        {CPropertyPageLogin::kServerBox, "ComboBox", "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 60, 20, 120, 80},
    }));

struct AreaKey {
    LPCSTR key;
    int id;
};

// The places read at start, in this order; the web panel's place is last.
constexpr AreaKey kAreaKeys[] = {
    {"Address", CPropertyPageLogin::kServerBox},
    {"User", CPropertyPageLogin::kUserEdit},
    {"PWD", CPropertyPageLogin::kPasswordEdit},
    {"SaveAccount", CPropertyPageLogin::kSaveAccountBox},
    {"CLOSE", CPropertyPageLogin::kCloseSpot},
    {"SelfBut1", -9901},
    {"SelfBut2", -9902},
    {"SelfBut3", -9903},
    {"SelfBut4", -9904},
    {"SelfBut5", -9905},
    {"Connect", CPropertyPageLogin::kAccountLoginSpot},
    {"LoginBut1", CPropertyPageLogin::kGuestLoginSpot},
    {"Setting", CPropertyPageLogin::kSettingsSpot},
    {"Pos_HTML", CPropertyPageLogin::kHtmlPlace},
};
constexpr AreaKey kServerSetKeys[] = {
    {"LoginBut2", -8802},
    {"LoginBut3", -8803},
    {"LoginBut4", -8804},
    {"LoginBut5", -8805},
};

CString settingsFile(LPCSTR lpszName) {
    return GetUserPath(kSettingsFolder, 0) + lpszName;
}

// The login font lives as long as the library.
CFont* loginFont() {
    static CFont* font = [] {
        auto* made = new CFont;
        // Default precisions and quality, a Swiss face.
        made->CreateFont(24, 0, 0, 0, 100, FALSE, FALSE, FALSE, ANSI_CHARSET, 0, 0, 0, 0x20, "Arial");
        return made;
    }();
    return font;
}

} // namespace

BEGIN_MESSAGE_MAP(CPropertyPageLogin, CZovBaseDialog)
ON_WM_PAINT()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_COMMAND(CPropertyPageLogin::kSaveAccountBox, &CPropertyPageLogin::OnSaveAccountClicked)
ON_CONTROL(CBN_SELCHANGE, CPropertyPageLogin::kServerBox, &CPropertyPageLogin::OnServerChanged)
END_MESSAGE_MAP()

CPropertyPageLogin::CPropertyPageLogin(ConnectRecord* pRecord, CWnd* pParent)
    : CZovBaseDialog(kTemplateId, pParent), m_pRecord(pRecord) {}

CPropertyPageLogin::~CPropertyPageLogin() = default;

BOOL CPropertyPageLogin::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    m_userEdit.SubclassDlgItem(kUserEdit, this);
    m_passwordEdit.SubclassDlgItem(kPasswordEdit, this);
    m_serverBox.SubclassDlgItem(kServerBox, this);
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE);
    // The edits show the account; the user confirms it, never types another.
    m_userEdit.EnableWindow(FALSE);
    m_passwordEdit.EnableWindow(FALSE);
    SiteRecord& site = CommSettingsSite();
    const CString user = FixedFieldText(site.szUser, sizeof site.szUser);
    if (user.Left(6) != kGuestPrefix) {
        m_userEdit.SetWindowText(user);
        m_passwordEdit.SetWindowText(FixedFieldText(site.szPassword, sizeof site.szPassword));
    }
    if (!CUOTools::LoadBitmapFile(m_bmpSkin, settingsFile("login.bmp"), nullptr))
        return TRUE;
    CUOTools::LoadBitmapFile(m_bmpHot, settingsFile("login_Adv.bmp"), nullptr);
    BITMAP info{};
    m_bmpSkin.GetBitmap(&info);
    SetWindowPos(nullptr, 0, 0, info.bmWidth, info.bmHeight, SWP_NOMOVE | SWP_NOZORDER);
    CenterWindow();
    for (CZovEdit* edit : {&m_userEdit, &m_passwordEdit})
        edit->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(loginFont()->m_hObject), TRUE);
    m_items.assign(1, ControlItem{});
    for (const AreaKey& area : kAreaKeys)
        PlaceControlItem(area.id, area.key);
    // The web panel needs a place on the page; this page has none, so its address opens nothing.
    for (const AreaKey& area : kServerSetKeys)
        PlaceControlItem(area.id, area.key);
    FillServerList();
    CheckDlgButton(kSaveAccountBox, site.bSaveAccount ? BST_CHECKED : BST_UNCHECKED);
    const bool saved = site.bSaveAccount != 0;
    if (UserPageSetting("验证接口").IsEmpty()) {
        if (!saved)
            m_passwordEdit.SetWindowText("");
    } else {
        m_userEdit.SetWindowText(FixedFieldText(site.szConfirmedUser, sizeof site.szConfirmedUser));
        m_passwordEdit.SetWindowText(
            saved ? FixedFieldText(site.szConfirmedPassword, sizeof site.szConfirmedPassword) : CString());
    }
    site.bUseSiteAccount = 1;
    return TRUE;
}

void CPropertyPageLogin::PlaceControlItem(int nId, LPCSTR lpszKey) {
    const LoginPosRegion region = ReadLoginPosRegion("LoginPostionSetting", lpszKey);
    CWnd* control = nId > 0 ? GetDlgItem(nId) : nullptr;
    PlaceLoginControl(control, nId, region, region.visible != 0, m_items);
}

int CPropertyPageLogin::CurrentChannel() {
    return GetSiteDefaultChannel(CommSettingsSite());
}

void CPropertyPageLogin::FillServerList() {
    m_serverBox.ResetContent();
    const int channel = CurrentChannel();
    const CString current = SetCurrentServerName(channel, FALSE, nullptr, FALSE);
    CStringArray sections;
    ReadIniKeyNames(nullptr, sections, LibraryProfileFile());
    CUOConfigBase config;
    for (INT_PTR i = 0; i < sections.GetSize(); ++i) {
        ServerRecord entry;
        if (!config.ReadServerRecord(sections[i], entry, channel, LibraryProfileFile()))
            continue;
        const CString name = FixedFieldText(entry.szName, sizeof entry.szName);
        const int dash = name.Find('-');
        const int row = m_serverBox.AddString(dash < 0 ? name : name.Mid(dash + 1));
        if (current.IsEmpty() || name.CompareNoCase(current) == 0)
            m_serverBox.SetCurSel(row);
    }
    if (m_serverBox.GetCurSel() < 0 && m_serverBox.GetCount() > 0)
        m_serverBox.SetCurSel(0);
    ApplyServerSelection(FALSE);
}

void CPropertyPageLogin::ApplyServerSelection(BOOL bSave) {
    const int row = m_serverBox.GetCurSel();
    if (row < 0)
        return;
    CString text;
    m_serverBox.GetLBText(row, text);
    // A row may carry its line type in brackets after the name.
    if (const int bracket = text.ReverseFind('('); bracket >= 0)
        text = text.Left(bracket);
    const int channel = CurrentChannel();
    ServerRecord entry;
    if (!CUOConfigBase().ReadServerRecord(MakeChannelServerName(static_cast<BYTE>(channel), text), entry,
                                          CUOConfigBase::kAnyChannel, LibraryProfileFile()))
        return;
    SetCurrentServerName(channel, TRUE, text, FALSE);
    if (bSave)
        SaveCommSettingsSite();
}

void CPropertyPageLogin::OnServerChanged() {
    ApplyServerSelection(TRUE);
}

void CPropertyPageLogin::ToggleSaveAccount() {
    SiteRecord& site = CommSettingsSite();
    site.bSaveAccount = site.bSaveAccount ? 0 : 1;
    CheckDlgButton(kSaveAccountBox, site.bSaveAccount ? BST_CHECKED : BST_UNCHECKED);
    SaveCommSettingsSite();
}

void CPropertyPageLogin::OnSaveAccountClicked() {
    ToggleSaveAccount();
}

void CPropertyPageLogin::OnPaint() {
    CPaintDC dc(this);
    PaintLoginPicture(dc, m_bmpSkin);
    // Only the invalidated part changes on screen, so the lit picture shows inside the spot under
    // the mouse alone.
    if (m_nHover != 0)
        PaintLoginPicture(dc, m_bmpHot);
}

void CPropertyPageLogin::OnMouseMove(UINT nFlags, CPoint point) {
    int found = 0;
    for (size_t i = 0; i < m_items.size(); ++i) {
        const ControlItem& item = m_items[i];
        if (item.id >= kFirstHoverId && item.id <= kLastHoverId && item.rect.PtInRect(point)) {
            found = static_cast<int>(i);
            break;
        }
    }
    if (found != m_nHover) {
        if (m_nHover != 0)
            InvalidateRect(&m_items[static_cast<size_t>(m_nHover)].rect, FALSE);
        m_nHover = found;
        if (found != 0)
            InvalidateRect(&m_items[static_cast<size_t>(found)].rect, FALSE);
    }
    CZovBaseDialog::OnMouseMove(nFlags, point);
}

void CPropertyPageLogin::OnLButtonUp(UINT nFlags, CPoint point) {
    m_nHover = 0;
    CZovBaseDialog::OnLButtonUp(nFlags, point);
}

void CPropertyPageLogin::OnLButtonDown(UINT nFlags, CPoint point) {
    for (const ControlItem& item : m_items) {
        if (!item.rect.PtInRect(point))
            continue;
        if (ActOnItem(item))
            return;
        break;
    }
    // A press anywhere else drags the window, as its caption would.
    PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
    CZovBaseDialog::OnLButtonDown(nFlags, point);
}

bool CPropertyPageLogin::ActOnItem(const ControlItem& item) {
    const int id = item.id;
    if (id == kSaveAccountBox) {
        ToggleSaveAccount();
    } else if (id == kCloseSpot) {
        OnCancel();
    } else if (id >= kFirstLinkSpot && id <= kLastLinkSpot) {
        if (!item.text.IsEmpty() && IsOpenableWebAddress(item.text)) {
            CWnd* main = AfxGetMainWnd();
            ::ShellExecute(main ? main->GetSafeHwnd() : nullptr, nullptr, item.text, nullptr, nullptr,
                           SW_SHOWNORMAL);
        }
    } else if (id >= kFirstServerSetSpot && id <= kLastServerSetSpot) {
        SwitchServerSet(id);
        OnOK();
    } else if (id == kAccountLoginSpot || id == kGuestLoginSpot) {
        CommSettingsSite().bLoginMode = id == kAccountLoginSpot ? 1 : 0;
        OnOK();
    } else if (id == kSettingsSpot) {
        OpenCommSettings();
    } else {
        return false;
    }
    return true;
}

void CPropertyPageLogin::SwitchServerSet(int nCode) {
    const int set = (nCode < 0 ? -nCode : nCode) - kServerSetBase;
    SiteRecord& site = CommSettingsSite();
    LoadCommSettingsSite();
    // The account, its password and the byte after them survive the switch.
    constexpr size_t kKeptOffset = offsetof(SiteRecord, szUser);
    constexpr size_t kKeptLength = 129;
    BYTE kept[kKeptLength];
    std::memcpy(kept, reinterpret_cast<const BYTE*>(&site) + kKeptOffset, kKeptLength);
    const CString folder = GetUserPath(kServerSetFolder, 0);
    CString source;
    source.Format("%suserCheckAddr%i.cfg", folder.GetString(), set);
    ::CopyFile(source, settingsFile("userCheckAddr.cfg"), FALSE);
    source.Format("%sCommunication%i.ini", folder.GetString(), set);
    if (!::CopyFile(source, LibraryProfileFile(), FALSE))
        return;
    LoadCommSettingsSite();
    std::memcpy(reinterpret_cast<BYTE*>(&site) + kKeptOffset, kept, kKeptLength);
    SaveCommSettingsSite();
    FillServerList();
}

void CPropertyPageLogin::OpenCommSettings() {
    // The quotes channel's current entry is the record a host would open the sheet with.
    const CString current = SetCurrentServerName(1, FALSE, nullptr, FALSE);
    ServerRecord record;
    if (current.IsEmpty() ||
        !CUOConfigBase().ReadServerRecord(current, record, CUOConfigBase::kAnyChannel, LibraryProfileFile()))
        return;
    ShowCommSettingsSheet(&record, "", TRUE, TRUE, 2);
    LoadCommSettingsSite();
    FillServerList();
}

void CPropertyPageLogin::ShowHiddenHostWindow() {
    if (m_pRecord == nullptr)
        return;
    if (GetPrivateProfileInt("登录框", "是否隐藏主窗口", 0, settingsFile("userCheckAddr.cfg")) == 0)
        return;
    const HWND host = ConnectNotifyWindow(*m_pRecord);
    if (::IsWindow(host) && !::IsWindowVisible(host))
        ::ShowWindow(host, SW_SHOWMAXIMIZED);
}

void CPropertyPageLogin::OnCancel() {
    ShowHiddenHostWindow();
    CZovBaseDialog::OnCancel();
}

void CPropertyPageLogin::OnOK() {
    if (!NetworkUsable()) {
        ::MessageBox(m_hWnd, "网络异常：请检查网络连接", "提示", MB_OK | MB_ICONWARNING);
        return;
    }
    if (CommSettingsSite().bLoginMode != 0) {
        if (!TakeAccount())
            return;
    } else {
        TakeGuestIdentity();
    }
    SaveCommSettingsSite();
    ShowHiddenHostWindow();
    // The local market data stays: it is the fallback when no server answers.
    CZovBaseDialog::OnOK();
}

int ShowLoginPage(ConnectRecord* pRecord, DWORD) {
    LoadCommSettingsSite();
    CPropertyPageLogin page(pRecord, nullptr);
    CommSettingsSite().bLoginMode = 1;
    return page.DoModal() == IDOK ? 1 : 0;
}

} // namespace comm_library
