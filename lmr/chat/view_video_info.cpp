/*
 * Keeps a scrolling column of child windows in step with a changing video list and paints the
 * title bands and answered questions around them. Creation fetches the content, Layout places the
 * child windows shifted by m_scroll, and PaintContent reads the last video's position back to
 * place what follows it. Painting also records the question section's height for Layout and the
 * link rectangles for the mouse handlers, so those depend on an earlier paint. List messages then
 * add, remove or refresh videos. m_videoViews and m_videoList run side by side with separate
 * copies of the records, so a change has to reach both.
 */
#include "lmr/chat/view_video_info.h"

#include "lmr/chart/framework/chart_entries.h"
#include "lmr/chart/framework/server_clock.h"
#include "lmr/chat/featured_teachers.h"
#include "lmr/chat/video_panel_look.h"
#include "lmr/chat/video_play_tips_dlg.h"
#include "lmr/info/web/dlg_new_table.h"
#include "lmr/info/web/shared_question_list.h"
#include "lmr/info/web/video_content.h"
#include "lmr/settings/public_data.h"
#include "lmr/views/gradient_fill.h"

#include "common/config/url_coding.h"
#include "common/messages/registered_messages.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text_api.h"
#include "platform/window/input_api.h"
#include "platform/window/message_map.h"
#include "platform/window/paint_dc.h"
#include "platform/window/scroll_bars.h"
#include "platform/window/window_api.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CViewVideoInfo, CViewCutPage)

namespace {

// A row is the 16:9 picture plus this much, and the view inside it is kVideoGap shorter. At a
// width of 304 the row takes 171 + 40 = 211 pixels and the view 206.
constexpr int kVideoExtra = 40;
constexpr int kVideoGap = 5;
constexpr int kLiveToLiveGap = 1;
// Leaves room for the second title band. PaintContent ends that band exactly where the first
// recording starts, so this gap and the numbers used there have to change together.
constexpr int kLiveToRecordingGap = 27;
// Serves both as the height of a question's text line and as the scroll step of one line.
constexpr int kLineHeight = 16;
constexpr int kLinkMargin = 10;
constexpr int kBroadcastHour = 20;
constexpr char kFace[] = "宋体";

void fill(HDC dc, const CRect& rect, COLORREF colour) {
    HBRUSH brush = ::CreateSolidBrush(colour);
    ::FillRect(dc, &rect, brush);
    ::DeleteObject(brush);
}

// Both gradient ends get the same colour, so the band is plain. The title's text colour stays
// selected in the DC afterwards, and the text is appended to painted, which therefore lists the
// titles in drawing order.
void titleRow(HDC dc, const CRect& row, const CString& text, std::vector<CString>* painted) {
    const COLORREF colour = ChartColor("加亮背景颜色");
    GradientFillRect(dc, row, colour, colour, 1);
    ::SetTextColor(dc, ChartColor("名称文本"));
    CRect box = row;
    ::DrawText(dc, text, text.GetLength(), &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    painted->push_back(text);
}

// One character is a byte below 0x80, else a two-byte character of the code page.
int characterLength(const char* at) {
    // The cast matters where char is signed: a lead byte would otherwise be negative and pass as
    // below 0x80. A lead byte right before the terminator counts as one, so a caller stepping by
    // this length lands on the terminator and not beyond it.
    return static_cast<unsigned char>(*at) < 0x80 || at[1] == '\0' ? 1 : 2;
}

// Breaks between any two characters, not at words, because it measures and draws one character at
// a time. Text that does not fit above rect.bottom is dropped.
void DrawWrappedText(HDC dc, const CRect& rect, int lineGap, const CString& text) {
    int x = rect.left;
    int y = rect.top;
    const char* at = text.GetString();
    while (*at != '\0') {
        const int length = characterLength(at);
        SIZE extent{};
        ::GetTextExtentPoint32(dc, at, length, &extent);
        // With left 15 and right 304, a 14-pixel character at x = 294 would end at 308, so it
        // moves to the start of the next line.
        if (x + extent.cx > rect.right) {
            x = rect.left;
            y += extent.cy + lineGap;
            // Tested only after a wrap, so the first line is drawn even in a rectangle lower than
            // one line.
            if (y + extent.cy > rect.bottom)
                return;
        }
        // DT_NOPREFIX keeps an ampersand in the text as a visible character and not as an
        // underline mark.
        CRect box(x, y, x + extent.cx, y + extent.cy);
        ::DrawText(dc, at, length, &box, DT_SINGLELINE | DT_NOPREFIX);
        x += extent.cx;
        at += length;
    }
}

// Estimates the lines from the width of the text set on one line: 300 pixels in a line of 289 give
// 300 / 289 + 1 = 2. Empty text and a width of zero or less count as one line, so a question has a
// height in any case.
int lineCount(HDC dc, const CString& text, int lineWidth) {
    SIZE extent{};
    ::GetTextExtentPoint32(dc, text, text.GetLength(), &extent);
    return lineWidth > 0 ? extent.cx / lineWidth + 1 : 1;
}

// A configured address wins and is returned as it stands; servicePath is used only with the
// fallback domain. OnLeftClick appends an analyst id to the result, so an address configured for
// that key must end where the id can follow.
CString addressOr(LPCSTR section, LPCSTR key, LPCSTR servicePath) {
    const CString address = GetPublicData()->GetUrl(section, key);
    if (!address.IsEmpty())
        return address;
    return "https://" + GetPublicData()->GetUrl("zhibo", "domain") + servicePath;
}

// Compares the calendar day and the hour alone. On the same day a start at 20:00:00 or 20:59:59
// counts, one at 21:00:00 does not.
bool startsInBroadcastHour(const CTime& start, const CTime& now) {
    return start.GetYear() == now.GetYear() && start.GetMonth() == now.GetMonth() &&
           start.GetDay() == now.GetDay() && start.GetHour() == kBroadcastHour;
}

// Tonight's broadcast hour, both ends included.
bool inBroadcastHour(const CTime& now) {
    // In seconds of the day the hour runs from 72000 to 75600. At 21:00:00 the result is still
    // true, at 21:00:01 it is false.
    const int second = now.GetHour() * 3600 + now.GetMinute() * 60 + now.GetSecond();
    return second >= kBroadcastHour * 3600 && second <= (kBroadcastHour + 1) * 3600;
}

// Null entries are passed over. OnVideoListChanged compares this count with that of the page's own
// list to tell a start from an end.
int liveCount(const VideoUrlList& list) {
    int count = 0;
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        count += list[i] != nullptr && list[i]->isLive == 1 ? 1 : 0;
    return count;
}

int liveCount(const std::vector<VideoUrlData>& list) {
    return static_cast<int>(
        std::count_if(list.begin(), list.end(), [](const VideoUrlData& r) { return r.isLive == 1; }));
}

// With several entries of the same radio id the first one wins. Null means the list has no such
// entry, and the caller then keeps the address it has.
const VideoUrlData* firstOfRadio(const VideoUrlList& list, const CString& radioId) {
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        if (list[i] != nullptr && list[i]->radioId == radioId)
            return list[i];
    return nullptr;
}

} // namespace

CViewVideoInfo::CViewVideoInfo() = default;

// The child views free themselves with their windows; the tip window is a dialog that does not.
CViewVideoInfo::~CViewVideoInfo() {
    delete m_tips;
}

// Returns null when the window cannot be created, and callers then go on without a view for that
// record. The view starts with an empty rectangle and gets its place from Layout.
CViewVideoDraw* CViewVideoInfo::MakeVideoView(const VideoUrlData& record) {
    auto* view = new CViewVideoDraw(record);
    if (!view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(), this, 0, nullptr)) {
        delete view;
        return nullptr;
    }
    return view;
}

// Loads in three stages: videos, courses, questions. A stage that fails or brings nothing ends the
// loading, so the questions are fetched only after both other lists came with entries. It runs
// from OnCreate, when the page has a window that can be the parent of the views.
void CViewVideoInfo::LoadContent() {
    VideoUrlList fetched;
    const BOOL videos = FetchVideoList(&fetched);
    // The fetched entries are owned here: each is copied into m_videoList and then deleted, so no
    // pointer to them may be kept.
    for (INT_PTR i = 0; i < fetched.GetSize(); ++i) {
        m_videoList.push_back(*fetched[i]);
        delete fetched[i];
    }
    if (!videos || m_videoList.empty())
        return;
    for (const VideoUrlData& record : m_videoList) {
        if (CViewVideoDraw* view = MakeVideoView(record)) {
            m_videoViews.push_back(view);
            // A broadcast's view is kept for the next broadcast once this one ends.
            if (record.isLive == 1)
                m_spareView = view;
        }
    }
    VideoCourseList courses;
    if (!FetchCourseList(&courses) || courses.GetSize() == 0)
        return;
    // Rows follow the order of the featured teachers, not that of the courses. Courses are matched
    // by the teacher's name; a teacher without any gets no row, and courses of other teachers are
    // left out.
    for (const FeaturedTeacher& teacher : FeaturedTeachers()) {
        std::vector<VideoUrlDataWeb> own;
        for (INT_PTR i = 0; i < courses.GetSize(); ++i)
            if (courses[i].analystName == teacher.name)
                own.push_back(courses[i]);
        if (own.empty())
            continue;
        auto* view = new CViewVideoWebDraw(own);
        if (view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(), this, 0, nullptr))
            m_courseViews.push_back(view);
        else
            delete view;
    }
    // The shared list is emptied before it is filled, so entries of an earlier load do not stay in
    // front of the new ones.
    WithSharedQuestionList([](VideoQuestionList& list) {
        ClearQuestionList(list);
        FetchQuestionList(&list);
    });
}

bool CViewVideoInfo::IsOffAir(const std::vector<VideoUrlData>& list) {
    // The broadcast hour is the operator's: the server's clock, the local one until the server gave it.
    const time_t server = GetServerClock();
    const CTime now = server != 0 ? CTime(server) : CTime::GetCurrentTime();
    // Only recordings are looked at. With a recording that starts at 20:05 today the result is
    // false at 20:30 and true again from 21:00:01.
    bool offAir = true;
    if (inBroadcastHour(now))
        for (const VideoUrlData& record : list)
            if (record.isLive == 0 && startsInBroadcastHour(record.start, now))
                offAir = false;
    // The tip is only ever hidden here. Showing it is left to Layout and ShowContent, so a result
    // of true alone does not bring it back.
    if (!offAir && m_tips != nullptr)
        m_tips->ShowWindow(SW_HIDE);
    return offAir;
}

// Drops null entries and hands copies to the other overload. A null or empty list reads as off the
// air.
bool CViewVideoInfo::IsOffAir(const VideoUrlList* list) {
    std::vector<VideoUrlData> copies;
    if (list != nullptr)
        for (INT_PTR i = 0; i < list->GetSize(); ++i)
            if ((*list)[i] != nullptr)
                copies.push_back(*(*list)[i]);
    return IsOffAir(copies);
}

// Both ways to false also hide the tip, so a caller has to act only on true. A live first view
// decides the matter before the clock is asked.
bool CViewVideoInfo::ShouldShowTips() {
    if (!m_videoViews.empty() && m_videoViews.front()->Record().isLive == 1) {
        if (m_tips != nullptr)
            m_tips->ShowWindow(SW_HIDE);
        return false;
    }
    return IsOffAir(m_videoList);
}

// Does nothing on a page without videos, not even to the course rows or the tip.
void CViewVideoInfo::ShowContent(bool show) {
    if (m_videoViews.empty())
        return;
    for (CViewVideoDraw* view : m_videoViews) {
        view->ShowPlayer(show);
        view->ShowWindow(show ? SW_SHOW : SW_HIDE);
    }
    for (CViewVideoWebDraw* view : m_courseViews) {
        // Runs in both directions, so showing a course row always means hiding its window first
        // and then showing it again.
        view->ShowCourseWindow(false);
        if (show)
            view->ShowCourseWindow(true);
        view->ShowWindow(show ? SW_SHOW : SW_HIDE);
    }
    // ShouldShowTips is asked only when the page is being shown; hiding the page hides the tip
    // whatever the hour.
    if (m_tips != nullptr)
        m_tips->ShowWindow(show && ShouldShowTips() ? SW_SHOW : SW_HIDE);
}

// The bars are attached in OnInitialUpdate, and a call before that finds no windows, hence the
// check.
void CViewVideoInfo::ShowScrollBars(int showCommand) {
    for (CScrollBarEx* bar : {&m_horizontalBar, &m_verticalBar})
        if (::IsWindow(bar->m_hWnd))
            bar->ShowWindow(showCommand);
}

// Every state but 0 shows the content; 0 hides it, which also pauses the players.
void CViewVideoInfo::SetPlayState(int state) {
    ShowContent(state != 0);
}

// Switches the scroll bars alone. The videos themselves follow SetPlayState.
void CViewVideoInfo::ShowVideoWindow(bool shown) {
    ShowScrollBars(shown ? SW_SHOW : SW_HIDE);
}

void CViewVideoInfo::OnInitialUpdate() {
    m_horizontalBar.AttachToHost(this, 0);
    m_verticalBar.AttachToHost(this, 1);
}

// Places all child windows from the top down for the current scroll position, then recomputes the
// scroll range. Only OnSize passes newPage as true; the other callers keep the stored page height,
// and their pageSize is ignored.
void CViewVideoInfo::Layout(bool newPage, int pageSize) {
    CRect client;
    GetClientRect(&client);
    // A page without height yet is left alone, and m_pageSize keeps its value too.
    if (client.bottom == 0)
        return;
    if (newPage)
        m_pageSize = pageSize;
    // Child windows are moved by the scroll offset and may lie above the client area. PaintContent
    // starts its first title from the same offset.
    int y = client.top - m_scroll;
    const bool tipsShown = m_tips != nullptr && ShouldShowTips();
    if (tipsShown) {
        m_tips->MoveWindow(client.left, y, client.Width(), kTipsHeight);
        m_tips->ShowWindow(SW_SHOW);
        y += kTipsHeight;
    }
    y += kTitleHeight;
    const int height = Unit(client.Width()) + kVideoExtra;
    int bottom = y;
    // The first view decides for the whole column: only when it is live do the special gaps below
    // apply.
    const bool firstLive = !m_videoViews.empty() && m_videoViews.front()->Record().isLive == 1;
    for (size_t i = 0; i < m_videoViews.size(); ++i) {
        int top = y;
        if (i > 0) {
            const bool live = m_videoViews[i]->Record().isLive == 1;
            const bool previousLive = m_videoViews[i - 1]->Record().isLive == 1;
            // Behind a live first view, another live one follows 1 pixel lower and the first
            // recording 27 pixels lower. In all other cases the gap is 5.
            top = bottom + (!firstLive || !previousLive ? kVideoGap
                            : live                      ? kLiveToLiveGap
                                                        : kLiveToRecordingGap);
        }
        bottom = top + height - kVideoGap;
        m_videoViews[i]->MoveWindow(client.left, top, client.Width(), bottom - top);
        m_videoViews[i]->Invalidate();
    }
    // The space left here is the title band of the courses, which PaintContent draws directly
    // below the last video.
    y = bottom + kTitleHeight;
    for (CViewVideoWebDraw* view : m_courseViews) {
        view->MoveWindow(client.left, y, client.Width(), kCourseHeight);
        y += kCourseHeight;
    }
    int range = tipsShown ? kTipsHeight : 0;
    if (!m_videoViews.empty())
        range += (firstLive ? 2 * kTitleHeight : kTitleHeight) +
                 kTipsHeight * static_cast<int>(m_videoViews.size());
    if (!m_courseViews.empty())
        range += kTitleHeight + kCourseHeight * static_cast<int>(m_courseViews.size());
    bool questions = false;
    WithSharedQuestionList([&](VideoQuestionList& list) { questions = list.GetSize() > 0; });
    if (questions) {
        // The height of the questions is known only after they have been measured with a DC, so
        // the first layout that finds questions paints once to get it. Later layouts use the
        // height of the latest paint.
        if (m_questionHeight == 0) {
            CClientDC dc(this);
            PaintContent(&dc);
        }
        range += kTitleHeight + m_questionHeight;
    }
    m_scrollRange = range;
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = range;
    // The page is held between 0 and the range, so a page higher than its content gives a thumb
    // over the full range.
    info.nPage = static_cast<UINT>(std::max(0, std::min(m_pageSize, range)));
    info.nPos = m_scroll;
    ::SetScrollInfo(m_hWnd, SB_VERT, &info, TRUE);
}

// Handles four cases in order: a single recording replaced by tonight's, a broadcast that started,
// one that ended, and otherwise a plain refresh of addresses. What is kept from the list is
// copied, so the sender may free it after the call.
LRESULT CViewVideoInfo::OnVideoListChanged(WPARAM, const VideoUrlList* list) {
    // IsOffAir is false only during the broadcast hour with a recording from it in the list. A
    // different start time tells the new recording from the one already held, so repeated messages
    // do not come through here again.
    if (list != nullptr && !IsOffAir(list) && list->GetSize() == 1 && m_videoList.size() == 1 &&
        (*list)[0] != nullptr && (*list)[0]->start != m_videoList.front().start) {
        // Tonight's recording took the place of the previous one.
        if (m_videoViews.size() == 1)
            m_videoViews.front()->SetVideo((*list)[0]);
        m_videoList.front() = *(*list)[0];
        Layout(false, 0);
        return 1;
    }
    if (list == nullptr || list->GetSize() == 0)
        return 1;
    const int now = liveCount(*list);
    const int before = liveCount(m_videoList);
    // The first entry is taken as the broadcast, so the sender's list has to begin with it.
    if (before == 0 && now == 1 && (*list)[0] != nullptr) {
        const VideoUrlData& started = *(*list)[0];
        // Both the record and its view go to the front, because ShouldShowTips, Layout and
        // PaintContent look at the first view to learn whether the page is live.
        m_videoList.insert(m_videoList.begin(), started);
        // Reuses the view of an earlier broadcast. SetVideo comes first, since the player is then
        // given the view's own record, which lives as long as the view, and not the entry in the
        // vector, which can move.
        if (m_spareView != nullptr) {
            m_spareView->SetVideo(&started);
            if (CVoidePlayDlg* player = m_spareView->GetPlayer())
                player->SetVideoInfo(&m_spareView->Record());
            m_spareView->ShowPlayer(true);
            m_spareView->ShowWindow(SW_SHOW);
            m_videoViews.insert(m_videoViews.begin(), m_spareView);
        } else if (CViewVideoDraw* view = MakeVideoView(started)) {
            m_videoViews.insert(m_videoViews.begin(), view);
            view->ShowWindow(SW_SHOW);
            view->ShowPlayer(true);
            m_spareView = view;
        }
        if (m_spareView != nullptr && m_spareView->GetPlayer() != nullptr) {
            Layout(false, 0);
            Invalidate();
        }
    } else if (now < before) {
        // The view is hidden and taken out of the column but not destroyed. It remains a child
        // window of the page, so it can come back as the spare view.
        if (before == 1 && now == 0 && !m_videoViews.empty() && m_videoViews.front()->Record().isLive == 1) {
            m_videoViews.front()->ShowPlayer(false);
            m_videoViews.front()->ShowWindow(SW_HIDE);
            m_videoViews.erase(m_videoViews.begin());
            m_videoList.erase(m_videoList.begin());
        }
        Layout(false, 0);
        Invalidate();
    }
    // View and list hold separate copies, so each is matched by its own radio id and gets the new
    // address. Nothing else of a record changes here, and a radio missing from the message keeps
    // its address.
    for (size_t i = 0; i < m_videoViews.size(); ++i) {
        VideoUrlData& shown = m_videoViews[i]->Record();
        if (const VideoUrlData* fresh = firstOfRadio(*list, shown.radioId))
            shown.address = fresh->address;
        // A view that could not be created leaves the two vectors with different lengths, so the
        // index is checked before the list is used.
        if (i < m_videoList.size())
            if (const VideoUrlData* fresh = firstOfRadio(*list, m_videoList[i].radioId))
                m_videoList[i].address = fresh->address;
    }
    return 1;
}

void CViewVideoInfo::OnDraw(CDC* dc) {
    PaintContent(dc);
}

// Draws everything that is not a child window. The DC's font, background mode and text colour are
// saved first and put back at the end, and the font is deleted only once it is no longer selected.
void CViewVideoInfo::PaintContent(CDC* cdc) {
    HDC dc = cdc->GetSafeHdc();
    m_paintedTitles.clear();
    CRect client;
    GetClientRect(&client);
    const int unit = Unit(client.Width());
    HFONT font = ::CreateFont(14, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, kFace);
    HGDIOBJ oldFont = ::SelectObject(dc, font);
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColour = ::GetTextColor(dc);
    CRect row(client.left, -m_scroll, client.right, -m_scroll + kTitleHeight + 1);
    // Visibility is read from the window and not worked out again, so the title sits below the tip
    // as it is on the screen now.
    if (m_tips != nullptr && m_tips->IsWindowVisible())
        row.OffsetRect(0, kTipsHeight);
    fill(dc, CRect(row.left, row.top, row.right, row.bottom + 5), RGB(255, 255, 255));
    if (m_videoViews.empty()) {
        const COLORREF colour = ChartColor("加亮背景颜色");
        GradientFillRect(dc, row, colour, colour, 1);
        ::SetTextColor(dc, ChartColor("名称文本"));
        CRect text(row.left + 5, row.top, row.right, row.bottom);
        ::DrawText(dc, "加载中...", -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        m_paintedTitles.push_back("加载中...");
        fill(dc, CRect(client.left, row.bottom, client.right, client.bottom), VideoPageBackground());
    } else {
        fill(dc, CRect(client.left, row.bottom, client.right, client.bottom), VideoPageBackground());
        if (m_videoViews.front()->Record().isLive == 1) {
            titleRow(dc, row, "正在直播", &m_paintedTitles);
            // The band ends at unit + 59 + 29 = unit + 88. Layout starts the first recording at 26
            // + unit + 40 - 5 + 27, which is the same, so the band touches it at every width.
            if (m_videoViews.size() > 1)
                titleRow(dc,
                         CRect(client.left, unit + 59 - m_scroll, client.right, unit + 59 - m_scroll + 29),
                         "历史回看", &m_paintedTitles);
        } else {
            // A recording from the current broadcast hour is titled as if it were live. IsOffAir
            // may hide the tip during this call.
            titleRow(dc, row, IsOffAir(m_videoList) ? "历史回看" : "正在直播", &m_paintedTitles);
        }
    }
    int bottom = row.bottom;
    if (!m_videoViews.empty()) {
        CRect last;
        // Taken from the window itself and turned into client coordinates, so the titles below
        // follow what Layout really did, scroll offset included.
        m_videoViews.back()->GetWindowRect(&last);
        ScreenToClient(&last);
        bottom = last.bottom;
    }
    if (!m_courseViews.empty()) {
        titleRow(dc, CRect(client.left, bottom, client.right, bottom + kTitleHeight), "每日指导",
                 &m_paintedTitles);
        bottom += kTitleHeight + kCourseHeight * static_cast<int>(m_courseViews.size());
    }
    // Kept for Layout, which adds it to the scroll range.
    m_questionHeight = PaintQuestions(dc, bottom, client.right);
    ::SetTextColor(dc, oldColour);
    ::SetBkMode(dc, oldMode);
    ::SelectObject(dc, oldFont);
    ::DeleteObject(font);
}

// Returns the height of the section, 0 without questions. It also writes each drawn question's
// link rectangle into the shared list, where OnMouseMove and OnLeftClick look it up; a question
// beyond the first five gets none.
int CViewVideoInfo::PaintQuestions(HDC dc, int top, int right) {
    int height = 0;
    WithSharedQuestionList([&](VideoQuestionList& list) {
        if (list.GetSize() == 0)
            return;
        titleRow(dc, CRect(0, top, right, top + kTitleHeight), "最新答疑", &m_paintedTitles);
        // Drawn in the colour titleRow left selected, so it matches the title.
        CRect more(right - 35, top + 1, right - 10, top + 19);
        ::DrawText(dc, "...", -1, &more, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        m_moreQuestions = CRect(right - 35, top, right - 10, top + kTitleHeight);
        height = kTitleHeight + 15;
        int y = top + kTitleHeight + 15;
        const int left = 15;
        const int width = right - left;
        for (INT_PTR i = 0; i < std::min<INT_PTR>(list.GetSize(), kMostQuestions); ++i) {
            VideoDataPL& question = *list[i];
            ::SetTextColor(dc, VideoPageText());
            y += kLineHeight / 2;
            CString name;
            name.Format("%s\t %s", question.analystName.GetString(), question.answered.GetString());
            CRect nameLine(left, y, right, y + kLineHeight);
            ::DrawText(dc, name, name.GetLength(), &nameLine, DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS);
            SIZE link{};
            ::GetTextExtentPoint32(dc, "提问", 4, &link);
            // In client coordinates with the scroll offset already in them, so the rectangle can
            // be compared directly with mouse points.
            question.layoutRect =
                CRect(right - kLinkMargin - link.cx, y, right - kLinkMargin, y + kLineHeight);
            // OnMouseMove sets layoutValue to 1 while the mouse is over the link, which turns it
            // red.
            if (question.layoutValue != 0)
                ::SetTextColor(dc, RGB(255, 0, 0));
            CRect linkBox = question.layoutRect;
            ::DrawText(dc, "提问", 4, &linkBox, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
            ::SetTextColor(dc, VideoPageText());
            y += kLineHeight + 4;
            const CString asked = "Q：" + question.question;
            const CString answer = "A：" + question.answer;
            const int askedLines = lineCount(dc, asked, width);
            const int answerLines = lineCount(dc, answer, width);
            DrawWrappedText(dc, CRect(left, y, right, y + askedLines * kLineHeight), 2, asked);
            y += askedLines * kLineHeight;
            DrawWrappedText(dc, CRect(left, y, right, y + answerLines * kLineHeight), 2, answer);
            y += answerLines * kLineHeight + kLineHeight;
            HPEN pen = ::CreatePen(PS_SOLID, 1, ChartColor("横线"));
            HGDIOBJ oldPen = ::SelectObject(dc, pen);
            ::MoveToEx(dc, 0, y, nullptr);
            ::LineTo(dc, right, y);
            ::SelectObject(dc, oldPen);
            ::DeleteObject(pen);
            y += 20;
            // Equals what y moved for this question: 8 above the name, 16 + 4 for the name line,
            // the text lines, 16 below them and 20 after the rule. With one line each for question
            // and answer that is 64 + 32 = 96.
            height += 64 + kLineHeight * (askedLines + answerLines);
        }
    });
    return height;
}

void CViewVideoInfo::OnMouseMove(CPoint at) {
    CRect client;
    GetClientRect(&client);
    // The point can lie outside the client area, for instance while the mouse is captured.
    if (at.x > client.Width()) {
        // A panel pushed aside by its parent comes back to the parent's corner.
        CRect own;
        GetWindowRect(&own);
        MoveWindow(0, 0, own.Width(), own.Height());
        ShowWindow(SW_SHOW);
        return;
    }
    if (m_moreQuestions.PtInRect(at))
        ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
    WithSharedQuestionList([&](VideoQuestionList& list) {
        for (INT_PTR i = 0; i < std::min<INT_PTR>(list.GetSize(), kMostQuestions); ++i) {
            VideoDataPL& question = *list[i];
            const int over = question.layoutRect.PtInRect(at) ? 1 : 0;
            // Only a change is stored and repainted, so moving the mouse within a link or away
            // from all links causes no painting.
            if (over != question.layoutValue) {
                question.layoutValue = over;
                InvalidateRect(&question.layoutRect, FALSE);
            }
        }
    });
}

// True means the click hit a link and was used up, even when there is no pop-up to show the page
// in.
bool CViewVideoInfo::OnLeftClick(CPoint at) {
    CString address;
    if (m_moreQuestions.PtInRect(at)) {
        address = addressOr("dayi", "dayi", "/question");
    } else {
        WithSharedQuestionList([&](VideoQuestionList& list) {
            for (INT_PTR i = 0; i < std::min<INT_PTR>(list.GetSize(), kMostQuestions); ++i)
                if (list[i]->layoutRect.PtInRect(at))
                    // The analyst id is the server's text: encoded, so it stays one piece of the path.
                    address = addressOr("dayi", "tiwendayi", "/analysis/") +
                              UrlEncodePathSegment(list[i]->analystId) + ".html?platform=2";
        });
    }
    if (address.IsEmpty())
        return false;
    if (CDlgNewTable* popup = CDlgNewTable::GetWebPopup())
        popup->ShowPage(address, kQuestionPageKind);
    return true;
}

// All scrolling ends here. With a range of 1000 and a page of 400 the position stays within 0 to
// 600; content shorter than the page stays at 0. An unchanged position skips the layout and the
// repaint.
void CViewVideoInfo::ScrollTo(int position) {
    const int last = std::max(0, m_scrollRange - m_pageSize);
    const int clamped = std::clamp(position, 0, last);
    if (clamped == m_scroll)
        return;
    m_scroll = clamped;
    Layout(false, 0);
    Invalidate();
}

// One notch forward is a delta of 120 and moves 120 / 120 * 3 * 16 = 48 pixels towards the top.
void CViewVideoInfo::OnWheel(short delta) {
    ScrollTo(m_scroll - delta / WHEEL_DELTA * 3 * kLineHeight);
}

BEGIN_MESSAGE_MAP(CViewVideoInfo, CViewCutPage)
ON_REGISTERED_MESSAGE(messages::CompileDragDataMessage(), &CViewVideoInfo::OnVideoListMessage)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_MESSAGE(WM_MOUSEWHEEL, &CViewVideoInfo::OnWheelMessage)
ON_MESSAGE(WM_VSCROLL, &CViewVideoInfo::OnVScrollMessage)
ON_MESSAGE(WM_MOUSEMOVE, &CViewVideoInfo::OnMouseMoveMessage)
ON_MESSAGE(WM_LBUTTONDOWN, &CViewVideoInfo::OnLButtonDownMessage)
ON_MESSAGE(WM_TIMER, &CViewVideoInfo::OnTimerIgnored)
END_MESSAGE_MAP()

LRESULT CViewVideoInfo::OnVideoListMessage(WPARAM wParam, LPARAM lParam) {
    return OnVideoListChanged(wParam, reinterpret_cast<const VideoUrlList*>(lParam));
}

// The base class creates its part first, and -1 makes the creation of the window fail. A tip
// window that cannot be created leaves m_tips null, which its users check for, and the page works
// without it.
int CViewVideoInfo::OnCreate(LPCREATESTRUCT cs) {
    if (CViewCutPage::OnCreate(cs) == -1)
        return -1;
    if (m_tips == nullptr) {
        m_tips = new CVideoPlayTipsDlg();
        if (!m_tips->Create(CVideoPlayTipsDlg::kTemplateId, this)) {
            delete m_tips;
            m_tips = nullptr;
        }
    }
    LoadContent();
    return 0;
}

// A page is the window's height.
void CViewVideoInfo::OnSize(UINT type, int cx, int cy) {
    CViewCutPage::OnSize(type, cx, cy);
    Layout(true, cy);
}

void CViewVideoInfo::OnPaint() {
    CViewCutPage::OnPaint();
    for (CScrollBarEx* bar : {&m_horizontalBar, &m_verticalBar})
        if (::IsWindow(bar->m_hWnd))
            bar->UpdatePosition();
}

LRESULT CViewVideoInfo::OnWheelMessage(WPARAM wParam, LPARAM) {
    // The cast to short keeps the sign: a notch backwards arrives as 0xFF88 and has to read as
    // -120, not 65416.
    OnWheel(static_cast<short>(HIWORD(wParam)));
    return 0;
}

LRESULT CViewVideoInfo::OnVScrollMessage(WPARAM wParam, LPARAM) {
    switch (LOWORD(wParam)) {
    case SB_LINEUP:
        ScrollTo(m_scroll - kLineHeight);
        break;
    case SB_LINEDOWN:
        ScrollTo(m_scroll + kLineHeight);
        break;
    case SB_PAGEUP:
        ScrollTo(m_scroll - m_pageSize);
        break;
    case SB_PAGEDOWN:
        ScrollTo(m_scroll + m_pageSize);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        // The position in the message has 16 bits, so the thumb reaches at most 65535.
        ScrollTo(HIWORD(wParam));
        break;
    default:
        break;
    }
    return 0;
}

LRESULT CViewVideoInfo::OnMouseMoveMessage(WPARAM wParam, LPARAM lParam) {
    const CPoint point(lParam);
    OnMouseMove(point);
    CViewCutPage::OnMouseMove(static_cast<UINT>(wParam), point);
    return 0;
}

// A click the panel takes goes no further.
LRESULT CViewVideoInfo::OnLButtonDownMessage(WPARAM wParam, LPARAM lParam) {
    const CPoint point(lParam);
    if (!OnLeftClick(point))
        CViewCutPage::OnLButtonDown(static_cast<UINT>(wParam), point);
    return 0;
}

// Ends timer messages here, so they do not reach the base class's handler.
LRESULT CViewVideoInfo::OnTimerIgnored(WPARAM, LPARAM) {
    return 0;
}
