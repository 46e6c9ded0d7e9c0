/*
 * Runs one dialog in three modes, chosen by m_live and m_courseMode, over three surfaces: the
 * media player host, the browser shared through LiveWindowBrowser and the course page control.
 * OnInitDialog sets up the player or the live page; PlayVideo and ShowCourse later swap player and
 * course page. RecordedVideoWindow and LiveVideoWindow record the current window of each kind.
 * Closing goes through OnCancel, which only hides a live window but destroys a recorded one, whose
 * object PostNcDestroy then deletes.
 */
#include "lmr/chat/video_play_big_dlg.h"

#include "lmr/chart/framework/bitmap_pictures.h"
#include "lmr/chat/course_page.h"
#include "lmr/chat/live_settings.h"
#include "lmr/chat/video_windows.h"
#include "lmr/info/web/client_handler.h"
#include "lmr/info/web/html_ctrl.h"

#include "platform/base/string_table.h"
#include "platform/gdi/load_image.h"
#include "platform/window/dialog_template.h"
#include "platform/window/input_api.h"
#include "platform/window/non_client.h"
#include "platform/window/window_api.h"

#include <cstdlib>

namespace {

const platform::DialogResource kBigTemplate(platform::DialogTemplate{
    CVideoPlayBigDlg::kTemplateId,
    "视频",
    WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CLIPCHILDREN,
    0,
    0,
    0,
    383,
    238,
    "MS Shell Dlg",
    8,
    {{static_cast<int>(CVideoPlayBigDlg::kFrameId), "STATIC", "", WS_VISIBLE, 0, 0, 383, 238}}});

constexpr char kDefaultTitle[] = "视频";
constexpr char kCourseTitle[] = "每日指导";
// The live room's page before the window's own size reaches it.
constexpr int kFirstLiveWidth = 640;
constexpr int kFirstLiveHeight = 480;

CString titleOrDefault(const CString& title) {
    return title.IsEmpty() ? CString(kDefaultTitle) : title;
}

} // namespace

CVideoPlayBigDlg::CVideoPlayBigDlg(const CString& playAddress, const CString& title, int live, CWnd* parent)
    : CZovBaseDialog(kTemplateId, parent), m_live(live), m_playAddress(playAddress),
      m_title(titleOrDefault(title)) {}

// m_live stays 0, so OnInitDialog still tries to make a player host; with no address it sits idle,
// ready for a later PlayVideo.
CVideoPlayBigDlg::CVideoPlayBigDlg(const CString& courseStream)
    : CZovBaseDialog(kTemplateId, nullptr), m_title(kDefaultTitle), m_courseMode(1),
      m_courseStream(courseStream) {}

// The records are plain pointers, so a window that goes must take itself out of them, or later
// openers would use freed memory.
CVideoPlayBigDlg::~CVideoPlayBigDlg() {
    if (RecordedVideoWindow() == this)
        RecordedVideoWindow() = nullptr;
    if (LiveVideoWindow() == this)
        LiveVideoWindow() = nullptr;
}

BOOL CVideoPlayBigDlg::OnInitDialog() {
    // The window is a plain frame for its player: the base dialog's decoration is not wanted here.
    if (HICON icon = ::LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(kIconId)))
        SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    // A live window returns before a host is made, which is why the other methods test m_host for
    // null.
    if (m_live != 0) {
        ShowLivePage();
        return TRUE;
    }
    CRect place;
    if (CWnd* frame = GetDlgItem(kFrameId)) {
        frame->GetWindowRect(&place);
        ScreenToClient(&place);
    }
    auto host = std::make_unique<CVideoPlayerHost>();
    // A host whose control is unavailable is dropped with the local pointer; the window still
    // opens, with m_host null.
    if (host->CreateHost(this, place) && host->Player().IsAvailable()) {
        m_host = std::move(host);
        m_ready = 1;
        StartPlayer();
    }
    return TRUE;
}

void CVideoPlayBigDlg::StartPlayer() {
    if (!m_playAddress.IsEmpty())
        m_host->PlayUrl(m_playAddress);
    SetWindowText(m_title);
}

void CVideoPlayBigDlg::StoreVideo(const CString& playAddress, const CString& title, int live) {
    m_title = titleOrDefault(title);
    m_live = live;
    m_playAddress = playAddress;
    m_ready = 1;
}

void CVideoPlayBigDlg::SetVideo(const CString& playAddress, const CString& title, int live) {
    StoreVideo(playAddress, title, live);
}

void CVideoPlayBigDlg::PlayVideo(const CString& playAddress, const CString& title, int live) {
    if (m_courseMode != 0) {
        m_courseMode = 0;
        ShowCourse();
        if (m_courseControl != nullptr)
            m_courseControl->ShowWindow(SW_HIDE);
        if (m_host != nullptr)
            m_host->ShowWindow(SW_SHOW);
    }
    StoreVideo(playAddress, title, live);
    if (m_host != nullptr)
        StartPlayer();
    else
        SetWindowText(m_title);
}

void CVideoPlayBigDlg::ShowLivePage() {
    if (CWnd* frame = GetDlgItem(kFrameId))
        frame->ShowWindow(SW_HIDE);
    std::unique_ptr<ClientHandler>& client = LiveWindowBrowser();
    if (platform::WebView* browser = client != nullptr ? client->GetBrowser() : nullptr) {
        browser->Place(RECT{0, 0, kFirstLiveWidth, kFirstLiveHeight});
        browser->Navigate(m_playAddress.GetString());
    } else {
        // The first broadcast, or the room's page closed its own window: a new browser.
        client = std::make_unique<ClientHandler>();
        CRect area;
        GetClientRect(&area);
        if (client->CreateBrowser(m_hWnd, area))
            client->GetBrowser()->Navigate(m_playAddress.GetString());
    }
    SetWindowText(m_title);
}

// Another instance's live playback is left alone: this window's page goes, and the record of that
// instance is cleared so the next start-up records itself again.
void CVideoPlayBigDlg::EndLiveProcess() {
    const std::unique_ptr<ClientHandler>& client = LiveWindowBrowser();
    if (client == nullptr || client->GetBrowser() == nullptr)
        return;
    // The blank page ends the room's playback while the browser itself stays for the next
    // broadcast.
    client->GetBrowser()->Navigate("about:blank");
    // An absent or non-numeric value reads as 0, which does not count as another instance.
    const DWORD recorded =
        static_cast<DWORD>(std::strtoul(ReadLiveKey("ProcessId").GetString(), nullptr, 10));
    if (!IsOtherInstanceOfThisProgram(recorded))
        return;
    WriteLiveKey("ProcessId", "0");
    WriteLiveKey("Click", "0");
}

// The order matters: the live page is blanked before the early return, and a recorded window sets
// m_bClosed before DestroyWindow, because PostNcDestroy reads it and deletes the object. Nothing
// may touch a member after that last call.
void CVideoPlayBigDlg::OnCancel() {
    if (m_host != nullptr)
        m_host->Player().Stop();
    MoveWindow(-100, -100, 0, 0);
    ShowDialogWindow(SW_HIDE);
    m_shown = 0;
    if (m_live != 0)
        EndLiveProcess();
    if (m_courseControl != nullptr) {
        m_courseMode = 0;
        m_courseControl->DestroyWindow();
        m_courseControl.reset();
    }
    if (m_live != 0)
        return;
    if (m_host != nullptr) {
        m_host->DestroyWindow();
        m_host.reset();
    }
    // The next opening makes a new window.
    if (RecordedVideoWindow() == this)
        RecordedVideoWindow() = nullptr;
    m_bClosed = 1;
    DestroyWindow();
}

// A recorded window closed by OnCancel is freed here, so it must come from new and have no other
// owner. In other cases the base class has the last word.
void CVideoPlayBigDlg::PostNcDestroy() {
    if (m_bClosed == 1 && m_live == 0) {
        delete this;
        return;
    }
    CZovBaseDialog::PostNcDestroy();
}

bool CVideoPlayBigDlg::IsPlaying() const {
    return m_courseMode == 0 && m_host != nullptr && m_host->Player().State() == platform::kMediaPlaying;
}

void CVideoPlayBigDlg::PausePlayer() {
    if (m_host != nullptr)
        m_host->Player().Pause();
}

// Return is swallowed before the base dialog can take it for its default button.
BOOL CVideoPlayBigDlg::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN)
        return TRUE;
    const BOOL handled = CZovBaseDialog::PreTranslateMessage(pMsg);
    // Escape may have closed and freed a recorded window: nothing of it is touched then.
    if (handled && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE)
        return handled;
    // Messages double as a check: while this player plays, the next message handled here pauses
    // the active small one.
    CVideoPlayerHost* small = ActiveSmallPlayer();
    if (small != nullptr && IsPlaying())
        small->Player().Pause();
    return handled;
}

// Width 0 counts as not shown. WM_SIZE can arrive during creation, before OnInitDialog has made
// the host, so the recorded branch needs both m_host and m_ready and otherwise leaves m_shown
// alone.
void CVideoPlayBigDlg::OnSize(int width) {
    const int shown = width == 0 ? 0 : 1;
    CRect client;
    GetClientRect(&client);
    if (m_courseMode != 0) {
        m_shown = shown;
        return;
    }
    if (m_live == 0) {
        if (m_host != nullptr && m_ready != 0) {
            m_host->MoveWindow(&client);
            m_shown = shown;
        }
        return;
    }
    const std::unique_ptr<ClientHandler>& browser = LiveWindowBrowser();
    if (browser != nullptr && browser->GetBrowser() != nullptr)
        browser->GetBrowser()->Place(RECT{0, 0, client.Width(), client.Height()});
    m_shown = shown;
}

// The hit-test codes from HTMAXBUTTON (9) to HTBOTTOMRIGHT (17) cover the maximise button and the
// sizing borders. The caption (2), minimise button (8) and close button (20) fall outside, so
// moving, minimising and closing still work.
bool CVideoPlayBigDlg::IgnoresNonClientPress(UINT hitTest) const {
    return m_courseMode != 0 && hitTest >= HTMAXBUTTON && hitTest <= HTBOTTOMRIGHT;
}

LRESULT CVideoPlayBigDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        OnSize(LOWORD(lParam));
        break;
    case WM_NCLBUTTONDOWN:
        if (IgnoresNonClientPress(static_cast<UINT>(wParam)))
            return 0;
        break;
    case WM_NCLBUTTONDBLCLK:
        if (m_courseMode != 0)
            return 0;
        break;
    default:
        break;
    }
    return CZovBaseDialog::WindowProc(message, wParam, lParam);
}

// Maximising comes before ShowCourse because that call writes the client size into the page;
// maximised afterwards, the page would keep the smaller size.
void CVideoPlayBigDlg::OpenCourse(const CString& stream, bool maximised) {
    CVideoPlayBigDlg* window = RecordedVideoWindow();
    if (window != nullptr) {
        if (maximised)
            window->SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
        window->SetCourseStream(stream);
    } else {
        // The unique_ptr frees the object if Create fails; once released, the window frees itself
        // when OnCancel closes it.
        auto made = std::make_unique<CVideoPlayBigDlg>(stream);
        if (!made->Create(kTemplateId, nullptr))
            return;
        window = RecordedVideoWindow() = made.release();
        window->MoveWindow(0, 0, kOpenWidth, kOpenHeight);
        window->CenterWindow();
        if (maximised)
            window->SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    }
    window->ShowCourse();
    window->ShowDialogWindow(SW_SHOW);
    window->SetShown(true);
}

// Stops a recording so that it does not sound on beneath the course page. The new stream appears
// only once ShowCourse runs.
void CVideoPlayBigDlg::SetCourseStream(const CString& stream) {
    m_courseMode = 1;
    m_courseStream = stream;
    if (m_host != nullptr)
        m_host->Player().Stop();
}

// May run repeatedly: the control is made once and kept, while the page is written and loaded each
// time. The path is set before WriteCoursePage, which reads it, and the file is written before
// Navigate2 loads it.
void CVideoPlayBigDlg::ShowCourse() {
    if (GetDlgItem(kFrameId) == nullptr)
        return;
    if (m_host != nullptr)
        m_host->ShowWindow(SW_HIDE);
    if (m_courseControl == nullptr) {
        auto control = std::make_unique<CHtmlCtrl>();
        if (!control->CreateInPlaceOfControl(kFrameId, this))
            return;
        m_courseControl = std::move(control);
    }
    m_coursePagePath = GetCoursePagePath();
    WriteCoursePage();
    LayoutCourse();
    m_courseControl->Navigate2(m_coursePagePath);
    m_courseControl->ShowWindow(SW_SHOW);
    SetWindowText(kCourseTitle);
}

CString CVideoPlayBigDlg::GetCoursePagePath() {
    return GetProgramFolder() + "Setting\\kechengBig.html";
}

void CVideoPlayBigDlg::LayoutCourse() {
    if (m_courseMode == 0 || GetDlgItem(kFrameId) == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    if (m_courseControl != nullptr) {
        m_courseControl->MoveWindow(0, 0, client.right, client.bottom);
        m_courseControl->ShowWindow(SW_SHOW);
    }
}

// The client size is fixed in the page's text, so a later change of size needs another ShowCourse
// to reach it.
void CVideoPlayBigDlg::WriteCoursePage() {
    CRect client;
    GetClientRect(&client);
    WriteCoursePageFile(m_coursePagePath, m_courseStream, client.Width(), client.Height());
}
