#include "lmr/account/dlg_login.h"

#include "common/config/page_load_flag.h"
#include "common/config/uo_tools.h"
#include "common/config/user_path.h"
#include "common/store/market_init.h"
#include "common/controls/login_pos_region.h"
#include "lmr/account/offline_choice_dlg.h"
#include "platform/gdi/text_api.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"
#include "platform/window/paint_dc.h"

#include <cstring>

namespace {

constexpr int kSettingsKind = 4;
constexpr char kRegionSection[] = "LoginPostionSetting";
constexpr int kStatusHeight = 30;
constexpr int kStatusLeftOfCentre = 60;
constexpr COLORREF kStatusColour = RGB(255, 255, 255);

const platform::DialogResource loginSplashTemplate(platform::DialogTemplate{
    CDlgLogin::kTemplateId, "", WS_POPUP, 0, 0, 0, 317, 183, "MS Shell Dlg", 8, {}});

CString SplashPicturePath(bool highlighted) {
    return GetUserPath(kSettingsKind, 0) + (highlighted ? "SplashScreen_down.bmp" : "SplashScreen.bmp");
}

} // namespace

IMPLEMENT_DYNAMIC(CDlgLogin, CZovBaseDialog)

BEGIN_MESSAGE_MAP(CDlgLogin, CZovBaseDialog)
ON_WM_PAINT()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_SYSKEYDOWN()
END_MESSAGE_MAP()

CDlgLogin::CDlgLogin() : CZovBaseDialog(kTemplateId, nullptr) {}

CDlgLogin::~CDlgLogin() {
    // The worker's window is a child of this one and goes first.
    m_pWorker.reset();
}

BOOL CDlgLogin::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    if (!m_pStatusFont) {
        m_pStatusFont = std::make_unique<CFont>();
        LOGFONT log{};
        log.lfHeight = 20;
        log.lfWeight = FW_NORMAL;
        log.lfCharSet = DEFAULT_CHARSET;
        std::strncpy(log.lfFaceName, "微软雅黑", sizeof log.lfFaceName - 1);
        m_pStatusFont->CreateFontIndirect(&log);
    }
    m_strStatus = "正在连接服务器...";
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
    // Without the picture the splash keeps its template size; the callers wait for its result, so
    // it still connects and its close spot still works.
    if (CUOTools::LoadBitmapFile(m_bmpBackground, SplashPicturePath(false), nullptr)) {
        BITMAP info{};
        m_bmpBackground.GetBitmap(&info);
        MoveWindow(0, 0, info.bmWidth, info.bmHeight);
        CenterWindow();
    }
    AddRegion(kHtmlRegionId, "Pos_HTML");
    AddRegion(kCloseRegionId, "CLOSE");
    GetClientRect(&m_rcStatus);
    m_rcStatus.top = m_rcStatus.bottom - kStatusHeight;
    m_rcStatus.left = m_rcStatus.right / 2 - kStatusLeftOfCentre;
    CreateConnectionWorker();
    return TRUE;
}

void CDlgLogin::AddRegion(int nId, LPCSTR lpszKey) {
    PlaceLoginControl(GetDlgItem(nId), nId, ReadLoginPosRegion(kRegionSection, lpszKey), true, m_arrRegions);
}

const CRect* CDlgLogin::CloseRegion() const {
    return m_arrRegions.size() >= 2 ? &m_arrRegions[1].rect : nullptr;
}

void CDlgLogin::CreateConnectionWorker() {
    m_pWorker.reset();
    if (LoginWorkerFactory)
        m_pWorker.reset(LoginWorkerFactory(this));
}

void CDlgLogin::SetStatusText(LPCSTR lpszText) {
    m_strStatus = lpszText;
    if (m_hWnd)
        InvalidateRect(&m_rcStatus, TRUE);
}

void CDlgLogin::FinishLogin() {
    OnOK();
}

void CDlgLogin::StartOffline() {
    ReloadMarketTables();
    SetPageLoadComplete(1);
    EndWithResult(IDOK);
}

CLoginSplash::UnreachableChoice CDlgLogin::AskWhenUnreachable() {
    COfflineChoiceDlg question;
    const INT_PTR answer = question.DoModal();
    if (answer == COfflineChoiceDlg::kUseLocalData) {
        StartOffline();
        return kUseLocalData;
    }
    if (answer == COfflineChoiceDlg::kCommSettings)
        return kCommSettings;
    EndWithResult(IDCANCEL);
    return kQuit;
}

void CDlgLogin::OnPaint() {
    CPaintDC dc(this);
    dc.SetBkMode(TRANSPARENT);
    if (m_bmpBackground.m_hObject)
        PaintLoginPicture(dc, m_bmpBackground);
    CBitmap current;
    if (!CUOTools::LoadBitmapFile(current, SplashPicturePath(m_nHover == 1), nullptr))
        return;
    PaintLoginPicture(dc, current);
    CFont* oldFont = dc.SelectObject(m_pStatusFont.get());
    dc.SetTextColor(kStatusColour);
    CRect text = m_rcStatus;
    ::DrawText(dc.m_hDC, m_strStatus, m_strStatus.GetLength(), &text, DT_SINGLELINE);
    dc.SelectObject(oldFont);
}

void CDlgLogin::OnMouseMove(UINT, CPoint point) {
    const CRect* close = CloseRegion();
    if (!close)
        return;
    m_nHover = close->PtInRect(point) ? 1 : 0;
    InvalidateRect(close, TRUE);
}

void CDlgLogin::OnLButtonDown(UINT, CPoint point) {
    const CRect* close = CloseRegion();
    if (!close)
        return;
    // The close spot quits the start-up in order; nothing else is ended.
    if (close->PtInRect(point)) {
        EndWithResult(IDCANCEL);
        return;
    }
    PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(point.x, point.y));
}

void CDlgLogin::OnSysKeyDown(UINT, UINT, UINT) {}

BOOL CDlgLogin::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN)
        return TRUE;
    return CZovBaseDialog::PreTranslateMessage(pMsg);
}
