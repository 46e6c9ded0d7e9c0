#include "lmr/account/dlg_register.h"

#include "lmr/account/contact_checks.h"
#include "lmr/account/control_font.h"
#include "lmr/account/edit_cue_banners.h"

#include "common/config/text_codepage.h"
#include "common/config/uo_tools.h"
#include "common/config/user_path.h"
#include "common/config/web_address.h"
#include "lmr/settings/public_data.h"
#include "platform/base/processes.h"
#include "platform/base/resting_state.h"
#include "platform/window/dialog_data_exchange.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"

namespace {

constexpr char kLayoutSection[] = "REGISTERSeting";
constexpr UINT kTickMs = 1000;
constexpr char kPhonePrompt[] = "请输入手机号码";
constexpr COLORREF kNoticeColour = RGB(255, 0, 0);
constexpr COLORREF kIdleColour = RGB(153, 153, 153);
constexpr int kShortestPassword = 6;
constexpr int kLongestPassword = 18;

const platform::DialogResource registerTemplate(platform::DialogTemplate{
    CDlgRegister::kTemplateId,
    "",
    WS_POPUP,
    0,
    0,
    0,
    275,
    200,
    "MS Shell Dlg",
    8,
    {
        CMyComboBoxEx::TemplateItem(CDlgRegister::kAreaBox),
        {CDlgRegister::kPhoneEdit, "Edit", "", ES_AUTOHSCROLL | WS_TABSTOP | WS_VISIBLE, 75, 10, 120, 14},
        {CDlgRegister::kCodeEdit, "Edit", "", ES_AUTOHSCROLL | WS_TABSTOP | WS_VISIBLE, 75, 30, 80, 14},
        {CDlgRegister::kPasswordEdit, "Edit", "", ES_PASSWORD | ES_AUTOHSCROLL | WS_TABSTOP | WS_VISIBLE, 75,
         50, 120, 14},
        {CDlgRegister::kAgreeBox, "Button", "", BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 10, 70, 10, 10},
        {CDlgRegister::kNoticeLine, "Static", "", SS_LEFT | WS_VISIBLE, 10, 90, 250, 10},
        {CDlgRegister::kTimerLine, "Static", "", SS_LEFT | WS_VISIBLE, 160, 30, 100, 14},
        {CDlgRegister::kUnusedLine, "Static", "", SS_LEFT, 10, 110, 250, 10},
        {IDOK, "Button", "注册", BS_DEFPUSHBUTTON, 0, 0, 1, 1},
        {IDCANCEL, "Button", "取消", BS_PUSHBUTTON, 0, 0, 1, 1},
    }});

struct LayoutKey {
    LPCSTR key;
    int id;
};
constexpr LayoutKey kLayoutKeys[] = {
    {"Area", CDlgRegister::kAreaBox},
    {"Phone", CDlgRegister::kPhoneEdit},
    {"PhoneCode", CDlgRegister::kCodeEdit},
    {"Pwd", CDlgRegister::kPasswordEdit},
    {"AGree", CDlgRegister::kAgreeBox},
    {"Cancel", CDlgRegister::kCancelButton},
    {"SendCode", CDlgRegister::kSendCodeButton},
    {"OK", CDlgRegister::kSignUpButton},
    {"Law", CDlgRegister::kTermsButton},
    {"Notice", CDlgRegister::kNoticeLine},
    {"Timer", CDlgRegister::kTimerLine},
};

CString facePath(bool bHot) {
    return GetUserPath(kUserPathSettings, 0) + (bHot ? "register_Adv.bmp" : "register.bmp");
}

bool isPaintedButton(int id) {
    return id >= CDlgRegister::kSignUpButton && id <= CDlgRegister::kTermsButton;
}

// The fonts every sign-up dialog of the process shares.
CFont*& editFont() {
    static CFont* font = nullptr;
    return font;
}
CFont*& promptFont() {
    static CFont* font = nullptr;
    return font;
}
const platform::RestingState kFontsState(
    "sign-up fonts", [] { return std::string(); },
    [] {
        for (CFont** font : {&editFont(), &promptFont()}) {
            delete *font;
            *font = nullptr;
        }
    });

bool isPasswordByte(unsigned char c) {
    return c >= 0x21 && c <= 0x7E && c != '#';
}

} // namespace

BEGIN_MESSAGE_MAP(CDlgRegister, CZovBaseDialog)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_TIMER()
ON_MESSAGE(WM_CTLCOLORSTATIC, &CDlgRegister::OnCtlColorStatic)
ON_CONTROL(CBN_DROPDOWN, CDlgRegister::kAreaBox, &CDlgRegister::OnAreaDropDown)
END_MESSAGE_MAP()

CDlgRegister::CDlgRegister(CWnd* parent) : CZovBaseDialog(kTemplateId, parent) {}

void CDlgRegister::DoDataExchange(CDataExchange* pDX) {
    CZovBaseDialog::DoDataExchange(pDX);
    DDX_ZovControl(pDX, kAreaBox, m_areaBox);
    DDX_Text(pDX, kPasswordEdit, m_password);
    DDX_Text(pDX, kPhoneEdit, m_phone);
}

BOOL CDlgRegister::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    if (editFont() == nullptr)
        editFont() = CUOTools::CreateFontByName("宋体", 16, 0);
    if (promptFont() == nullptr)
        promptFont() = CUOTools::CreateFontByName("微软雅黑", 14, 0);
    for (int id : {kPhoneEdit, kCodeEdit, kPasswordEdit})
        SetControlFont(GetDlgItem(id), editFont());
    m_areaBox.FillDialCodes();
    SetDlgItemText(kNoticeLine, "");
    SetControlFont(GetDlgItem(kTimerLine), promptFont());
    SetDlgItemText(kTimerLine, kPhonePrompt);
    if (!CUOTools::LoadBitmapFile(m_face, facePath(false), nullptr))
        return TRUE;
    BITMAP info{};
    m_face.GetBitmap(&info);
    MoveWindow(0, 0, info.bmWidth, info.bmHeight);
    CenterWindow();
    for (const LayoutKey& entry : kLayoutKeys)
        PlaceItem(entry.id, entry.key);
    if (CWnd* unused = GetDlgItem(kUnusedLine))
        unused->ShowWindow(SW_HIDE);
    SetEditCueBanners(*this, {{kPhoneEdit, u"手机号"}, {kCodeEdit, u"验证码"}, {kPasswordEdit, u"登录密码"}});
    m_areaBox.SetFocus();
    return FALSE;
}

LoginPosRegion CDlgRegister::ReadItemRect(LPCSTR lpszKey) {
    return ReadLoginPosRegion(kLayoutSection, lpszKey);
}

void CDlgRegister::PlaceItem(int nId, LPCSTR lpszKey) {
    PlaceLoginControl(GetDlgItem(nId), nId, ReadItemRect(lpszKey), true, m_items);
}

CString CDlgRegister::ControlText(int nId) const {
    CString text;
    GetDlgItemText(nId, text);
    return text;
}

CString CDlgRegister::ChosenAreaCode() const {
    return m_areaBox.ChosenDialCode();
}

void CDlgRegister::OnPaint() {
    CPaintDC dc(this);
    if (m_face.m_hObject == nullptr)
        return;
    PaintLoginPicture(dc, m_face);
    CBitmap lit;
    if (m_hotItem == 0 || !CUOTools::LoadBitmapFile(lit, facePath(true), nullptr))
        return;
    // The lit face shows inside the hot button alone, also when the pointer moved straight from
    // another button whose place is repainted in the same pass.
    dc.IntersectClipRect(&m_items[static_cast<size_t>(m_hotItem)].rect);
    PaintLoginPicture(dc, lit);
}

void CDlgRegister::InvalidateItem(int index) {
    if (index > 0 && index < static_cast<int>(m_items.size()))
        InvalidateRect(&m_items[static_cast<size_t>(index)].rect, FALSE);
}

void CDlgRegister::OnMouseMove(UINT, CPoint point) {
    for (size_t i = 0; i < m_items.size(); ++i) {
        const Re_ControlItem& item = m_items[i];
        if ((item.id == kSendCodeButton && m_countdown > 0) || !isPaintedButton(item.id) ||
            !item.rect.PtInRect(point))
            continue;
        if (static_cast<int>(i) == m_hotItem)
            return;
        InvalidateItem(m_hotItem);
        m_hotItem = static_cast<int>(i);
        InvalidateItem(m_hotItem);
        return;
    }
    if (m_hotItem != 0) {
        InvalidateItem(m_hotItem);
        m_hotItem = 0;
    }
}

void CDlgRegister::OnLButtonDown(UINT, CPoint point) {
    // A copy: a press may end the dialog.
    const std::vector<Re_ControlItem> items = m_items;
    for (const Re_ControlItem& item : items)
        if (item.rect.PtInRect(point) && ::IsWindow(m_hWnd))
            PressItem(item.id);
    // Any point of the face drags the running dialog (not one the press just ended); the drag starts
    // while the button is still down, so the release that ends it is still to come.
    if (::IsWindow(m_hWnd) && IsWindowVisible() && (m_nFlags & WF_CONTINUEMODAL) != 0)
        SendMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
}

void CDlgRegister::PressItem(int nId) {
    switch (nId) {
    case kCancelButton:
        EndWithResult(IDCANCEL);
        break;
    case kSendCodeButton:
        SendCode();
        break;
    case kTermsButton:
        OpenTerms();
        break;
    case kSignUpButton:
        SignUp(true);
        break;
    default:
        break;
    }
}

void CDlgRegister::SendCode() {
    if (m_countdown != 0)
        return;
    ShowNotice("");
    if (!ValidatePhone()) {
        ShowNotice("手机号码格式不正确!");
        return;
    }
    if (!CheckMobile())
        return;
    if (RequestSmsCode()) {
        ShowNotice("");
        m_countdown = kCountdownSeconds;
        SetTimer(kCountdownTimer, kTickMs, nullptr);
    }
}

void CDlgRegister::OpenTerms() {
    const CString address = GetPublicData()->GetUrl("zhuce", "tiaoyue");
    // The address is a setting: only a web page is handed to the desktop's opener.
    if (IsOpenableWebAddress(address))
        ShellExecute(m_hWnd, "open", address, nullptr, nullptr, SW_SHOWNORMAL);
}

void CDlgRegister::SignUp(bool bAcceptPending) {
    ShowNotice("");
    if (!ValidatePhone()) {
        ShowNotice("您输入的手机号码格式不正确!");
        return;
    }
    if (!ValidatePassword()) {
        ShowNotice("您输入密码格式不正确!");
        return;
    }
    if (IsDlgButtonChecked(kAgreeBox) != BST_CHECKED) {
        ShowNotice("您需要同意协议!");
        return;
    }
    CString content;
    RegisterAccount(content);
    Utf8ToAnsi(content);
    if (content == "成功" || (bAcceptPending && content == "注册成功，昵称待审核")) {
        UpdateData(TRUE);
        EndWithResult(IDOK);
        return;
    }
    ShowNotice(content.IsEmpty() ? CString("错误原因未知!") : content);
}

void CDlgRegister::OnOK() {
    SignUp(false);
}

bool CDlgRegister::ValidatePhone() {
    const CString phone = ControlText(kPhoneEdit);
    // Numbers of other countries are taken as typed.
    return m_areaBox.GetCurSel() != 0 || IsMainlandMobile(phone);
}

bool CDlgRegister::ValidatePassword() {
    const CString password = ControlText(kPasswordEdit);
    if (password.GetLength() < kShortestPassword || password.GetLength() > kLongestPassword)
        return false;
    for (int i = 0; i < password.GetLength(); ++i)
        if (!isPasswordByte(static_cast<unsigned char>(password[i])))
            return false;
    return true;
}

void CDlgRegister::ShowNotice(const CString& strText) {
    SetDlgItemText(kNoticeLine, strText);
    if (CWnd* line = GetDlgItem(kNoticeLine)) {
        CRect place;
        line->GetWindowRect(&place);
        ScreenToClient(&place);
        InvalidateRect(&place, TRUE);
    }
    UpdateWindow();
}

void CDlgRegister::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent != kCountdownTimer) {
        CZovBaseDialog::OnTimer(nIDEvent);
        return;
    }
    --m_countdown;
    CString line;
    line.Format("验证码已发送(%d)", m_countdown);
    if (m_countdown <= 0) {
        m_countdown = 0;
        line = kPhonePrompt;
        KillTimer(kCountdownTimer);
    }
    SetDlgItemText(kTimerLine, line);
    if (CWnd* control = GetDlgItem(kTimerLine)) {
        control->Invalidate();
        control->UpdateWindow();
    }
}

LRESULT CDlgRegister::OnCtlColorStatic(WPARAM wParam, LPARAM lParam) {
    const LRESULT brush = Default();
    const int id = ::GetDlgCtrlID(reinterpret_cast<HWND>(lParam));
    if (id != kNoticeLine && id != kTimerLine)
        return brush;
    const HDC dc = reinterpret_cast<HDC>(wParam);
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, id == kNoticeLine || m_countdown > 0 ? kNoticeColour : kIdleColour);
    return reinterpret_cast<LRESULT>(::GetStockObject(NULL_BRUSH));
}

void CDlgRegister::OnAreaDropDown() {
    m_areaBox.WidenDropDown();
}
