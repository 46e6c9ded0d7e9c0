#include "common/controls/zov_base_dialog.h"

#include <dlfcn.h>

#include <string>

#include "common/controls/caption_help.h"
#include "common/controls/data_tip.h"
#include "common/messages/registered_messages.h"
#include "platform/base/exception.h"
#include "platform/base/string_table.h"
#include "platform/gdi/image_list.h"
#include "platform/gdi/load_image.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/window/accelerators.h"
#include "platform/window/class_library_exceptions.h"
#include "platform/window/dialog_data_exchange.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"
#include "platform/window/message_map.h"
#include "platform/window/modal_answers.h"
#include "platform/window/non_client.h"
#include "platform/window/paint_api.h"
#include "platform/window/paint_dc.h"
#include "platform/window/win_app.h"
#include "platform/window/win_thread.h"
#include "platform/window/window_api.h"

namespace {

constexpr UINT kHelpCommandId = 9;
constexpr UINT kKeyF1Message = 0x004D;
constexpr UINT kFirstKeyMessage = 0x0100;
constexpr UINT kLastKeyMessage = 0x0109;
constexpr LPARAM kShowOnDemandLoopFlags = MLF_SHOWONIDLE | MLF_NOIDLEMSG;

// The module's Windows name from its file: a library "x.so" was "x.dll", a program "x" was "x.exe".
CString windowsModuleName(const std::string& nativePath) {
    std::string name = nativePath.substr(nativePath.find_last_of('/') + 1);
    const std::string soSuffix = ".so";
    if (name.size() > soSuffix.size() &&
        name.compare(name.size() - soSuffix.size(), soSuffix.size(), soSuffix) == 0)
        name.replace(name.size() - soSuffix.size(), soSuffix.size(), ".dll");
    else
        name += ".exe";
    return CString(name.c_str());
}

constexpr UINT kDialogIcon = 10111;
constexpr UINT kHelpButtonBitmap = 28637;
constexpr int kHelpButtonSide = 16;
constexpr COLORREF kHelpButtonMask = RGB(0, 128, 128);
constexpr DWORD kHelpButtonStyles = WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_SYSMENU;

// The help button's picture, made on the first non-client paint of any dialog and kept for the
// life of the process.
CImageList& helpButtonImages() {
    static CImageList images;
    return images;
}

bool isF1Key(const MSG* msg) {
    return (msg->message == WM_KEYDOWN && msg->wParam == VK_F1) || msg->message == kKeyF1Message;
}

} // namespace

const CString& DialogModuleName() {
    static const CString name = [] {
        Dl_info info{};
        if (dladdr(reinterpret_cast<void*>(&DialogModuleName), &info) && info.dli_fname)
            return windowsModuleName(info.dli_fname);
        return CString();
    }();
    return name;
}

IMPLEMENT_DYNAMIC(CZovBaseDialog, CDialog)

BEGIN_MESSAGE_MAP(CZovBaseDialog, CDialog)
ON_WM_DESTROY()
ON_WM_NCPAINT()
ON_WM_NCACTIVATE()
ON_WM_PAINT()
ON_MESSAGE(WM_NCHITTEST, &CZovBaseDialog::OnNcHitTestMessage)
ON_WM_NCLBUTTONDOWN()
ON_MESSAGE(WM_HELP, &CZovBaseDialog::OnHelpMessage)
ON_COMMAND(kHelpCommandId, &CZovBaseDialog::OnHelpCommand)
ON_REGISTERED_MESSAGE(messages::OpenDataTipMessage(), &CZovBaseDialog::OnDialogIdentity)
ON_MESSAGE(WM_KICKIDLE, &CZovBaseDialog::OnKickIdle)
END_MESSAGE_MAP()

CZovBaseDialog::CZovBaseDialog() {
    m_nFlags = 0;
}

CZovBaseDialog::CZovBaseDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd)
    : CDialog(lpszTemplateName, pParentWnd) {
    m_nFlags = 0;
}

CZovBaseDialog::CZovBaseDialog(UINT nIDTemplate, CWnd* pParentWnd) : CDialog(nIDTemplate, pParentWnd) {
    m_nFlags = 0;
}

CZovBaseDialog::~CZovBaseDialog() {
    m_ctrlManager.DetachChildren(m_hWnd);
}

BOOL CZovBaseDialog::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message >= kFirstKeyMessage && pMsg->message <= kLastKeyMessage && m_hAccel &&
        ::TranslateAccelerator(m_hWnd, m_hAccel, pMsg))
        return TRUE;
    // F1 means nothing in a dialog unless Shift asks for the help of the focused control.
    if (isF1Key(pMsg) && !(::GetKeyState(VK_SHIFT) & 0x8000))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

void CZovBaseDialog::PostNcDestroy() {
    OnAfterDestroy();
    if (inOwnerPointerMode()) {
        *m_ppOwnerSlot = nullptr;
        delete this;
        return;
    }
    CDialog::PostNcDestroy();
}

std::optional<INT_PTR> CZovBaseDialog::TakeModalAnswer(UINT templateId) {
    platform::ModalRequest request;
    request.kind = platform::ModalKind::Dialog;
    request.templateId = templateId;
    std::optional<platform::ModalAnswer> answer = platform::AskModalAnswer(request);
    if (answer && !answer->act)
        return answer->result;
    m_scriptedAct = answer ? answer->act : nullptr;
    m_scriptedResult = answer ? answer->result : 0;
    m_scriptPlayed = false;
    return std::nullopt;
}

INT_PTR CZovBaseDialog::DoModal() {
    if (std::optional<INT_PTR> answered = TakeModalAnswer(m_lpDialogTemplate ? 0 : m_nIDHelp))
        return *answered;

    CWnd* main = AfxGetMainWnd();
    HWND parent = m_pParentWnd ? m_pParentWnd->m_hWnd : (main && main != this ? main->m_hWnd : nullptr);
    HWND owner = platform::ModalOwnerOf(parent);
    bool ownerDisabled = owner && owner != ::GetDesktopWindow() && ::IsWindowEnabled(owner);
    if (ownerDisabled)
        ::EnableWindow(owner, FALSE);

    m_nModalResult = -1;
    m_nFlags |= WF_CONTINUEMODAL;
    try {
        BOOL created = m_lpDialogTemplate ? CDialog::CreateIndirect(m_lpDialogTemplate, m_pParentWnd)
                                          : CDialog::Create(m_lpszTemplateName ? m_lpszTemplateName
                                                                               : MAKEINTRESOURCE(m_nIDHelp),
                                                            m_pParentWnd);
        if (!created) {
            m_nFlags &= ~WF_CONTINUEMODAL;
        } else if (m_nFlags & WF_CONTINUEMODAL) {
            DWORD flags = MLF_SHOWONIDLE;
            if (GetStyle() & DS_NOIDLEMSG)
                flags |= MLF_NOIDLEMSG;
            RunModalLoop(flags);
        }
        if (m_hWnd)
            SetWindowPos(nullptr, 0, 0, 0, 0,
                         SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    } catch (CException* e) {
        e->Delete();
        m_nModalResult = -1;
    }
    m_scriptedAct = nullptr;

    if (ownerDisabled)
        ::EnableWindow(owner, TRUE);
    if (owner && m_hWnd && ::GetActiveWindow() == m_hWnd)
        ::SetActiveWindow(owner);
    INT_PTR result = m_nModalResult;
    if (m_hWnd)
        DestroyWindow(); // in owner-pointer mode this deletes the object: nothing of it is read after
    return result;
}

BOOL CZovBaseDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    if (AfxGetApp()) {
        HICON icon = ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(kDialogIcon));
        SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
        SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    }
    m_ctrlManager.AttachChildren(m_hWnd);
    return TRUE;
}

void CZovBaseDialog::EndWithResult(int nResult) {
    EndDialog(nResult);
    EndModalLoop(nResult);
}

void CZovBaseDialog::OnOK() {
    if (!UpdateData(TRUE))
        return;
    if (inOwnerPointerMode())
        DestroyWindow();
    else
        EndWithResult(IDOK);
}

void CZovBaseDialog::OnCancel() {
    OnBeforeCancel();
    if (inOwnerPointerMode())
        DestroyWindow();
    else
        EndWithResult(IDCANCEL);
}

BOOL CZovBaseDialog::OnHelpInfo(LPARAM) {
    return TRUE;
}

int CZovBaseDialog::ShowEx(int nShowCode) {
    if (!m_hWnd) {
        m_nFlags = WF_CONTINUEMODAL;
        return static_cast<int>(DoModal());
    }
    switch (nShowCode) {
    case kShowCancel:
        m_bClosed = 1;
        if (m_nFlags & WF_CONTINUEMODAL)
            EndModalLoop(IDCANCEL);
        else
            CDialog::OnCancel();
        return 0;
    case kShowOK:
        m_bClosed = 1;
        EndModalLoop(IDOK);
        return 0;
    case SW_HIDE:
    case SW_MINIMIZE:
        m_nFlags &= ~(WF_CONTINUEMODAL | WF_MODALLOOP);
        ShowDialogWindow(nShowCode);
        return 0;
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
        m_nFlags = WF_CONTINUEMODAL;
        m_nModalResult = -1;
        ShowDialogWindow(nShowCode);
        m_nFlags &= ~(WF_CONTINUEMODAL | WF_MODALLOOP);
        SetFocus();
        // The nested loop runs from the posted message, so the caller returns first.
        PostMessage(messages::OpenDataTipMessage(), messages::OpenDataTipMessage(), kShowOnDemandLoopFlags);
        if (m_bClosed == 1 && ::IsWindow(m_hWnd))
            DestroyWindow();
        return 0;
    default:
        return 0;
    }
}

void CZovBaseDialog::ResetShowState(int) {
    m_nFlags = 0;
    if (m_hWnd)
        SendMessage(WM_NULL);
}

BOOL CZovBaseDialog::ShowDialogWindow(int nCmdShow) {
    if (nCmdShow == SW_HIDE || nCmdShow == SW_MINIMIZE)
        return ShowWindow(nCmdShow);
    if (!m_hWnd || !::IsWindow(m_hWnd))
        return FALSE;
    return ShowWindow(::IsIconic(m_hWnd) ? SW_RESTORE : nCmdShow);
}

CString CZovBaseDialog::DialogIdentity() const {
    CString identity;
    identity.Format("%s-%i", static_cast<LPCTSTR>(DialogModuleName()), static_cast<int>(m_nIDHelp));
    return identity;
}

void CZovBaseDialog::OnDestroy() {
    m_ctrlManager.DetachChildren(m_hWnd);
    ShowDialogTip(0, 0, CString(), CString(), 0, nullptr, TRUE);
    Default();
}

// The caption has no help button of the system's when it has minimise and maximise boxes: the
// dialog draws one just left of them.
void CZovBaseDialog::drawHelpButton() {
    // A window being hidden hears of its lost activation; it shows no caption to draw on (and the
    // pictures may already be gone when a library's unloading destroys its windows).
    if (!IsWindowVisible())
        return;
    CImageList& images = helpButtonImages();
    if (!images.m_hImageList)
        images.Create(kHelpButtonBitmap, kHelpButtonSide, 0, kHelpButtonMask);
    if ((GetStyle() & kHelpButtonStyles) != kHelpButtonStyles || !(GetExStyle() & WS_EX_CONTEXTHELP) ||
        !images.m_hImageList)
        return;
    CRect window;
    GetWindowRect(&window);
    int x = window.Width() - 4 * GetSystemMetrics(SM_CXSIZE) - 3;
    int y = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME) - GetSystemMetrics(SM_CYSIZE);
    HDC dc = ::GetWindowDC(m_hWnd);
    ImageList_Draw(images.m_hImageList, 0, dc, x, y, ILD_TRANSPARENT);
    ::ReleaseDC(m_hWnd, dc);
}

void CZovBaseDialog::OnNcPaint() {
    Default();
    drawHelpButton();
}

BOOL CZovBaseDialog::OnNcActivate(BOOL) {
    Default();
    drawHelpButton();
    return TRUE;
}

void CZovBaseDialog::OnPaint() {
    CPaintDC dc(this);
    drawHelpButton();
}

LRESULT CZovBaseDialog::OnNcHitTest(CPoint) {
    return Default();
}

LRESULT CZovBaseDialog::OnNcHitTestMessage(WPARAM, LPARAM lParam) {
    return OnNcHitTest(CPoint(lParam));
}

void CZovBaseDialog::OnNcLButtonDown(UINT nHitTest, CPoint point) {
    OnNcHelpButton(nHitTest, point.x, point.y);
}

void CZovBaseDialog::OnNcHelpButton(UINT nHitTest, int x, int y) {
    if ((GetExStyle() & WS_EX_CONTEXTHELP) && nHitTest != HTHELP && InCaptionHelpColumn(m_hWnd, x, y))
        nHitTest = HTHELP;
    if (nHitTest != HTHELP) {
        Default();
        return;
    }
    CString identity;
    SendMessage(messages::OpenDataTipMessage(), 0, reinterpret_cast<LPARAM>(&identity));
    if (!identity.IsEmpty())
        ShowCaptionHelp("[" + identity + "]", CString(), x, y);
}

LRESULT CZovBaseDialog::OnHelpMessage(WPARAM, LPARAM lParam) {
    return OnHelpInfo(lParam);
}

void CZovBaseDialog::OnHelpCommand() {
    OnHelp();
}

LRESULT CZovBaseDialog::OnDialogIdentity(WPARAM wParam, LPARAM lParam) {
    if (wParam == messages::OpenDataTipMessage()) {
        // A window made modeless that asks to run modal is offered to the modal answers as DoModal
        // is, so that a scripted run can act in it and end it.
        if (std::optional<INT_PTR> answered = TakeModalAnswer(m_nIDHelp))
            return *answered;
        const LRESULT result = RunModalLoop(static_cast<DWORD>(lParam));
        m_scriptedAct = nullptr;
        return result;
    }
    if (!lParam)
        return 0;
    *reinterpret_cast<CString*>(lParam) = DialogIdentity();
    return lParam;
}

LRESULT CZovBaseDialog::OnKickIdle(WPARAM, LPARAM) {
    if (!m_scriptedAct)
        return 0;
    if (!m_scriptPlayed) {
        m_scriptPlayed = true;
        std::function<void(HWND)> act = m_scriptedAct;
        act(m_hWnd);
        // The loop comes back to its rest at once, after what the act queued: a dialog the act
        // left open ends there even when nothing else comes (a clock that stands still).
        return 1;
    }
    if (ContinueModal()) {
        m_scriptedAct = nullptr;
        EndModalLoop(static_cast<int>(m_scriptedResult));
    }
    return 0;
}

void DDX_ZovControl(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    if (rControl.m_hWnd)
        return;
    HWND control = pDX->PrepareCtrl(nIDC);
    if (!control)
        return;
    // A control that cannot be bound is the program's fault, not the user's entry: the exchange
    // ends without sending the user to that control as a failed validation would.
    if (!rControl.SubclassWindow(control))
        AfxThrowNotSupportedException();
}
