#include "lmr/info/web/html_info_dlg.h"

#include "lmr/account/account_login_state.h"
#include "lmr/frame/skin_bitmaps.h"
#include "lmr/info/web/html_panel_commands.h"
#include "lmr/info/web/page_command_text.h"
#include "lmr/info/web/uo_html_view.h"
#include "lmr/settings/setting_properties.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/config/html_escape.h"
#include "common/config/ini_file.h"
#include "common/config/program_logs.h"
#include "common/config/uo_tools.h"
#include "common/config/user_path.h"
#include "common/messages/registered_messages.h"
#include "platform/base/file_functions.h"
#include "platform/base/locked_rewrite.h"
#include "platform/base/native_path.h"
#include "platform/base/resting_state.h"
#include "platform/gdi/gdi_defs.h"
#include "platform/gdi/load_image.h"
#include "platform/window/dialog_template.h"
#include "platform/window/message_map.h"
#include "platform/window/paint_dc.h"
#include "platform/window/win_app.h"

#include <cstdlib>

IMPLEMENT_DYNAMIC(CHtmlInfoDlg, CZovBaseDialog)

BEGIN_MESSAGE_MAP(CHtmlInfoDlg, CZovBaseDialog)
ON_REGISTERED_MESSAGE(messages::HtmlClickUrlMessage(), &CHtmlInfoDlg::OnClickUrl)
ON_WM_SIZE()
ON_WM_PAINT()
ON_MESSAGE(WM_ERASEBKGND, &CHtmlInfoDlg::OnEraseBackground)
ON_MESSAGE(UrlDownloadTask::kDoneMessage, &CHtmlInfoDlg::OnDownloadDone)
ON_WM_TIMER()
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

namespace {
constexpr LPCSTR kPopupSection = "超文本弹出框";
constexpr LPCSTR kOptionsSection = "选项";
constexpr LPCSTR kPopupPage = "PopupMsg.htm";
constexpr LPCSTR kCoinErrorPage = "PopJinBiError.htm";
constexpr LPCSTR kRetryText = "请鼠标双击重试！";
constexpr LPCSTR kLoadingText = "数据装载中...";
constexpr COLORREF kLoadingTextColour = RGB(200, 200, 200);
constexpr int kDefaultWidth = 305;
constexpr int kDefaultHeight = 121;
constexpr int kFrameInset = 4;

// Dialogs without controls: the pop-up above everything, the panels inside their hosts.
const platform::DialogResource popupTemplate(platform::DialogTemplate{CHtmlInfoDlg::kPopupTemplate,
                                                                      "",
                                                                      WS_POPUP,
                                                                      WS_EX_TOPMOST | WS_EX_TOOLWINDOW,
                                                                      0,
                                                                      0,
                                                                      203,
                                                                      80,
                                                                      "MS Shell Dlg",
                                                                      9,
                                                                      {}});
const platform::DialogResource panelTemplate(platform::DialogTemplate{
    CHtmlInfoDlg::kPanelTemplate, "", WS_CHILD, 0, 0, 0, 200, 100, "MS Shell Dlg", 9, {}});
const platform::DialogResource toolBarTemplate(platform::DialogTemplate{
    CHtmlInfoDlg::kToolBarTemplate, "", WS_CHILD, 0, 0, 0, 400, 20, "MS Shell Dlg", 9, {}});

CString FilterMenuFile() {
    return GetUserPath(kUserPathSettings, 0) + "FilterMenu.cfg";
}

bool IsWebPage(const CString& name) {
    return StartsWithNoCase(name.GetString(), "http://") || StartsWithNoCase(name.GetString(), "www.");
}

// Outside text as the page shows it: markup characters as entities, line breaks as "<br>".
CString PageText(const CString& text) {
    CString escaped = EscapeHtmlText(static_cast<LPCSTR>(text)).c_str();
    escaped.Replace("\r\n", "<br>");
    escaped.Replace("\n", "<br>");
    return escaped;
}

CString ReadPageFile(const CString& path) {
    std::string content;
    if (!platform::ReadWholeFile(platform::NativePath(static_cast<LPCSTR>(path)), content))
        return CString();
    return CString(content.c_str());
}

CZovBaseDialog* g_messagePopup = nullptr;
CZovBaseDialog* g_alarmTextPopup = nullptr;
CZovBaseDialog* g_coinErrorPopup = nullptr;

void ClosePopup(CZovBaseDialog*& slot) {
    if (auto* popup = dynamic_cast<CHtmlInfoDlg*>(slot))
        popup->Close();
    else
        slot = nullptr;
}

const platform::RestingState kPopupsState(
    "HTML pop-ups",
    [] {
        return std::string(g_messagePopup != nullptr ? "message " : "") +
               (g_alarmTextPopup != nullptr ? "alarm " : "") + (g_coinErrorPopup != nullptr ? "coin" : "");
    },
    [] {
        ClosePopup(g_messagePopup);
        ClosePopup(g_alarmTextPopup);
        ClosePopup(g_coinErrorPopup);
    });

CHtmlInfoDlg* MakePopup(CZovBaseDialog*& slot, CWnd* parent, int kind, LPCSTR page = kPopupPage) {
    if (auto* existing = dynamic_cast<CHtmlInfoDlg*>(slot))
        return existing;
    auto* popup = new CHtmlInfoDlg(parent, &slot, page, 1, kind, CHtmlInfoDlg::kPopupTemplate, 0);
    if (popup->m_hWnd == nullptr) {
        delete popup;
        return nullptr;
    }
    slot = popup;
    return popup;
}

// A page that loaded before takes the new text at once (a page that is still loading takes it when
// it has); a hidden pop-up shows in its place a moment later.
void ShowFilled(CHtmlInfoDlg* popup) {
    popup->Reload();
    if (!popup->IsWindowVisible())
        popup->RestartPlacement();
}
} // namespace

CHtmlInfoDlg::CHtmlInfoDlg(CWnd* parent, CZovBaseDialog** ownerSlot, LPCSTR pageName, int faceNumber,
                           int kind, UINT templateId, int showNow)
    : CZovBaseDialog(templateId, parent), m_faceNumber(faceNumber), m_kind(kind) {
    ComputePagePath(pageName);
    SetExtraData(ownerSlot);
    // The owner's slot points here only once the window exists; until then a failed creation
    // leaves the object to its maker.
    if (Create(templateId, parent) && showNow == 1)
        ShowWindow(SW_SHOW);
}

CHtmlInfoDlg::~CHtmlInfoDlg() = default;

void CHtmlInfoDlg::ComputePagePath(LPCSTR pageName) {
    const CString name = pageName != nullptr ? pageName : "";
    if (IsWebPage(name)) {
        m_pagePath = ExpandUserTemplate(name);
        return;
    }
    CString folder;
    if (m_kind == kLeftTreeKind)
        folder.Format("%sFace\\%d\\", static_cast<LPCSTR>(GetAppPath()), m_faceNumber);
    else
        folder.Format("%sFace\\%d\\%d\\", static_cast<LPCSTR>(GetAppPath()), m_faceNumber, m_kind);
    m_pagePath = folder + name;
}

CUOHtmlView* CHtmlInfoDlg::EnsureView() {
    if (m_pView != nullptr || m_hWnd == nullptr)
        return m_pView;
    auto* view = new CUOHtmlView;
    view->m_pOwner = this;
    view->m_pOwnerMenus = &m_menuManager;
    view->m_forwardFunctionKeys = 1;
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kViewId)) {
        delete view;
        return nullptr;
    }
    m_pView = view;
    if (!m_pagePath.IsEmpty() &&
        ReadIniIntDefault(kOptionsSection, "是否显示菜单条", 0, FilterMenuFile()) != 0)
        m_pView->m_captionMode = CUOHtmlView::kMainPageCaption;
    if (IsWebPage(m_pagePath) || ::GetFileAttributes(m_pagePath) != INVALID_FILE_ATTRIBUTES)
        m_pView->m_homeAddress = m_pagePath;
    m_pView->OnInitialUpdate();
    return m_pView;
}

BOOL CHtmlInfoDlg::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    m_menuManager.Init(this, "主工具条菜单设置", 0);
    EnsureView();
    return TRUE;
}

void CHtmlInfoDlg::Navigate() {
    if (m_pView == nullptr || m_pagePath.IsEmpty())
        return;
    m_pView->RefreshPage();
    m_pView->Navigate2(m_pagePath);
}

void CHtmlInfoDlg::SetPage(LPCSTR pageName) {
    ComputePagePath(pageName);
    Navigate();
}

void CHtmlInfoDlg::Reload() {
    if (m_loaded)
        Navigate();
}

void CHtmlInfoDlg::Close() {
    if (m_pView != nullptr) {
        m_pView->DestroyWindow();
        m_pView = nullptr;
    }
    DestroyWindow();
}

void CHtmlInfoDlg::RestartPlacement() {
    KillTimer(PlacementTimer());
    SetTimer(PlacementTimer(), kPlacementDelayMs, nullptr);
}

void CHtmlInfoDlg::HideAndClose() {
    ShowWindow(SW_HIDE);
    SetTimer(CloseTimer(), kCloseDelayMs, nullptr);
}

int CHtmlInfoDlg::TryExpressDownload(const CString& address) {
    if (m_expressDownloads == 0)
        return 0;
    const CString file = GetUserPath(kUserPathSettings, 0) + "userCheckAddr.cfg";
    CString key = ReadIniStringDefault("UrlKey", "expressDownload", "", file);
    const CString user = ReadIniStringDefault("UrlKey", "expressUser", "", file);
    key.MakeLower();
    CString lower = address;
    lower.MakeLower();
    if (key.IsEmpty() || lower.Find(key) < 0)
        return 0;
    CWnd* main = AfxGetMainWnd();
    const CString download = address + ExpandUserTemplate(user);
    if (main == nullptr ||
        !m_download.Start(download, kExpressDownloadId, m_hWnd, main->m_hWnd, messages::DownloadUoMessage()))
        WriteRunLog("快速下载未能开始");
    return 1;
}

LRESULT CHtmlInfoDlg::OnDownloadDone(WPARAM, LPARAM) {
    m_download.Deliver();
    return 0;
}

LRESULT CHtmlInfoDlg::OnClickUrl(WPARAM wParam, LPARAM lParam) {
    const UINT message = messages::HtmlClickUrlMessage();
    if (wParam == message && lParam == static_cast<LPARAM>(message)) {
        if (m_pView != nullptr)
            OnPageLoaded();
        return 0;
    }
    if (wParam == message && lParam == static_cast<LPARAM>(message) + 1) {
        m_statusText = kRetryText;
        Invalidate();
        return 0;
    }
    return RunPanelCommand(*this, reinterpret_cast<LPCSTR>(lParam));
}

void CHtmlInfoDlg::OnPageLoaded() {
    m_loaded = 1;
    CRect client;
    GetClientRect(&client);
    m_pView->MoveWindow(&client);
    if (!ApplyTitleDirectives())
        ApplyFilterMenuRules();
}

bool CHtmlInfoDlg::ApplyTitleDirectives() {
    if (IsWebPage(m_pagePath))
        return false;
    CString page = ReadPageFile(m_pagePath);
    if (page.IsEmpty())
        return false;
    // The values are read as the page is lower-cased, so the keys ignore letter case.
    page.MakeLower();
    const int open = page.Find("<title>");
    const int close = open >= 0 ? page.Find("</title>", open) : -1;
    if (close < 0)
        return false;
    const int start = open + static_cast<int>(std::strlen("<title>"));
    CStringArray pieces;
    if (CUOTools::SplitString(page.Mid(start, close - start), ";", pieces) < 2)
        return false;
    for (INT_PTR i = 0; i < pieces.GetSize(); ++i) {
        const std::string item = static_cast<LPCSTR>(pieces[i]);
        const size_t equals = item.find('=');
        if (equals == std::string::npos || equals + 1 >= item.size())
            continue;
        const std::string key = item.substr(0, equals);
        const std::string value = item.substr(equals + 1);
        const int number = std::atoi(value.c_str());
        if (key == "left")
            m_x = number;
        else if (key == "top")
            m_y = number;
        else if (key == "width")
            m_width = number;
        else if (key == "height")
            m_height = number;
        else if (key == "align")
            m_position = number;
        else if (key == "disptext" && m_kind == kAlarmKind)
            m_pView->ReplaceBodyText(value.c_str(), MessageMarkup());
        else if (key == "username" && m_kind == kTitleKind)
            m_pView->ReplaceBodyText(value.c_str(), PageText(CurrentAccountLogin().userName));
    }
    return true;
}

CString CHtmlInfoDlg::MessageMarkup() const {
    return m_messageIsMarkup ? m_messageText : PageText(m_messageText);
}

void CHtmlInfoDlg::ApplyFilterMenuRules() {
    const CString file = FilterMenuFile();
    m_width = ReadIniIntDefault(kPopupSection, "宽度", kDefaultWidth, file);
    m_height = ReadIniIntDefault(kPopupSection, "高度", kDefaultHeight, file);
    m_position = ReadIniIntDefault(kPopupSection, "位置", kBottomRight, file);
    // Without the file the markers are empty: the text goes right after the body's first ">".
    const bool exists = ::GetFileAttributes(file) != INVALID_FILE_ATTRIBUTES;
    const CString start = exists ? ReadIniText(kPopupSection, "开始串", "valign=bottom>", file) : CString();
    const CString end = exists ? ReadIniText(kPopupSection, "终止串", "</td>", file) : CString();
    m_pView->ReplaceElementContent(MessageMarkup(), start, end);
}

void CHtmlInfoDlg::Place() {
    KillTimer(PlacementTimer());
    CPageFrameBase* frame = GetActiveChildFrame();
    if (frame != nullptr) {
        CRect area;
        frame->GetWindowRect(&area);
        area.DeflateRect(kFrameInset, kFrameInset);
        switch (m_position) {
        case kTopLeft:
            MoveWindow(area.left, area.top, m_width, m_height);
            break;
        case kTopRight:
            MoveWindow(area.right - m_width, area.top, m_width, m_height);
            break;
        case kBottomLeft:
            MoveWindow(area.left, area.bottom - m_height, m_width, m_height);
            break;
        case kBottomRight:
            MoveWindow(area.right - m_width, area.bottom - m_height, m_width, m_height);
            break;
        case kCentred:
            MoveWindow(area.left, area.top, m_width, m_height);
            CenterWindow();
            break;
        case kAtPoint: {
            // The point is given in the main window's client area.
            CPoint at(m_x, m_y);
            if (CWnd* main = AfxGetMainWnd())
                main->ClientToScreen(&at);
            MoveWindow(at.x, at.y, m_width, m_height);
            break;
        }
        default:
            break;
        }
    }
    if (!IsWindowVisible())
        ShowWindow(SW_SHOWNOACTIVATE);
}

void CHtmlInfoDlg::OnTimer(UINT_PTR id) {
    if (id == PlacementTimer()) {
        Place();
        return;
    }
    if (id == CloseTimer()) {
        KillTimer(id);
        Close();
        return;
    }
    CZovBaseDialog::OnTimer(id);
}

void CHtmlInfoDlg::OnSize(UINT type, int cx, int cy) {
    CZovBaseDialog::OnSize(type, cx, cy);
    if (m_loaded && m_pView != nullptr)
        m_pView->MoveWindow(0, 0, cx, cy);
}

LRESULT CHtmlInfoDlg::OnEraseBackground(WPARAM, LPARAM) {
    return 0;
}

void CHtmlInfoDlg::OnPaint() {
    CPaintDC dc(this);
    if (m_loaded)
        return;
    CRect client;
    GetClientRect(&client);
    // The picture stretched over the client area; a file that does not load draws nothing.
    DrawSkinBitmapStretched(&dc, client, GetAppPath() + "Face\\2\\images\\menu_back白.bmp", -1);
    CFont* font = GetDefaultFont();
    CFont* old = font != nullptr ? dc.SelectObject(font) : nullptr;
    dc.SetTextColor(kLoadingTextColour);
    dc.SetBkMode(TRANSPARENT);
    const CString text = m_statusText.IsEmpty() ? CString(kLoadingText) : m_statusText;
    ::DrawText(dc.m_hDC, text, text.GetLength(), &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (old != nullptr)
        dc.SelectObject(old);
}

void CHtmlInfoDlg::OnLButtonDblClk(UINT, CPoint) {
    if (!m_statusText.IsEmpty() && m_pView != nullptr)
        m_pView->RefreshPage();
}

BOOL CHtmlInfoDlg::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message < WM_KEYDOWN || pMsg->message > WM_KEYLAST)
        return CZovBaseDialog::PreTranslateMessage(pMsg);
    // The keys typed over a panel act on the page the user works in.
    CPageFrameBase* frame = GetActiveChildFrame();
    CViewCutPage* page = frame != nullptr ? frame->GetCurrentPage() : nullptr;
    if (page == nullptr)
        return CZovBaseDialog::PreTranslateMessage(pMsg);
    page->SetFocus();
    page->SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
    return FALSE;
}

void ShowMessagePopup(const CString& text) {
    CHtmlInfoDlg* popup = MakePopup(g_messagePopup, nullptr, CHtmlInfoDlg::kMessageKind);
    if (popup == nullptr)
        return;
    popup->SetMessageText(text);
    ShowFilled(popup);
}

void ShowCoinErrorPopup(const CString& text) {
    CHtmlInfoDlg* popup = MakePopup(g_coinErrorPopup, nullptr, CHtmlInfoDlg::kMessageKind, kCoinErrorPage);
    if (popup == nullptr)
        return;
    popup->SetMessageText(text);
    ShowFilled(popup);
}

void ShowAlarmTextPopup(const AlartTextData& record, int kind) {
    CHtmlInfoDlg* popup = MakePopup(g_alarmTextPopup, AfxGetMainWnd(), kind);
    if (popup == nullptr)
        return;
    // Alarm texts are markup of the alarms' own making, their outside parts escaped already.
    popup->SetMessageText(record.text, true);
    popup->SetAlarmRecord(record);
    if (CUOHtmlView* view = popup->EnsureView())
        view->m_captionMode = CUOHtmlView::kOwnerCaption;
    ShowFilled(popup);
}

CHtmlInfoDlg* GetMessagePopup() {
    return dynamic_cast<CHtmlInfoDlg*>(g_messagePopup);
}

CHtmlInfoDlg* GetAlarmTextPopup() {
    return dynamic_cast<CHtmlInfoDlg*>(g_alarmTextPopup);
}

CHtmlInfoDlg* GetCoinErrorPopup() {
    return dynamic_cast<CHtmlInfoDlg*>(g_coinErrorPopup);
}
