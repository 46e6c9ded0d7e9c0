#include "recv/dlg_dial_up.h"

#include "common/controls/shell_dialog_table.h"
#include "common/stock/fixed_text.h"
#include "platform/base/string_table.h"
#include "platform/gdi/load_image.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"
#include "platform/window/paint_dc.h"
#include "recv/text_fields.h"

#include <atomic>

namespace {

constexpr UINT kEntryIcon = 104;
constexpr UINT kFirstFrameIcon = 100;
constexpr UINT_PTR kAnimationTimer = 1;
constexpr UINT kAnimationMs = 500;
constexpr int kFrameSize = 32;
constexpr COLORREF kFrameBackground = RGB(192, 192, 192);
constexpr UINT kHiddenEntryName = 1008;

const platform::DialogResource dialParamTemplate(ShellDialogTable(
    CDlgDialParam::kTemplateId, "连接到", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE,
    220, 150,
    {
        {CDlgDialParam::kEntryName, "Static", "", SS_LEFT | WS_VISIBLE, 40, 12, 170, 10},
        {kHiddenEntryName, "Static", "", SS_LEFT, 40, 12, 170, 10},
        {IDC_STATIC, "Static", "", SS_ETCHEDHORZ | WS_VISIBLE, 8, 30, 204, 1},
        {IDC_STATIC, "Static", "用户名(&U):", SS_LEFT | WS_VISIBLE, 10, 42, 60, 8},
        {CDlgDialParam::kUserEdit, "Edit", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 74, 40, 136, 14},
        {IDC_STATIC, "Static", "口令(&P): ", SS_LEFT | WS_VISIBLE, 10, 62, 60, 8},
        {CDlgDialParam::kPasswordEdit, "Edit", "", ES_PASSWORD | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE,
         74, 60, 136, 14},
        {CDlgDialParam::kSavePasswordBox, "Button", "保存口令(&S)", BS_AUTOCHECKBOX | WS_TABSTOP | WS_VISIBLE, 74, 78,
         100, 10},
        {IDC_STATIC, "Static", "", SS_ETCHEDHORZ | WS_VISIBLE, 8, 94, 204, 1},
        {IDC_STATIC, "Static", "电话号码(&N): ", SS_LEFT | WS_VISIBLE, 10, 104, 60, 8},
        {CDlgDialParam::kPhoneEdit, "Edit", "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP | WS_VISIBLE, 74, 102, 136, 14},
        {IDC_STATIC, "Static", "", SS_ETCHEDHORZ | WS_VISIBLE, 8, 122, 204, 1},
        {IDOK, "Button", "连接", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 100, 130, 50, 14},
        {IDCANCEL, "Button", "取消", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 160, 130, 50, 14},
    }));

const platform::DialogResource dialStatusTemplate(ShellDialogTable(
    CDlgDialStatus::kTemplateId, "正在与 %s 连接...",
    WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE, 200, 70,
    {
        {CDlgDialStatus::kAnimation, "Static", "", SS_LEFT | WS_VISIBLE, 10, 10, 21, 20},
        {IDC_STATIC, "Static", "状态:", SS_LEFT | WS_VISIBLE, 40, 12, 30, 8},
        {CDlgDialStatus::kStatusText, "Static", "正在初始化...", SS_LEFT | WS_VISIBLE, 72, 12, 120, 8},
        {CDlgDialStatus::kHiddenButton, "Button", "", BS_PUSHBUTTON | WS_VISIBLE, 40, 48, 50, 14},
        {IDCANCEL, "Button", "取消", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 140, 48, 50, 14},
    }));

const platform::DialogResource dialCloseTemplate(ShellDialogTable(
    CDlgDialClose::kTemplateId, "拨号网络", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE,
    180, 64,
    {
        {IDC_STATIC, "Static", "拨号网络正处于连接状态。", SS_LEFT | WS_VISIBLE, 40, 10, 130, 8},
        {IDC_STATIC, "Static", "您想断开它吗？", SS_LEFT | WS_VISIBLE, 40, 22, 130, 8},
        // "否" comes first so it has the focus: Enter keeps the connection.
        {IDCANCEL, "Button", "否", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 100, 42, 50, 14},
        {IDOK, "Button", "是", BS_PUSHBUTTON | WS_TABSTOP | WS_VISIBLE, 40, 42, 50, 14},
    }));

// The progress texts by their ids.
struct StatusText {
    UINT id;
    const char* text;
};
constexpr StatusText kStatusTexts[] = {
    {120, "正在初始化..."}, {122, "正在拨号..."}, {123, "检验用户名及口令..."},
    {124, "正在进行网络登录..."}, {127, "正在断开..."},
};
constexpr UINT kInitialisingText = 120;
constexpr UINT kDiallingText = 122;
constexpr UINT kAuthenticatingText = 123;
constexpr UINT kLoggingOnText = 124;
constexpr UINT kDisconnectingText = 127;

// The progress dialog the dial function reports to; only one dial runs at a time.
std::atomic<HWND> g_statusWindow{nullptr};

HICON entryIcon() {
    return ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(kEntryIcon));
}

void setDialogIcons(CWnd& dialog) {
    const HICON icon = entryIcon();
    dialog.SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    dialog.SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
}

} // namespace

CDlgDialParam::CDlgDialParam(DialParams* pParams, CWnd* pParent)
    : CZovBaseDialog(kTemplateId, pParent), m_pParams(pParams) {}

BOOL CDlgDialParam::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    const CString phone = FixedFieldText(m_pParams->szPhoneNumber, sizeof m_pParams->szPhoneNumber);
    SetDlgItemText(kEntryName, FixedFieldText(m_pParams->szEntryName, sizeof m_pParams->szEntryName));
    SetDlgItemText(kPhoneEdit, phone.IsEmpty() ? CString(kDefaultNumber) : phone);
    SetDlgItemText(kUserEdit, FixedFieldText(m_pParams->szUserName, sizeof m_pParams->szUserName));
    SetDlgItemText(kPasswordEdit, FixedFieldText(m_pParams->szPassword, sizeof m_pParams->szPassword));
    CheckDlgButton(kSavePasswordBox, m_bSavePassword ? BST_CHECKED : BST_UNCHECKED);
    setDialogIcons(*this);
    return TRUE;
}

void CDlgDialParam::OnOK() {
    CString user;
    CString password;
    CString phone;
    GetDlgItemText(kUserEdit, user);
    GetDlgItemText(kPasswordEdit, password);
    GetDlgItemText(kPhoneEdit, phone);
    m_bSavePassword = IsDlgButtonChecked(kSavePasswordBox) == BST_CHECKED;
    PutTextInField(m_pParams->szUserName, sizeof m_pParams->szUserName, user);
    PutTextInField(m_pParams->szPassword, sizeof m_pParams->szPassword, password);
    // The placeholder, or anything typed like it, keeps the entry's own number.
    if (phone.Left(1) != "<")
        PutTextInField(m_pParams->szPhoneNumber, sizeof m_pParams->szPhoneNumber, phone);
    CZovBaseDialog::OnOK();
}

BEGIN_MESSAGE_MAP(CDlgDialStatus, CZovBaseDialog)
ON_MESSAGE(CDlgDialStatus::kDialStateMessage, &CDlgDialStatus::OnDialState)
ON_WM_TIMER()
ON_WM_PAINT()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CDlgDialStatus::CDlgDialStatus(DWORD* pConnection, const DialParams& params, CWnd* pParent)
    : CZovBaseDialog(kTemplateId, pParent), m_pConnection(pConnection), m_params(params) {
    for (int i = 0; i < kFrameCount; ++i)
        m_frames[i] = static_cast<HICON>(::LoadImage(AfxGetResourceHandle(),
                                                      MAKEINTRESOURCE(kFirstFrameIcon + static_cast<UINT>(i)),
                                                      IMAGE_ICON, kFrameSize, kFrameSize, 0));
}

CDlgDialStatus::~CDlgDialStatus() {
    for (HICON frame : m_frames)
        if (frame != nullptr)
            ::DestroyIcon(frame);
}

BOOL CDlgDialStatus::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    CString caption;
    GetWindowText(caption);
    caption = caption.Left(79);
    CString title;
    title.Format(caption, FixedFieldText(m_params.szEntryName, sizeof m_params.szEntryName).GetString());
    SetWindowText(title.Left(95));
    if (CWnd* hidden = GetDlgItem(kHiddenButton))
        hidden->MoveWindow(0, 0, 0, 0);
    setDialogIcons(*this);
    SetTimer(kAnimationTimer, kAnimationMs, nullptr);
    PostMessage(WM_TIMER, kAnimationTimer, 0);
    g_statusWindow = m_hWnd;
    if (const DWORD failure = StartDial(m_params, &CDlgDialStatus::OnDialEvent, m_pConnection); failure != 0)
        PostMessage(kDialStateMessage, kImmediateFailure, static_cast<LPARAM>(failure));
    return TRUE;
}

void CDlgDialStatus::OnDialEvent(UINT message, DWORD state, DWORD error) {
    if (message != kDialEventMessage)
        return;
    // Called on the dial function's own thread: it only posts, the dialog's thread does the rest.
    if (const HWND window = g_statusWindow.load(); window != nullptr)
        ::PostMessage(window, kDialStateMessage, static_cast<WPARAM>(state), static_cast<LPARAM>(error));
}

LRESULT CDlgDialStatus::OnDialState(WPARAM wParam, LPARAM lParam) {
    const auto error = static_cast<DWORD>(lParam);
    if (error != 0) {
        ShowStatus(kDisconnectingText);
        HangUp();
        ::MessageBox(m_hWnd, DialErrorText(error), "拨号网络", MB_OK | MB_ICONWARNING);
        OnCancel();
        return 0;
    }
    switch (static_cast<DWORD>(wParam)) {
    case 0:
        ShowStatus(kInitialisingText);
        break;
    case 1:
        ShowStatus(kDiallingText);
        break;
    case 5:
    case 19:
        ShowStatus(kAuthenticatingText);
        break;
    case 21:
        ShowStatus(kLoggingOnText);
        break;
    case kDialStateConnected:
        m_bConnected = 1;
        OnCancel();
        break;
    case kDialStateDisconnected:
        OnCancel();
        break;
    default:
        break;
    }
    return 0;
}

void CDlgDialStatus::ShowStatus(UINT nTextId) {
    for (const StatusText& entry : kStatusTexts)
        if (entry.id == nTextId)
            SetDlgItemText(kStatusText, entry.text);
}

void CDlgDialStatus::HangUp() {
    if (*m_pConnection == 0)
        return;
    HangUpDial(*m_pConnection);
    *m_pConnection = 0;
}

void CDlgDialStatus::OnCancel() {
    // A connected dial survives the dialog; a cancelled or failed one does not.
    if (m_bConnected == 0)
        HangUp();
    CZovBaseDialog::OnCancel();
}

void CDlgDialStatus::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent != kAnimationTimer)
        return;
    m_nFrame += m_nStep;
    if (m_nFrame == 0)
        m_nStep = 1;
    if (m_nFrame + 1 == kFrameCount)
        m_nStep = -1;
    CClientDC dc(this);
    DrawFrame(dc);
}

void CDlgDialStatus::DrawFrame(CDC& dc) {
    if (m_nFrame < 0 || m_nFrame >= kFrameCount)
        return;
    CWnd* place = GetDlgItem(kAnimation);
    if (place == nullptr)
        return;
    CRect rect;
    place->GetWindowRect(&rect);
    ScreenToClient(&rect);
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, kFrameSize, kFrameSize);
    CBitmap* old = memory.SelectObject(&bitmap);
    memory.FillSolidRect(0, 0, kFrameSize, kFrameSize, kFrameBackground);
    if (m_frames[m_nFrame] != nullptr)
        ::DrawIcon(memory.GetSafeHdc(), 0, 0, m_frames[m_nFrame]);
    dc.BitBlt(rect.left, rect.top, kFrameSize, kFrameSize, &memory, 0, 0, SRCCOPY);
    memory.SelectObject(old);
}

void CDlgDialStatus::OnPaint() {
    CPaintDC dc(this);
    DrawFrame(dc);
}

void CDlgDialStatus::OnDestroy() {
    CZovBaseDialog::OnDestroy();
    KillTimer(kAnimationTimer);
    HWND expected = m_hWnd;
    g_statusWindow.compare_exchange_strong(expected, nullptr);
}
