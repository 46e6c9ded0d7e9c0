#include "lmr/account/property_page_login.h"

#include "lmr/account/contact_checks.h"
#include "lmr/account/control_font.h"
#include "lmr/account/dlg_register.h"
#include "lmr/account/edit_cue_banners.h"
#include "lmr/account/web_login_state.h"

#include "common/config/uo_tools.h"
#include "common/config/user_path.h"
#include "common/config/web_address.h"
#include "common/controls/login_pos_region.h"
#include "lmr/account/web_service_settings.h"
#include "platform/base/processes.h"
#include "platform/net/wininet.h"
#include "platform/window/control_messages.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"
#include "platform/window/paint_dc.h"
#include "platform/window/win_thread.h"

namespace {

constexpr COLORREF kInfoColour = RGB(255, 0, 0);
constexpr COLORREF kCodeHotColour = RGB(255, 116, 28);
constexpr COLORREF kCodeIdleColour = RGB(163, 163, 163);
constexpr UINT kTickMs = 1000;
constexpr char kCodeLabelIdle[] = "点击获得验证码";

const platform::DialogResource accountPageTemplate(platform::DialogTemplate{
    CPropertyPageLogin::kTemplateId,
    "",
    WS_POPUP,
    0,
    0,
    0,
    275,
    186,
    "MS Shell Dlg",
    8,
    {
        CMyComboBoxEx::TemplateItem(CPropertyPageLogin::kAreaBox),
        {CPropertyPageLogin::kUserEdit, "Edit", "", ES_AUTOHSCROLL | WS_TABSTOP | WS_VISIBLE, 75, 10, 120,
         14},
        {CPropertyPageLogin::kPasswordEdit, "Edit", "",
         ES_PASSWORD | ES_AUTOHSCROLL | WS_TABSTOP | WS_VISIBLE, 75, 30, 120, 14},
        {CPropertyPageLogin::kSaveAccountBox, "Button", "保存账号", BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE,
         10, 50, 60, 10},
        {CPropertyPageLogin::kAutoLoginBox, "Button", "启动时自动登录",
         BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 80, 50, 80, 10},
        {CPropertyPageLogin::kPhoneEdit, "Edit", "", ES_AUTOHSCROLL | WS_TABSTOP, 75, 10, 120, 14},
        {CPropertyPageLogin::kCodeEdit, "Edit", "", ES_AUTOHSCROLL | WS_TABSTOP, 75, 30, 80, 14},
        {CPropertyPageLogin::kInfoLine, "Static", "", SS_LEFT | WS_VISIBLE, 10, 66, 250, 10},
        {CPropertyPageLogin::kCodeLabel, "Static", "", SS_LEFT, 160, 30, 80, 14},
        {CPropertyPageLogin::kHtmlPlace, "Static", "", SS_LEFT, 10, 80, 250, 90},
        {CPropertyPageLogin::kSkipLoginButton, "Button", "跳过登录", BS_PUSHBUTTON | WS_TABSTOP, 200, 66, 60,
         14},
        {IDOK, "Button", "确认", BS_DEFPUSHBUTTON, 0, 0, 1, 1},
        {IDCANCEL, "Button", "取消", BS_PUSHBUTTON, 0, 0, 1, 1},
    }});

struct LayoutKey {
    LPCSTR key;
    int id;
};

constexpr LayoutKey kPasswordKeys[] = {
    {"area", CPropertyPageLogin::kAreaBox},
    {"user", CPropertyPageLogin::kUserEdit},
    {"pwd", CPropertyPageLogin::kPasswordEdit},
    {"SaveAccount", CPropertyPageLogin::kSaveAccountBox},
    {"AutoLogin", CPropertyPageLogin::kAutoLoginBox},
    {"close", CPropertyPageLogin::kCloseButton},
    {"phonelogin", CPropertyPageLogin::kPhoneLoginButton},
    {"OK", CPropertyPageLogin::kOkButton},
    {"Register", CPropertyPageLogin::kRegisterButton},
    {"ResetPwd", CPropertyPageLogin::kResetPasswordButton},
    {"LoginInfo", CPropertyPageLogin::kInfoLine},
    {"html", CPropertyPageLogin::kHtmlPlace},
};
constexpr LayoutKey kCodeKeys[] = {
    {"area", CPropertyPageLogin::kAreaBox},
    {"phone", CPropertyPageLogin::kPhoneEdit},
    {"code", CPropertyPageLogin::kCodeEdit},
    {"close", CPropertyPageLogin::kCloseButton},
    {"account", CPropertyPageLogin::kAccountButton},
    {"OK", CPropertyPageLogin::kOkButton},
    {"Register", CPropertyPageLogin::kRegisterButton},
    {"ResetPwd", CPropertyPageLogin::kResetPasswordButton},
    {"poscode", CPropertyPageLogin::kCodeLabel},
    {"html", CPropertyPageLogin::kHtmlPlace},
};

CString facePicturePath(int nLoginType, bool bHot) {
    CString name;
    name.Format("Login%d%s.bmp", nLoginType == CPropertyPageLogin::kCodeMode ? 2 : 1, bHot ? "_down" : "");
    return GetUserPath(kUserPathSettings, 0) + name;
}

// The edit fonts and the code label's font are made once for the process.
CFont* editFont() {
    static CFont* font = CUOTools::CreateFontByName("宋体", 18, 0);
    return font;
}
CFont* codeLabelFont() {
    static CFont* font = CUOTools::CreateFontByName("微软雅黑", 14, 0);
    return font;
}

} // namespace

IMPLEMENT_DYNAMIC(CPropertyPageLogin, CZovBaseDialog)

BEGIN_MESSAGE_MAP(CPropertyPageLogin, CZovBaseDialog)
ON_WM_PAINT()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_TIMER()
ON_MESSAGE(WM_CTLCOLORSTATIC, &CPropertyPageLogin::OnCtlColorStatic)
ON_COMMAND(CPropertyPageLogin::kAutoLoginBox, &CPropertyPageLogin::OnAutoLoginClicked)
ON_COMMAND(CPropertyPageLogin::kSaveAccountBox, &CPropertyPageLogin::OnSaveAccountClicked)
ON_COMMAND(CPropertyPageLogin::kSkipLoginButton, &CPropertyPageLogin::OnSkipLogin)
ON_CONTROL(CBN_DROPDOWN, CPropertyPageLogin::kAreaBox, &CPropertyPageLogin::OnAreaDropDown)
END_MESSAGE_MAP()

CPropertyPageLogin::CPropertyPageLogin(int nMode, UINT nTemplateId)
    : CZovBaseDialog(nTemplateId, nullptr), m_nTemplateId(nTemplateId), m_nMode(nMode) {}

CPropertyPageLogin::~CPropertyPageLogin() = default;

void CPropertyPageLogin::DoDataExchange(CDataExchange* pDX) {
    CZovBaseDialog::DoDataExchange(pDX);
    DDX_ZovControl(pDX, kAreaBox, m_areaBox);
    DDX_ZovControl(pDX, kUserEdit, m_userEdit);
    DDX_ZovControl(pDX, kPasswordEdit, m_passwordEdit);
}

INT_PTR CPropertyPageLogin::DoModal() {
    // Without an account service there is nothing to sign in to: start-up goes on without one.
    const INT_PTR result = m_nMode == kModeStartUp && !IsWebLoginConfigured() ? kContinueWithoutAccount
                                                                              : CZovBaseDialog::DoModal();
    // A later login command that is turned down then leaves the program running as it was.
    if (result == kContinueWithoutAccount)
        GetWebLoginState().startedWithoutAccount = 1;
    return result;
}

BOOL CPropertyPageLogin::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    m_areaBox.FillDialCodes();
    SetEditCueBanners(
        *this,
        {{kUserEdit, u"手机号"}, {kPasswordEdit, u"密码"}, {kPhoneEdit, u"手机号"}, {kCodeEdit, u"验证码"}});
    for (int id : {kUserEdit, kPasswordEdit, kPhoneEdit, kCodeEdit})
        SetControlFont(GetDlgItem(id), editFont());
    LoadLoginSettings(0);
    LoadLayouts();
    if (!CUOTools::LoadBitmapFile(m_bmpCode, facePicturePath(kCodeMode, false), nullptr) ||
        !CUOTools::LoadBitmapFile(m_bmpPassword, facePicturePath(kPasswordMode, false), nullptr))
        return FALSE;
    if (const ControlItem* last = ApplyModeSize(); last && last->id == kHtmlPlace && !last->text.IsEmpty())
        SetUpPane(*last);
    CenterWindow();
    ShowModeControls();
    LoadLoginSettings(1);
    if (m_nLoginType == kPasswordMode && IsChecked(kAutoLoginBox)) {
        if (m_nMode == kModeLoginCommand)
            return TRUE;
        SetTimer(kAutoLoginTimer, kTickMs, nullptr);
    } else if (m_nLoginType == kCodeMode) {
        SetCodeLabelText(CString());
    }
    m_areaBox.SetFocus();
    return FALSE;
}

void CPropertyPageLogin::LoadLayouts() {
    for (const LayoutKey& entry : kPasswordKeys)
        AddLayoutRegion(entry.id, "LoginPos1", entry.key, m_arrPasswordLayout);
    for (const LayoutKey& entry : kCodeKeys)
        AddLayoutRegion(entry.id, "LoginPos2", entry.key, m_arrCodeLayout);
    SetControlFont(GetDlgItem(kCodeLabel), codeLabelFont());
}

void CPropertyPageLogin::AddLayoutRegion(int nId, LPCSTR lpszSection, LPCSTR lpszKey,
                                         std::vector<ControlItem>& layout) {
    const LoginPosRegion region = PeekLoginPosRegion(lpszSection, lpszKey);
    PlaceLoginControl(GetDlgItem(nId), nId, region, region.visible != 0, layout);
}

const CPropertyPageLogin::ControlItem* CPropertyPageLogin::ApplyModeSize() {
    CBitmap& face = m_nLoginType == kCodeMode ? m_bmpCode : m_bmpPassword;
    BITMAP info{};
    face.GetBitmap(&info);
    CRect window;
    GetWindowRect(&window);
    MoveWindow(window.left, window.top, info.bmWidth, info.bmHeight);
    const std::vector<ControlItem>& layout = CurrentLayout();
    return layout.empty() ? nullptr : &layout.back();
}

std::vector<CPropertyPageLogin::ControlItem>& CPropertyPageLogin::CurrentLayout() {
    return m_nLoginType == kCodeMode ? m_arrCodeLayout : m_arrPasswordLayout;
}

void CPropertyPageLogin::ShowModeControls() {
    const int passwordShow = m_nLoginType == kPasswordMode ? SW_SHOW : SW_HIDE;
    const int codeShow = m_nLoginType == kPasswordMode ? SW_HIDE : SW_SHOW;
    for (int id : {kUserEdit, kPasswordEdit, kSaveAccountBox, kAutoLoginBox})
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(passwordShow);
    for (int id : {kPhoneEdit, kCodeEdit, kCodeLabel})
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(codeShow);
}

void CPropertyPageLogin::SwitchLoginType(int nLoginType) {
    m_nLoginType = nLoginType;
    m_nHotRegion = 0;
    ApplyModeSize();
    for (const ControlItem& item : CurrentLayout())
        if (CWnd* control = GetDlgItem(item.id))
            control->MoveWindow(&item.rect);
    ShowModeControls();
    if (m_nLoginType == kCodeMode)
        SetCodeLabelText(m_nCodeCountdown > 0 ? ControlText(kCodeLabel) : CString());
    Invalidate(TRUE);
}

void CPropertyPageLogin::RepaintControl(int nId) {
    CWnd* control = GetDlgItem(nId);
    if (!control)
        return;
    CRect rect;
    control->GetWindowRect(&rect);
    ScreenToClient(&rect);
    InvalidateRect(&rect, TRUE);
    UpdateWindow();
}

void CPropertyPageLogin::SetInfoText(const CString& strText) {
    SetDlgItemText(kInfoLine, strText);
    RepaintControl(kInfoLine);
}

void CPropertyPageLogin::SetCodeLabelText(const CString& strText) {
    SetDlgItemText(kCodeLabel, strText.IsEmpty() ? CString(kCodeLabelIdle) : strText);
    RepaintControl(kCodeLabel);
}

CString CPropertyPageLogin::ControlText(int nId) const {
    CString text;
    if (CWnd* control = GetDlgItem(nId))
        control->GetWindowText(text);
    return text;
}

bool CPropertyPageLogin::IsChecked(int nId) const {
    return IsDlgButtonChecked(nId) == BST_CHECKED;
}

void CPropertyPageLogin::SetChecked(int nId, bool bChecked) {
    CheckDlgButton(nId, bChecked ? BST_CHECKED : BST_UNCHECKED);
}

CString CPropertyPageLogin::ChosenAreaCode() const {
    return m_areaBox.ChosenDialCode();
}

bool CPropertyPageLogin::CheckNetwork() {
    if (InternetGetConnectedState(nullptr, 0))
        return true;
    SetInfoText("网络异常：请检查网络连接");
    OfferSkipLogin();
    return false;
}

bool CPropertyPageLogin::ValidatePhone(const CString& strPhone) {
    UpdateWindow();
    if (strPhone.IsEmpty()) {
        SetInfoText("请输入手机号码");
        return false;
    }
    // Numbers of other countries are taken as typed.
    if (m_areaBox.GetCurSel() > 0)
        return true;
    if (!IsMainlandMobile(strPhone)) {
        SetInfoText("输入手机号码格式不正确");
        return false;
    }
    return true;
}

bool CPropertyPageLogin::ValidateInput(CString& strArea, CString& strUser, CString& strSecret) {
    UpdateWindow();
    const bool codeMode = m_nLoginType == kCodeMode;
    strUser = ControlText(codeMode ? kPhoneEdit : kUserEdit);
    strSecret = ControlText(codeMode ? kCodeEdit : kPasswordEdit);
    strArea = ChosenAreaCode();
    if (!ValidatePhone(strUser))
        return false;
    if (strSecret.IsEmpty()) {
        SetInfoText(codeMode ? "请输入验证码" : "请输入密码");
        return false;
    }
    return true;
}

bool CPropertyPageLogin::Login() {
    SetInfoText(CString());
    if (!CheckNetwork())
        return false;
    CString area, user, secret;
    if (!ValidateInput(area, user, secret))
        return false;
    return DoWebLogin(area, user, secret);
}

void CPropertyPageLogin::OnOK() {
    if (Login())
        EndWithResult(IDOK);
    if (CWnd* main = AfxGetMainWnd(); main && main->m_hWnd)
        main->DrawMenuBar();
}

void CPropertyPageLogin::OnCancel() {
    EndWithResult(m_bSkipOffered ? static_cast<int>(kContinueWithoutAccount) : IDCANCEL);
}

void CPropertyPageLogin::OfferSkipLogin() {
    if (m_nMode != kModeStartUp || m_bSkipOffered)
        return;
    m_bSkipOffered = true;
    if (CWnd* skip = GetDlgItem(kSkipLoginButton))
        skip->ShowWindow(SW_SHOW);
}

void CPropertyPageLogin::OnSkipLogin() {
    EndWithResult(static_cast<int>(kContinueWithoutAccount));
}

void CPropertyPageLogin::OnPaint() {
    CPaintDC dc(this);
    CBitmap& background = m_nLoginType == kCodeMode ? m_bmpCode : m_bmpPassword;
    if (background.m_hObject)
        PaintLoginPicture(dc, background);
    CBitmap face;
    if (CUOTools::LoadBitmapFile(face, facePicturePath(m_nLoginType, m_nHotRegion != 0), nullptr))
        PaintLoginPicture(dc, face);
}

void CPropertyPageLogin::OnMouseMove(UINT, CPoint point) {
    std::vector<ControlItem>& layout = CurrentLayout();
    if (m_nLoginType == kCodeMode && m_nCodeCountdown <= 0) {
        for (const ControlItem& item : layout) {
            if (item.id != kCodeLabel)
                continue;
            const bool inside = item.rect.PtInRect(point) != FALSE;
            if (inside != (m_bCodeLabelHot != 0)) {
                m_bCodeLabelHot = inside ? 1 : 0;
                SetCodeLabelText(CString());
                return;
            }
        }
    }
    for (const ControlItem& item : layout) {
        if (!item.rect.PtInRect(point))
            continue;
        if (item.id < kFirstButton || item.id > kLastButton)
            continue;
        if (item.id != m_nHotRegion) {
            m_nHotRegion = item.id;
            InvalidateRect(&item.rect, FALSE);
        }
        return;
    }
    bool overAny = false;
    for (const ControlItem& item : layout)
        overAny = overAny || item.rect.PtInRect(point);
    if (overAny || m_nHotRegion == 0)
        return;
    for (const ControlItem& item : layout)
        if (item.id == m_nHotRegion)
            InvalidateRect(&item.rect, FALSE);
    m_nHotRegion = 0;
}

void CPropertyPageLogin::OnLButtonDown(UINT, CPoint point) {
    for (const ControlItem& item : CurrentLayout())
        if (item.rect.PtInRect(point)) {
            RunButton(item.id);
            break;
        }
    // The drag starts while the button is still down, so the release that ends it is still to come
    // (after a button that ran a window of its own, the sign-up, the platform finds it up and follows
    // nothing).
    if (::IsWindow(m_hWnd) && IsWindowVisible())
        SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
}

void CPropertyPageLogin::RunButton(int nId) {
    switch (nId) {
    case kOkButton:
        OnOK();
        break;
    case kCloseButton:
        OnCancel();
        break;
    case kPhoneLoginButton:
        SwitchLoginType(kCodeMode);
        break;
    case kAccountButton:
        SwitchLoginType(kPasswordMode);
        break;
    case kCodeLabel:
        RequestCodeFromLabel();
        break;
    case kRegisterButton:
        OnRegister();
        break;
    case kResetPasswordButton:
        OfferPasswordReset();
        break;
    default:
        break;
    }
}

void CPropertyPageLogin::OnRegister() {
    CDlgRegister dialog(this);
    if (dialog.DoModal() == IDOK)
        SetDlgItemText(m_nLoginType == kCodeMode ? kPhoneEdit : kUserEdit, dialog.GetPhone());
}

void CPropertyPageLogin::OfferPasswordReset() {
    const CString address = WebServiceAddress("zhuce", "resetpwd");
    // The address is a setting: only a web page is handed to the desktop's opener.
    if (IsOpenableWebAddress(address) && reinterpret_cast<INT_PTR>(ShellExecute(
                                             m_hWnd, "open", address, nullptr, nullptr, SW_SHOWNORMAL)) > 32)
        return;
    // Without the service's reset page, a code sent to the phone still signs the user in.
    SwitchLoginType(kCodeMode);
    SetInfoText("忘记密码请用手机验证码登录");
}

void CPropertyPageLogin::RequestCodeFromLabel() {
    if (m_nCodeCountdown > 0 || !ValidatePhone(ControlText(kPhoneEdit)) || !RequestSmsCode())
        return;
    m_bCodeRequested = 1;
    m_nCodeCountdown = kCodeCountdownSeconds;
    SetTimer(kCodeTimer, kTickMs, nullptr);
}

void CPropertyPageLogin::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent == kAutoLoginTimer) {
        if (m_nAutoLoginCountdown <= 1) {
            KillTimer(kAutoLoginTimer);
            OnOK();
            return;
        }
        --m_nAutoLoginCountdown;
        CString text;
        text.Format("正在登录 请稍候... %d秒", m_nAutoLoginCountdown);
        SetInfoText(text);
        return;
    }
    if (nIDEvent == kCodeTimer) {
        --m_nCodeCountdown;
        if (m_nLoginType == kCodeMode) {
            CString text;
            text.Format("验证码已发送:%d", m_nCodeCountdown);
            SetCodeLabelText(text);
        }
        if (m_nCodeCountdown <= 0) {
            KillTimer(kCodeTimer);
            SetCodeLabelText(CString());
            m_bCodeRequested = 0;
        }
        return;
    }
    CZovBaseDialog::OnTimer(nIDEvent);
}

LRESULT CPropertyPageLogin::OnCtlColorStatic(WPARAM wParam, LPARAM lParam) {
    const LRESULT brush = Default();
    const HWND control = reinterpret_cast<HWND>(lParam);
    const int id = ::GetDlgCtrlID(control);
    if (id != kInfoLine && id != kCodeLabel)
        return brush;
    const HDC dc = reinterpret_cast<HDC>(wParam);
    ::SetBkMode(dc, TRANSPARENT);
    COLORREF colour = kInfoColour;
    if (id == kCodeLabel)
        colour = m_nCodeCountdown > 0 ? kInfoColour : m_bCodeLabelHot ? kCodeHotColour : kCodeIdleColour;
    ::SetTextColor(dc, colour);
    return reinterpret_cast<LRESULT>(::GetStockObject(NULL_BRUSH));
}

void CPropertyPageLogin::OnAutoLoginClicked() {
    if (IsChecked(kAutoLoginBox))
        SetChecked(kSaveAccountBox, true);
}

void CPropertyPageLogin::OnSaveAccountClicked() {
    if (!IsChecked(kSaveAccountBox))
        SetChecked(kAutoLoginBox, false);
}

void CPropertyPageLogin::OnAreaDropDown() {
    m_areaBox.WidenDropDown();
}
