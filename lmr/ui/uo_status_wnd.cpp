/*
 * Paints the status strip and answers its mouse, timers and alarm reports. RecalcLayout cuts the
 * client area into rectangles from the right end leftwards, and painting and hit tests then share
 * them; the connection and alarm picture rectangles are set while painting, so they are empty
 * before the first paint. Timer and message handlers change state and invalidate, and OnPaint does
 * the drawing. The constructor makes the shared index table when there is none, and OnDestroy
 * saves and deletes it.
 */
#include "lmr/ui/uo_status_wnd.h"

#include "lmr/ui/picture_ex.h"
#include "platform/base/file_functions.h"

#include "lmr/account/wep_promp_list.h"
#include "lmr/frame/ac_edit.h"

#include "common/config/comm_data_manager.h"
#include "common/config/ini_file.h"
#include "common/config/program_utilities.h"
#include "common/config/user_path.h"
#include "common/messages/registered_messages.h"
#include "lmr/chart/framework/bitmap_pictures.h"
#include "lmr/settings/image_list_ex.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/tables/start_values.h"
#include "lmr/ui/status_hyper_bars.h"
#include "lmr/ui/status_index_table.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/page_request_switch.h"
#include "platform/base/win_time.h"
#include "platform/controls/edit.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/text_api.h"
#include "platform/window/message_map.h"
#include "platform/window/paint_dc.h"
#include "platform/window/win_app.h"

#include "common/controls/customs_mem_dc.h"

CUOStatusWnd* g_statusWnd = nullptr;

namespace {

constexpr short kStatusTextColourId = 75;
constexpr short kStatusFontId = 2001;
constexpr UINT kHomePictureId = 0xFFFF;
// Icon cells repeat every 19 pixels, of which the first 16 take clicks: offsets 16 to 18 are a
// gap, and 19 starts cell 1.
constexpr int kIconCellStep = 19;
constexpr int kIconCellWidth = 16;
constexpr int kMessageIcon = 9;
// The connection tip's area starts a little left of the icons.
constexpr int kConnectionTipLeftShift = 5;
// The icons' tips wait a little longer than the program's other tips before they show (ms).
constexpr int kAreaTipDelay = 1000;
// The first rotation interval the bar takes as given; shorter ones would flicker.
constexpr int kShortestRotation = 1000;
constexpr int kShortRotationReplacement = 2000;

COLORREF StatusTextColour() {
    return SettingsColour(kStatusTextColourId, RGB(0, 0, 0));
}

} // namespace

// The erase handler has the raw WPARAM/LPARAM form, so it is mapped with ON_MESSAGE. The alarm
// report's number is known only at run time, which is why it needs the registered-message entry.
BEGIN_MESSAGE_MAP(CUOStatusWnd, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_MESSAGE(WM_ERASEBKGND, &CUOStatusWnd::OnEraseBackground)
ON_WM_TIMER()
ON_WM_DESTROY()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDOWN()
ON_WM_ENABLE()
ON_WM_GETDLGCODE()
ON_REGISTERED_MESSAGE(messages::CompileDataMessage(), &CUOStatusWnd::OnCompileData)
END_MESSAGE_MAP()

CUOStatusWnd::CUOStatusWnd(DWORD style) : m_style(style) {
    // Both switches are read once here, so a change in the file shows when the next bar is made.
    const CString config = GetAdvanceFileCfgPath();
    m_options.dispInfo = ReadIniIntDefault("状态条设置", "Status_DispInfo", 0, config);
    m_options.dispAlarm = ReadIniIntDefault("状态条设置", "Status_DispAlarm", 0, config);
    if (g_statusIndexTable == nullptr)
        g_statusIndexTable = new StatusIndexTable;
    g_statusWnd = this;
}

CUOStatusWnd::~CUOStatusWnd() {
    DestroyDrawIndexArray();
    // A newer bar may have taken the global pointer meanwhile; it must not be cleared by an older
    // one's end.
    if (g_statusWnd == this)
        g_statusWnd = nullptr;
}

CString& CUOStatusWnd::StatusTitle() {
    static CString title;
    return title;
}

void CUOStatusWnd::SetHyperBar(CWnd* bar, int which) {
    if (which == 0) {
        m_topHyperBar = bar;
        return;
    }
    // The bottom bar is refreshed two seconds later by a timer that OnTimer kills at its first
    // tick. Without a window just the pointer is kept, so call this after Create.
    m_bottomHyperBar = bar;
    if (bar != nullptr && m_hWnd != nullptr)
        SetTimer(StatusBottomBarTimer(), 2000, nullptr);
}

void CUOStatusWnd::OnIndexQuotes(const BYTE* answer) {
    if (answer == nullptr && m_hWnd != nullptr)
        InvalidateRect(&m_tickerRect, FALSE);
    ShowTickersInHyperBar(m_topHyperBar);
}

void CUOStatusWnd::SetActivity(float value) {
    // Repeated zeros cause no repaint. The member starts at -1, so the first zero still gets
    // through.
    if (value == 0 && m_activity == 0)
        return;
    m_activity = value;
    if (m_iconRect.IsRectEmpty() || m_hWnd == nullptr)
        return;
    // Invalidates the left third of the icon area: 19 of 59 pixels when both options are on. The
    // value itself is read in DrawCommIcons, where anything strictly between 0 and 1 counts as
    // busy.
    CRect third = m_iconRect;
    third.right = third.left + third.Width() / 3;
    InvalidateRect(&third, TRUE);
    InvalidateRect(&m_clockRect, TRUE);
}

CFont* CUOStatusWnd::StatusFont() const {
    FontProperty* entry = GetPublicData()->GetBuiltInFont(kStatusFontId);
    // An entry that holds some other GDI object gives null here, and the callers then keep the
    // font already in their DC.
    return entry != nullptr ? dynamic_cast<CFont*>(entry->font) : nullptr;
}

// Measures in the font OnPaint selects, so that widths reckoned in letters fit the painted text.
// The old font goes back before the DC is released.
int CUOStatusWnd::TextWidth(const CString& text) {
    CClientDC dc(this);
    CFont* font = StatusFont();
    CFont* old = font != nullptr ? dc.SelectObject(font) : nullptr;
    SIZE size{};
    GetTextExtentPoint32(dc.m_hDC, text, text.GetLength(), &size);
    const int width = size.cx;
    if (old != nullptr)
        dc.SelectObject(old);
    return width;
}

bool CUOStatusWnd::IsDarkScheme() const {
    CString colour, font, key;
    GetPublicData()->GetCurrentTemplates(colour, font, key);
    // Asked again at each drawing, so a change of scheme shows at the next paint. Any other
    // template name counts as light.
    return colour == "黑色经典";
}

int CUOStatusWnd::OnCreate(LPCREATESTRUCT create) {
    if (CWnd::OnCreate(create) == -1)
        return -1;
    SetWindowText("离线状态");
    if (m_style & kStyleFull) {
        m_clockTimer = SetTimer(StatusClockTimer(), 1000, nullptr);
        CWinApp* app = AfxGetApp();
        // The title is static, so a later bar reuses the text and reads the profile only while it
        // is empty.
        if (StatusTitle().IsEmpty() && app != nullptr)
            StatusTitle() = app->GetProfileString("CLIENT_TITLE", "状态条", "");
    }
    if (g_statusIndexTable != nullptr) {
        // A reference into the table: a stored 500 becomes 2000 there too, and OnDestroy saves the
        // new value. 1000 stays as it is, and 0 starts no rotation.
        int& interval = g_statusIndexTable->interval;
        if (interval != 0 && interval < kShortestRotation)
            interval = kShortRotationReplacement;
        if (interval != 0)
            m_rotateTimer = SetTimer(StatusRotateTimer(), static_cast<UINT>(interval), nullptr);
    }
    CreateHomePicture();
    CPublicData::LoadBitmapFromFile(m_background, GetUserPath(kUserPathSettings, 0) + "status_Back.bmp",
                                    nullptr);
    if (!m_searchBox) {
        // The code box: focusing it opens the formula library's code entry under it.
        m_searchBox = std::make_unique<CACEdit>();
        m_searchBox->Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_MULTILINE, CRect(0, 0, 0, 0),
                            this, kSearchBoxId);
        m_searchBox->SetHintKind(CACEdit::kHintNameCodeIndicator);
        m_searchBox->Init();
    }
    return 0;
}

void CUOStatusWnd::CreateHomePicture() {
    const CString path = GetUserPath(kUserPathSettings, 0) + "home.gif";
    // Without the file there is no picture window; an existing one is kept.
    if (m_homePicture || ::GetFileAttributes(path) == INVALID_FILE_ATTRIBUTES)
        return;
    CRect area;
    GetClientRect(&area);
    area.left += 2;
    area.top += 5;
    area.bottom += 1;
    // Seven letter widths plus 4: letters 8 pixels wide put the right end at 60.
    area.right = 7 * TextWidth("A") + 4;
    m_homePicture = std::make_unique<CPictureEx>();
    if (m_homePicture->Create(nullptr, WS_CHILD | WS_VISIBLE | SS_BLACKFRAME, area, this, kHomePictureId) &&
        m_homePicture->LoadFromFile(path))
        m_homePicture->Show();
}

void CUOStatusWnd::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    RecalcLayout();
}

// Works out the rectangles for the present client size. Example with a client 1400 wide, letters 8
// wide, no title and both options off: clock 1328 to 1400, icons 1308 to 1327, code box 1148 to
// 1248, tickers 0 to 1106. A frozen bar, or one without the full style, returns at once and keeps
// the rectangles it has.
void CUOStatusWnd::RecalcLayout() {
    if ((m_style & kStyleFrozen) || !(m_style & kStyleFull) || m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    client.top += 2;
    client.bottom += 1;
    const int a = TextWidth("A");
    m_titleRect = client;
    // An empty title gives a rectangle of no width: DrawTitle skips it and the tickers start at 0.
    if (StatusTitle().IsEmpty())
        m_titleRect.left = m_titleRect.right = 0;
    else
        m_titleRect.right = StatusTitle().GetLength() * a + 4;
    m_tickerRect = CRect(m_titleRect.Width(), client.top - 2, 0, client.bottom);
    m_clockRect = CRect(client.right - 9 * a, -3, client.right, client.bottom);
    client.right -= 9 * a;
    m_iconRect = CRect(client.right - 20, client.top, client.right, client.bottom);
    // Each option adds 20 pixels on the left: both on make the area 59 wide once the right edge is
    // pulled in by 1.
    if (m_options.dispInfo)
        m_iconRect.left -= 20;
    if (m_options.dispAlarm)
        m_iconRect.left -= 20;
    m_iconRect.top += 1;
    m_iconRect.right -= 1;
    m_iconRect.bottom -= 1;
    // The 202 pixels hold the code box, which spans 160 to 60 left of the icons. The 60 after it
    // leave room for the alarm picture, which starts 29 left of the icons.
    m_tickerRect.right = m_iconRect.left - 202;
    if (m_searchBox && m_searchBox->m_hWnd != nullptr) {
        const int left = m_iconRect.left - 160;
        m_searchBox->MoveWindow(left, m_iconRect.top, 100, m_iconRect.Height(), TRUE);
    }
    Invalidate();
}

LRESULT CUOStatusWnd::OnEraseBackground(WPARAM, LPARAM) {
    // Says the background is done, because OnPaint covers it. Without this the window would be
    // erased first and flicker; it also means the erase flag of the InvalidateRect calls has no
    // visible effect.
    return TRUE;
}

void CUOStatusWnd::OnPaint() {
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    // Drawing goes through a memory DC limited to the update rectangle, so a clock tick need not
    // redraw the whole strip.
    CCustomsMemDC dc(&paint, CRect(paint.m_ps.rcPaint));
    dc.SetBkMode(TRANSPARENT);
    CFont* font = StatusFont();
    CFont* old = font != nullptr ? dc.SelectObject(font) : nullptr;
    DrawBackground(&dc, client);
    // Laid over the background, so when this skin picture cannot be had the background still
    // shows. The clock comes after the icons for a reason given in DrawCommIcons.
    DrawSkinBitmap(&dc, client, "toolbar_Mid_back.bmp");
    if (m_style & kStyleFull) {
        DrawTickers(&dc, m_tickerRect);
        DrawCommIcons(&dc);
        DrawClock(&dc);
        DrawTitle(&dc);
    }
    if (old != nullptr)
        dc.SelectObject(old);
}

void CUOStatusWnd::DrawBackground(CDC* dc, const CRect& client) {
    BITMAP size{};
    // With no usable background bitmap, the strip is filled with the button face colour.
    if (m_background.GetSafeHandle() != nullptr && m_background.GetBitmap(&size))
        StretchBitmap(dc, client.left, client.top, client.Width(), client.Height(), &m_background, &size,
                      SRCCOPY);
    else
        dc->FillSolidRect(&client, GetStartSystemValues().buttonFace);
}

// The clock alone paints the bar again every second: the pictures come from the kept ones, not
// from their files each time.
void CUOStatusWnd::DrawSkinBitmap(CDC* dc, const CRect& rect, const CString& name) {
    CBitmap* picture = CachedBitmapFile(GetSkinImagePath(name, IsDarkScheme() ? 5 : 3));
    BITMAP size{};
    if (picture != nullptr && picture->GetBitmap(&size))
        StretchBitmap(dc, rect.left, rect.top, rect.Width(), rect.Height(), picture, &size, SRCCOPY);
}

// Draws the connection, alarm and message pictures and records the first two rectangles for the
// mouse handlers and timers. Without tool images it returns before that, and the rectangles keep
// their earlier values.
void CUOStatusWnd::DrawCommIcons(CDC* dc) {
    CImageListEx* icons = GetPublicData()->m_toolImages.get();
    if (m_iconRect.IsRectEmpty() || icons == nullptr || icons->GetImageCount() == 0)
        return;
    CRect r = m_iconRect;
    r.left += 2;
    r.top = 0;
    m_connectionPictureRect = CRect(r.left - 5, 6, r.right - 5, r.bottom - 6);
    int notConnected = 0;
    const int connected = GetCommDataManager().CountConnected(&notConnected);
    const bool busy = m_activity > 0 && m_activity < 1;
    // Channels that cannot reach their server any more show as cut off until they notice.
    const bool reachable = connected > 0 && CanReachMainServer();
    // With a reachable server, an activity of 0.5 or a single unconnected channel picks the second
    // picture; an activity of 0 or 1 with no channel missing picks the plain one. No connected
    // channel, or no reachable server, picks the cut-off one.
    const char* picture = reachable ? (busy || notConnected != 0 ? "通讯状态2" : "通讯状态") : "断开连接";
    const char* shade = IsDarkScheme() ? "黑.bmp" : "白.bmp";
    DrawSkinBitmap(dc, m_connectionPictureRect, CString(picture) + shade);
    CRect alarmCell = r;
    alarmCell.OffsetRect(kIconCellStep, 0);
    m_alarmPictureRect = alarmCell;
    // Two pixels of margin plus 19 for the cell minus 50 put the picture 29 pixels left of the
    // icon area, outside the cell it is derived from.
    m_alarmPictureRect.OffsetRect(-50, 0);
    m_alarmPictureRect.top += 6;
    m_alarmPictureRect.bottom -= 6;
    // A pending alarm blinks its picture: every other blink tick leaves it out.
    if (!(m_alarmPending && m_blinkPhase))
        DrawSkinBitmap(dc, m_alarmPictureRect, CString("预警") + shade);
    // The third cell starts 40 pixels into the icon area, so it fits only when both options make
    // that area 59 wide. With one option, 40 is exactly where the clock begins, and DrawClock,
    // running later, paints over the icon.
    CRect messageCell = alarmCell;
    messageCell.OffsetRect(kIconCellStep, 0);
    icons->Draw(dc, kMessageIcon,
                CPoint(messageCell.left, messageCell.top + (messageCell.Height() - kIconCellWidth) / 2),
                ILD_TRANSPARENT);
}

void CUOStatusWnd::DrawClock(CDC* dc) {
    // The layout starts the clock at -3; from here on it starts at 0, so the text is centred in
    // the visible height.
    m_clockRect.top = 0;
    dc->Rectangle(&m_clockRect);
    DrawSkinBitmap(dc, m_clockRect, IsDarkScheme() ? "menu_back黑.bmp" : "menu_back白.bmp");
    const COLORREF old = dc->SetTextColor(StatusTextColour());
    CRect area = m_clockRect;
    // The text is empty until the first clock tick, one second after the window is made.
    DrawText(dc->m_hDC, m_clockText, m_clockText.GetLength(), &area, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc->SetTextColor(old);
}

void CUOStatusWnd::DrawTitle(CDC* dc) {
    if (m_titleRect.IsRectEmpty())
        return;
    const COLORREF old = dc->SetTextColor(StatusTextColour());
    CRect area = m_titleRect;
    DrawText(dc->m_hDC, StatusTitle(), StatusTitle().GetLength(), &area,
             DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    dc->SetTextColor(old);
}

void CUOStatusWnd::OnTimer(UINT_PTR id) {
    // Once the program shuts down the bar's timers change nothing.
    if (IsProgramClosing())
        return;
    if (id == StatusBottomBarTimer()) {
        // Makes the timer fire once: the refresh is a single delayed step, not a cycle.
        KillTimer(id);
        RefreshBottomBar();
    } else if (id == StatusRotateTimer()) {
        if (g_statusIndexTable != nullptr)
            g_statusIndexTable->SetColumn(-1);
    } else if (id == StatusClockTimer()) {
        m_clockText = CTime::GetCurrentTime().Format("%H:%M:%S");
        InvalidateRect(&m_clockRect, FALSE);
        // DrawCommIcons asks for the connection state while painting, so repainting the picture
        // here keeps it no more than about a second old.
        InvalidateRect(&m_connectionPictureRect, FALSE);
    } else if (id == StatusAlarmBlinkTimer() && m_alarmPending) {
        // The phase starts FALSE, so the first tick after 500 ms hides the picture and the next
        // shows it again.
        m_blinkPhase = !m_blinkPhase;
        CRect third = m_iconRect;
        third.left = third.right - m_iconRect.Width() / 3;
        InvalidateRect(&third, TRUE);
        InvalidateRect(&m_alarmPictureRect, TRUE);
    }
}

LRESULT CUOStatusWnd::OnCompileData(WPARAM wParam, LPARAM) {
    if (wParam == 0) {
        m_alarmPending = TRUE;
        // A repeated report reuses the same identifier, which restarts the 500 ms period instead
        // of adding a second timer.
        m_blinkTimer = SetTimer(StatusAlarmBlinkTimer(), 500, nullptr);
    } else {
        StopAlarmBlink();
    }
    return 0;
}

void CUOStatusWnd::StopAlarmBlink() {
    m_alarmPending = FALSE;
    // Reset together with the pending flag, so a later alarm starts with its picture visible.
    m_blinkPhase = FALSE;
    if (m_blinkTimer != 0) {
        KillTimer(m_blinkTimer);
        m_blinkTimer = 0;
    }
    InvalidateRect(&m_iconRect, TRUE);
    InvalidateRect(&m_alarmPictureRect, TRUE);
}

// The areas are tried in a fixed order and the first match ends the search. A title click is
// swallowed only while a page frame is active; a click in the icon area stops there even when it
// falls in a gap.
void CUOStatusWnd::OnLButtonDown(UINT flags, CPoint point) {
    CPageFrameBase* frame = GetActiveChildFrame();
    if (frame != nullptr && m_titleRect.PtInRect(point))
        return;
    if (m_iconRect.PtInRect(point)) {
        // Offset 27 is cell 1, remainder 8, and sends the alarm list command; 46 is cell 2 and
        // opens the messages; 55 leaves remainder 17 and does nothing. The messages need no page
        // frame.
        const int offset = point.x - m_iconRect.left;
        const int cell = offset / kIconCellStep;
        if (offset % kIconCellStep < kIconCellWidth && cell == 1 && frame != nullptr)
            frame->SendMessage(WM_COMMAND, kAlarmListCommand, 0);
        if (offset % kIconCellStep < kIconCellWidth && cell == 2) {
            CWepPrompList messages(nullptr);
            messages.DoModal();
        }
        return;
    }
    if (HitTestTickers(point.x, point.y) != -1)
        return;
    // Tested after the icon area, which therefore wins where the two overlap.
    if (m_alarmPictureRect.PtInRect(point) && frame != nullptr)
        frame->SendMessage(WM_COMMAND, kNewAlarmSystemCommand, 0);
    CWnd::OnLButtonDown(flags, point);
}

void CUOStatusWnd::OnMouseMove(UINT flags, CPoint point) {
    CRect icons = m_iconRect;
    icons.OffsetRect(-kConnectionTipLeftShift, 0);
    if (HitTestTickers(point.x, point.y) == -1) {
        // The alarm picture can reach into the shifted icon area, so it is tried first; the other
        // way round the connection tip would hide part of it.
        if (m_alarmPictureRect.PtInRect(point))
            ShowAreaTip(m_alarmPictureRect, "预警列表");
        else if (icons.PtInRect(point))
            ShowAreaTip(icons, GetCommDataManager().GetStatusText());
    }
    CWnd::OnMouseMove(flags, point);
}

// The area is taken by value because ClientToScreen changes it in place; the caller's stored
// rectangle must stay in client coordinates.
void CUOStatusWnd::ShowAreaTip(CRect area, const CString& title) {
    ClientToScreen(&area);
    GetPublicData()->ShowDataTip(this, kAreaTipDelay, title, CString(), area);
}

void CUOStatusWnd::OnEnable(BOOL) {}

UINT CUOStatusWnd::OnGetDlgCode() {
    // Asks for no keys, so a surrounding dialog keeps handling Tab and the arrows itself.
    return 0;
}

void CUOStatusWnd::OnDestroy() {
    // Saved before it is deleted, and the pointer is nulled so that the next bar's constructor
    // makes a new table.
    if (g_statusIndexTable != nullptr) {
        g_statusIndexTable->Save();
        delete g_statusIndexTable;
        g_statusIndexTable = nullptr;
    }
    for (UINT_PTR* timer : {&m_clockTimer, &m_blinkTimer, &m_rotateTimer})
        if (*timer != 0) {
            KillTimer(*timer);
            *timer = 0;
        }
    CWnd::OnDestroy();
}

CWnd* CreateStatusBarWindow(CWnd* parent, CWnd* topHyperBar, CWnd* bottomHyperBar) {
    // Held by the unique_ptr until the end, so a failed Create deletes the bar. On success the
    // caller gets the raw pointer and must delete the object.
    auto bar = std::make_unique<CUOStatusWnd>(CUOStatusWnd::kStyleFull);
    // The style is set before Create, because sizing during creation already runs RecalcLayout,
    // which has to see the frozen bit.
    if (topHyperBar != nullptr || bottomHyperBar != nullptr)
        bar->SetStyle(CUOStatusWnd::kStyleFull | CUOStatusWnd::kStyleFrozen);
    if (!bar->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 93, 17), parent, 1001))
        return nullptr;
    if (topHyperBar != nullptr)
        bar->SetHyperBar(topHyperBar, 0);
    // Done after Create: the delayed refresh needs a window for its timer.
    if (bottomHyperBar != nullptr)
        bar->SetHyperBar(bottomHyperBar, 1);
    if (topHyperBar != nullptr || bottomHyperBar != nullptr)
        bar->ShowWindow(SW_HIDE);
    return bar.release();
}
