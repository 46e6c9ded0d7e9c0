/*
 * Runs a small video panel that plays a recording in place or sends the user on to a large window.
 * OnInitDialog gives a recording a player host loaded with its cover; a live record gets no host,
 * only a picture drawn in OnPaint. Mouse messages are picked up in PreTranslateMessage and go
 * through OnPlayerClick to the picture buttons and the player. ActiveSmallPlayer, shared between
 * panels, points to the host that started last, so each start can pause the one before. The live
 * and recorded large windows sit in two shared slots that OpenBigWindow fills and reuses. The
 * record is borrowed, and must outlive its use here.
 */
#include "lmr/chat/voide_play_dlg.h"

#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chat/live_settings.h"
#include "lmr/chat/video_panel_look.h"
#include "lmr/chat/video_panel_messages.h"
#include "lmr/chat/video_play_big_dlg.h"
#include "lmr/chat/video_windows.h"
#include "lmr/frame/skin_bitmaps.h"
#include "lmr/info/web/client_handler.h"
#include "lmr/info/web/dlg_new_table.h"
#include "lmr/settings/public_data.h"

#include "common/config/url_coding.h"
#include "common/config/user_path.h"
#include "common/config/web_address.h"
#include "common/config/web_http_request.h"
#include "platform/base/native_path.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/load_image.h"
#include "platform/window/dialog_template.h"
#include "platform/window/input_api.h"
#include "platform/window/message_box.h"
#include "platform/window/paint_api.h"
#include "platform/window/paint_dc.h"
#include "platform/window/window_api.h"

namespace {

// Positions and sizes are in dialog units. The video area item only marks where the player host is
// created; after that OnSize places the host by VideoArea.
const platform::DialogResource kPlayerTemplate(platform::DialogTemplate{
    CVoidePlayDlg::kTemplateId,
    "",
    // The player's pictures are its host's own: the dialog's fill stays off them.
    WS_CHILD | WS_CLIPCHILDREN | DS_CONTROL,
    0,
    0,
    0,
    208,
    128,
    "MS Shell Dlg",
    8,
    {{static_cast<int>(CVoidePlayDlg::kTitleId), "STATIC", "暂无", WS_VISIBLE, 0, 2, 142, 8},
     {static_cast<int>(CVoidePlayDlg::kFullScreenId), "STATIC", "", WS_VISIBLE, 150, 1, 10, 10},
     {static_cast<int>(CVoidePlayDlg::kFloatId), "STATIC", "", WS_VISIBLE, 169, 1, 10, 9},
     {static_cast<int>(CVoidePlayDlg::kMoreId), "STATIC", "", WS_VISIBLE, 187, 1, 10, 9},
     {static_cast<int>(CVoidePlayDlg::kVideoAreaId), "STATIC", "", WS_VISIBLE | SS_BLACKFRAME, 0, 11, 206,
      116}}});

constexpr int kAreaGap = 5;
constexpr UINT_PTR kLiveTimer = 100;
constexpr int kLivePageOverhang = 10;
// The room VideoArea adds under the 16:9 picture. Clicks and hovering are measured with
// kControlBar instead.
constexpr int kControlBarHeight = 25;

// Pads a minute to two digits: 5 gives "05", 30 gives "30".
CString twoDigits(int minute) {
    CString text;
    text.Format(minute < 10 ? "0%d" : "%d", minute);
    return text;
}

// The address the operator names under the key, else the video service's own at the path over HTTPS;
// empty when neither is set.
CString namedOrVideoServiceAddress(LPCSTR section, LPCSTR key, LPCSTR path) {
    const CString named = GetPublicData()->GetUrl(section, key);
    if (!named.IsEmpty())
        return named;
    // The stored domain is a bare host name, so the scheme goes in front and the path, with its
    // leading slash, behind.
    const CString host = GetPublicData()->GetUrl("zhibo", "domain");
    return host.IsEmpty() ? CString() : "https://" + host + path;
}

} // namespace

CVoidePlayDlg::CVoidePlayDlg(VideoUrlData* record, CWnd* parentView)
    : CZovBaseDialog(kTemplateId, parentView), m_record(record), m_buttons(kFullScreenId, kFloatId, kMoreId) {
}

CVoidePlayDlg::~CVoidePlayDlg() {
    // Members are destroyed after this body, so the host still exists here. Without the reset the
    // shared pointer would dangle, and the next panel to start would call Pause through it.
    if (ActiveSmallPlayer() == m_host.get())
        ActiveSmallPlayer() = nullptr;
}

CRect CVoidePlayDlg::VideoArea(const CRect& client, int titleHeight) {
    if (client.right <= 0)
        return CRect();
    const int top = titleHeight + kAreaGap;
    // The division comes first and drops the remainder, so the height grows in steps of 9 for
    // every 16 pixels of width. For a client 330 wide and a title 13 high, top is 18, the picture
    // is 20 * 9 = 180 high and the bottom is 18 + 180 + 25 = 223.
    return CRect(client.left, top, client.right,
                 top + (client.right - client.left) / 16 * 9 + kControlBarHeight);
}

CString CVoidePlayDlg::InitialScheduleText(const VideoUrlData& record) {
    CString date;
    date.Format("%d-%d", record.start.GetMonth(), record.start.GetDay());
    CString text;
    // Only the minutes are padded: title A by B on 3 May from 9:05 to 10:30 gives "  A - B    5-3
    // 9:05-10:30".
    text.Format("  %s - %s    %s %d:%s-%d:%s", record.title.GetString(), record.analystName.GetString(),
                date.GetString(), record.start.GetHour(), twoDigits(record.start.GetMinute()).GetString(),
                record.end.GetHour(), twoDigits(record.end.GetMinute()).GetString());
    return text;
}

CString CVoidePlayDlg::ScheduleText(const VideoUrlData& record) {
    CString text;
    // The live and recorded forms differ only in their spacing.
    text.Format(record.isLive == 1 ? "  %s - %s\t %d:%s - %d:%s" : "  %s - %s\t  %d:%s - %d:%s",
                record.title.GetString(), record.analystName.GetString(), record.start.GetHour(),
                twoDigits(record.start.GetMinute()).GetString(), record.end.GetHour(),
                twoDigits(record.end.GetMinute()).GetString());
    return text;
}

// Keeps the text as well as showing it, because OpenBigWindow hands m_strSchedule on to the large
// window.
void CVoidePlayDlg::SetTitle(const CString& text) {
    m_strSchedule = text;
    SetDlgItemText(kTitleId, text);
}

CRect CVoidePlayDlg::ItemRect(UINT id) const {
    return DialogItemRect(*this, id);
}

CRect CVoidePlayDlg::AreaNow() const {
    CRect client, title;
    GetClientRect(&client);
    if (CWnd* item = GetDlgItem(kTitleId))
        item->GetClientRect(&title);
    return VideoArea(client, title.Height());
}

BOOL CVoidePlayDlg::OnInitDialog() {
    CZovBaseDialog::OnInitDialog();
    if (m_record == nullptr) {
        SetTitle("获取视频信息失败");
        return TRUE;
    }
    SetTitle(InitialScheduleText(*m_record));
    // A live record stops here with m_host null and m_ready 0, so later code must test them before
    // it touches the player.
    if (m_record->isLive == 1)
        return TRUE;
    const CRect place = ItemRect(kVideoAreaId);
    auto host = std::make_unique<CVideoPlayerHost>();
    // The host stays local until its window exists and its player is available. On failure it is
    // destroyed on return, and m_host remains null.
    if (!host->CreateHost(this, place) || !host->Player().IsAvailable()) {
        SetTitle("视频加载出错！！！！！");
        return TRUE;
    }
    m_host = std::move(host);
    // The host takes the placeholder's place.
    if (CWnd* placeholder = GetDlgItem(kVideoAreaId))
        placeholder->ShowWindow(SW_HIDE);
    // The record's own picture wins; PlayDefault.bmp from the user folder stands in when it has
    // none.
    const std::string cover =
        !m_record->radioImage.IsEmpty()
            ? std::string(m_record->radioImage.GetString())
            : platform::NativePath(static_cast<LPCSTR>(GetUserPath(4, 0) + "PlayDefault.bmp"));
    m_host->Player().SetUrl(cover);
    // Set last, once the host holds its cover. Painting, clicks and hovering use the player only
    // while this is 1.
    m_ready = 1;
    return TRUE;
}

LRESULT CVoidePlayDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT:
        OnPaint();
        return 0;
    // Nothing is erased separately, since OnPaint fills the background itself.
    case WM_ERASEBKGND:
        return 0;
    case WM_SIZE:
        OnSize();
        break;
    case WM_TIMER:
        // Other timers go on to the base class.
        if (wParam == kLiveTimer) {
            OnLiveTimer();
            return 0;
        }
        break;
    case WM_CTLCOLORSTATIC:
        // A null brush means the control isn't one of the panel's labels, and the base class then
        // colours it.
        if (HBRUSH brush = OnColour(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)))
            return reinterpret_cast<LRESULT>(brush);
        break;
    default:
        break;
    }
    return CZovBaseDialog::WindowProc(message, wParam, lParam);
}

void CVoidePlayDlg::OnPaint() {
    // The background has to come first: the live picture and the buttons are drawn over it.
    PaintVideoPageBackground(m_hWnd);
    // The cover is loaded and then held paused until the user starts the recording.
    if (m_started == 0 && m_host != nullptr && m_ready == 1) {
        platform::MediaPlayer& player = m_host->Player();
        // Checked on each paint, as the player may not have settled yet: a playing cover is
        // paused, a paused one is left alone, and any other state is played and paused at once.
        const int state = player.State();
        if (state == platform::kMediaPlaying) {
            player.Pause();
        } else if (state != platform::kMediaPaused) {
            player.Play();
            player.Pause();
        }
    }
    // The record belongs to the caller, so its address can become empty after playback began; the
    // player is then stopped.
    if (m_started == 1 && m_host != nullptr && m_ready == 1 && m_record != nullptr &&
        m_record->address.IsEmpty())
        m_host->Player().Stop();
    if (m_record != nullptr && m_record->isLive == 1)
        DrawLivePicture();
    m_buttons.PaintAll(*this);
}

void CVoidePlayDlg::OnSize() {
    if (m_host == nullptr)
        return;
    CRect area = AreaNow();
    CRect client;
    GetClientRect(&client);
    // Keeps the host inside the panel, one pixel above its lower edge. With a client 200 high and
    // an area ending at 223, the host ends at 199.
    area.bottom = std::min(area.bottom, client.bottom - 1);
    m_host->MoveWindow(&area);
}

HBRUSH CVoidePlayDlg::OnColour(HDC dc, HWND control) {
    const int id = ::GetDlgCtrlID(control);
    if (id != static_cast<int>(kTitleId) && id != static_cast<int>(kMoreId) &&
        id != static_cast<int>(kFloatId))
        return nullptr;
    return ColourVideoLabel(dc);
}

BOOL CVoidePlayDlg::PreTranslateMessage(MSG* pMsg) {
    // Messages with a fixed answer end here and never reach the click and hover code below.
    if (const std::optional<BOOL> answer = VideoPanelFixedAnswer(*pMsg))
        return *answer;
    switch (pMsg->message) {
    case WM_LBUTTONDOWN: {
        // Noted before the click is handled, so the decision rests on the record as it was when
        // the click arrived. Without an address the message is consumed and goes no further.
        const bool noAddress = m_record == nullptr || m_record->address.IsEmpty();
        OnPlayerClick(*pMsg);
        if (noAddress)
            return TRUE;
        break;
    }
    case WM_MOUSEMOVE:
        OnPanelHover(*pMsg);
        break;
    default:
        break;
    }
    return CZovBaseDialog::PreTranslateMessage(pMsg);
}

void CVoidePlayDlg::OfferMissingPlayer() {
    // The system's media control is GStreamer here: say which of its parts the installation lacks.
    CString text = "视频播放组件不可用，请安装 GStreamer 的播放插件后重启软件";
    if (m_host != nullptr) {
        for (const std::string& plugin : m_host->Player().MissingPlugins())
            text += CString("\n") + plugin.c_str();
    }
    ::MessageBox(m_hWnd, text, "提示", MB_OK | MB_ICONINFORMATION);
}

void CVoidePlayDlg::StartPlaying() {
    // The others are paused while ActiveSmallPlayer still names the previous host; once it is
    // overwritten, that host can't be found any more. m_started is set before PlayUrl because a
    // paint that finds it 0 would pause the recording as if it were the cover. The caller must
    // have checked that the host and the address exist.
    PauseOtherPlayers();
    m_started = 1;
    m_host->PlayUrl(m_record->address);
    ActiveSmallPlayer() = m_host.get();
    CountVisit();
}

void CVoidePlayDlg::OnPlayerClick(const MSG& msg) {
    if (m_record == nullptr)
        return;
    // A live record has no player here, so its clicks concern only the panel.
    if (m_record->isLive == 1) {
        OnPanelClick(msg);
        return;
    }
    if (m_ready == 0) {
        OfferMissingPlayer();
        return;
    }
    CRect host;
    // Screen coordinates, like msg.pt, so the two compare without conversion. The rectangle is
    // taken before OnPanelClick, which may open windows.
    m_host->GetWindowRect(&host);
    OnPanelClick(msg);
    const POINT at = msg.pt;
    CRect video = host;
    video.bottom -= kControlBar;
    // For a host at (0, 0) sized 300 by 225, the picture covers rows 0 to 179 and the play button
    // columns 0 to 27 of rows 185 to 224. Clicks elsewhere on the control bar don't toggle
    // playback.
    const CRect playButton(host.left, host.bottom - kPlayButtonHeight, host.left + kPlayButtonWidth,
                           host.bottom);
    // The control draws no button of its own, so its play button acts as the picture does.
    if (video.PtInRect(at) || playButton.PtInRect(at))
        ClickPlayer();
}

void CVoidePlayDlg::ClickPlayer() {
    if (m_record->address.IsEmpty())
        return;
    // The first click replaces the cover with the recording; after that the player's state
    // decides.
    if (m_started == 0) {
        StartPlaying();
        return;
    }
    platform::MediaPlayer& player = m_host->Player();
    m_playState = player.State();
    if (m_playState == platform::kMediaPlaying) {
        player.Pause();
        return;
    }
    // A player still changing state or merely ready is stopped first, so that Play begins from a
    // stopped state.
    if (m_playState == platform::kMediaTransitioning || m_playState == platform::kMediaReady)
        player.Stop();
    PauseOtherPlayers();
    player.Play();
    ActiveSmallPlayer() = m_host.get();
}

void CVoidePlayDlg::OnPanelClick(const MSG& msg) {
    CPoint at = msg.pt;
    // The item rectangles and the video area are in client coordinates, unlike msg.pt.
    ScreenToClient(&at);
    if (m_record != nullptr && m_record->isLive == 1) {
        const CRect area = AreaNow();
        if (!area.IsRectEmpty() && area.PtInRect(at)) {
            OpenBigWindow();
            CountVisit();
            return;
        }
    }
    if (ItemRect(kFullScreenId).PtInRect(at)) {
        // ShowBigWindow reads this flag during the call. It is cleared here, after the call, so
        // that it is reset even when OpenBigWindow returns early, and the float button doesn't
        // inherit full screen.
        m_fullScreenRequest = 1;
        OpenBigWindow();
        m_fullScreenRequest = 0;
        CountVisit();
    } else if (ItemRect(kFloatId).PtInRect(at)) {
        OpenBigWindow();
        CountVisit();
    } else if (ItemRect(kMoreId).PtInRect(at)) {
        OpenMorePage();
    }
}

void CVoidePlayDlg::OnPanelHover(const MSG& msg) {
    CPoint at = msg.pt;
    ScreenToClient(&at);
    if (m_record != nullptr && m_record->isLive == 1 && AreaNow().PtInRect(at))
        ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
    if (m_ready == 1 && m_host != nullptr) {
        CRect host;
        m_host->GetWindowRect(&host);
        // Leaves out the control bar, so the hand shows over the picture only.
        host.bottom -= kControlBar;
        if (host.PtInRect(msg.pt))
            ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
    }
    m_buttons.FollowMouse(*this, at);
}

void CVoidePlayDlg::PauseOtherPlayers() {
    CVideoPlayerHost* active = ActiveSmallPlayer();
    // The panel's own host is skipped, so resuming doesn't pause the player about to start.
    if (active != nullptr && active != m_host.get())
        active->Player().Pause();
    if (CVideoPlayBigDlg* recorded = RecordedVideoWindow())
        recorded->PausePlayer();
}

void CVoidePlayDlg::OpenBigWindow() {
    if (m_record == nullptr || m_record->address.IsEmpty())
        return;
    const int live = m_record->isLive == 1 ? 1 : 0;
    if (live == 1)
        WriteLiveKey("Click", "1");
    // The active small player may belong to another panel; this panel's own host is paused
    // separately further down.
    if (CVideoPlayerHost* active = ActiveSmallPlayer())
        active->Player().Pause();
    // A reference to the shared pointer, so the assignment below fills the slot itself. There is
    // one window for each kind, and an existing one is given the new video instead of being
    // created again.
    CVideoPlayBigDlg*& slot = live == 1 ? LiveVideoWindow() : RecordedVideoWindow();
    if (slot != nullptr) {
        if (live == 1) {
            slot->SetVideo(m_record->address, m_strSchedule, live);
            slot->ShowLivePage();
        } else {
            slot->PlayVideo(m_record->address, m_strSchedule, live);
        }
        m_bigWindowOpened = 1;
    } else {
        auto window = std::make_unique<CVideoPlayBigDlg>(m_record->address, m_strSchedule, live, nullptr);
        // If Create fails, the unique_ptr deletes the object and the slot stays null, so a later
        // click can try again.
        if (!window->Create(CVideoPlayBigDlg::kTemplateId, nullptr))
            return;
        m_bigWindowOpened = 1;
        // Ownership leaves this function: from here the window is reached through the shared slot
        // and outlives this panel.
        slot = window.release();
        slot->MoveWindow(0, 0, CVideoPlayBigDlg::kOpenWidth, CVideoPlayBigDlg::kOpenHeight);
        slot->CenterWindow();
    }
    LastVideoWindowKind() = live;
    slot->SetShown(true);
    if (m_host != nullptr)
        m_host->Player().Pause();
    // Only one kind is on show at a time. Opening the live page hides the recording window and
    // stops its player; opening a recording hides the live window and ends its process.
    if (live == 1) {
        if (CVideoPlayBigDlg* recorded = RecordedVideoWindow()) {
            recorded->ShowDialogWindow(SW_HIDE);
            if (CVideoPlayerHost* recordedPlayer = recorded->GetPlayerHost())
                recordedPlayer->Player().Stop();
        }
        // Opening again within the delay restarts the same timer, so the page is placed once,
        // after the last opening.
        SetTimer(kLiveTimer, CVoidePlayDlg::kLiveTimerMs, nullptr);
    } else if (CVideoPlayBigDlg* liveWindow = LiveVideoWindow()) {
        liveWindow->ShowDialogWindow(SW_HIDE);
        liveWindow->EndLiveProcess();
    }
    ShowBigWindow(slot);
}

void CVoidePlayDlg::ShowBigWindow(CVideoPlayBigDlg* window) {
    // The normal size is set on every opening, which also brings back a window left at full
    // screen. Only a full-screen request then stretches it over the desktop.
    window->MoveWindow(0, 0, CVideoPlayBigDlg::kOpenWidth, CVideoPlayBigDlg::kOpenHeight);
    window->CenterWindow();
    window->ShowDialogWindow(SW_SHOW);
    if (m_fullScreenRequest == 0)
        return;
    CRect desktop;
    ::GetClientRect(::GetDesktopWindow(), &desktop);
    if (desktop.IsRectEmpty())
        return;
    window->MoveWindow(&desktop);
    window->ShowDialogWindow(SW_SHOW);
}

// The page's edges fall outside the live window.
void CVoidePlayDlg::OnLiveTimer() {
    // A window timer repeats until killed; this one is meant to run once.
    KillTimer(kLiveTimer);
    CVideoPlayBigDlg* liveWindow = LiveVideoWindow();
    const std::unique_ptr<ClientHandler>& browser = LiveWindowBrowser();
    // The window or its browser may be absent by the time the delay has passed.
    if (liveWindow == nullptr || browser == nullptr || browser->GetBrowser() == nullptr)
        return;
    CRect client;
    liveWindow->GetClientRect(&client);
    // With a client of 800 by 600 the page is placed from (-10, -10) to (810, 610), ten pixels
    // over on each side.
    browser->GetBrowser()->Place(RECT{-kLivePageOverhang, client.top - kLivePageOverhang,
                                      client.right + kLivePageOverhang, client.bottom + kLivePageOverhang});
}

// The visit counter's built-in address is the video service's over HTTPS; the operator names it.
void CVoidePlayDlg::CountVisit() {
    const CString address = namedOrVideoServiceAddress("zhibo", "ajax", "/home/ajax/addvideoVisit");
    if (address.IsEmpty() || m_record == nullptr || m_record->address.IsEmpty())
        return;
    // The id is the server's text: encoded, so it stays the one field of the form.
    const CString body = "id=" + UrlEncode(m_record->radioId);
    // The reply is received but not read, so nothing here depends on whether the visit was
    // counted.
    CString reply;
    WebHttpRequest(address, body, &reply, TRUE, IsSecureWebAddress(address) ? TRUE : FALSE);
}

void CVoidePlayDlg::OpenMorePage() {
    // Without a named address this falls back to the root page of the video service.
    const CString address = namedOrVideoServiceAddress("kecheng", "xueyuan", "/");
    if (address.IsEmpty())
        return;
    if (CDlgNewTable* popup = CDlgNewTable::GetWebPopup())
        popup->ShowPage(address, CDlgNewTable::kVideoKind);
}

void CVoidePlayDlg::DrawPicture(const CString& file, const CRect& rect) {
    // A client DC draws at once, outside the paint cycle, so SetVideoInfo can use it too. The
    // picture doesn't survive a repaint, and OnPaint draws it again for a live record.
    CClientDC dc(this);
    DrawSkinBitmapStretched(&dc, rect, file, -1);
}

void CVoidePlayDlg::DrawLivePicture() {
    const CRect area = AreaNow();
    if (area.IsRectEmpty())
        return;
    // The dialog clips its children, so a visible placeholder would cut its area out of the
    // picture.
    if (CWnd* placeholder = GetDlgItem(kVideoAreaId))
        placeholder->ShowWindow(SW_HIDE);
    DrawPicture(GetUserPath(4, 0) + "PlayOnlineDefault.bmp", area);
}

void CVoidePlayDlg::SetVideoInfo(VideoUrlData* record) {
    m_bigWindowOpened = 0;
    m_started = 0;
    m_ready = 0;
    if (m_host != nullptr) {
        // The shared pointer is cleared before the host goes, as in the destructor. The window is
        // destroyed next, while its object still exists.
        if (ActiveSmallPlayer() == m_host.get())
            ActiveSmallPlayer() = nullptr;
        m_host->DestroyWindow();
        m_host.reset();
    }
    m_record = record;
    // A null record is allowed: the click, opening and visit code test for it and do nothing.
    if (m_record == nullptr)
        return;
    m_strSchedule = ScheduleText(*m_record);
    DrawLivePicture();
    SetDlgItemText(kTitleId, m_strSchedule);
}
