/*
 * Carries programme lists from a worker to the application thread and turns them into a notice.
 * PostLiveProgrammes stores a list under a mutex and posts a wake-up message; OnLiveVideoNotice
 * takes the list out and picks a programme. Unless the notice already shows that programme's time
 * text, it then updates or hides the notice and hands the list to the video page.
 */
#include "lmr/frame/live_video_notice.h"

#include "lmr/chart/framework/server_clock.h"

#include "platform/window/message_api.h"

#include <mutex>

namespace {

// The worker's latest lists wait here for the application thread, which the message only wakes: a
// modal loop drops thread messages, and the program may end before it reads one, so the lists never
// travel in the message itself. A newer minute's lists replace those nobody read.
struct WaitingLists {
    std::mutex mutex;
    std::unique_ptr<LiveProgrammeList> list;
};

WaitingLists& Waiting() {
    static WaitingLists waiting;
    return waiting;
}

std::unique_ptr<LiveProgrammeList> TakeWaitingList() {
    std::lock_guard lock(Waiting().mutex);
    // Moving leaves null behind, so a second wake-up for the same list finds nothing to do.
    return std::move(Waiting().list);
}

constexpr int kBroadcastHourStart = 20;
constexpr int kBroadcastHourEnd = 21;
constexpr char kOnAir[] = "正在直播";

time_t AtHourOfDay(time_t clock, int hour) {
    tm day{};
    localtime_r(&clock, &day);
    day.tm_hour = hour;
    day.tm_min = 0;
    day.tm_sec = 0;
    // With -1 mktime works out daylight saving for the new hour itself, instead of keeping the
    // flag that held at the given clock time.
    day.tm_isdst = -1;
    return mktime(&day);
}

tm LocalTimeOf(time_t time) {
    tm local{};
    localtime_r(&time, &local);
    return local;
}

} // namespace

const LiveProgramme* ChooseNoticeProgramme(const std::vector<LiveProgramme>& programmes, time_t clock) {
    for (const LiveProgramme& programme : programmes)
        if (programme.live)
            return &programme;
    // Both bounds lie on the clock's own day: at 20:15 a start at 21:00:00 today still counts, one
    // at 20:05 yesterday does not.
    const time_t from = AtHourOfDay(clock, kBroadcastHourStart);
    const time_t to = AtHourOfDay(clock, kBroadcastHourEnd);
    if (clock < from || clock > to)
        return nullptr;
    for (const LiveProgramme& programme : programmes)
        if (programme.start >= from && programme.start <= to)
            return &programme;
    return nullptr;
}

CString NoticeTimeText(const LiveProgramme& programme) {
    const tm start = LocalTimeOf(programme.start);
    const tm end = LocalTimeOf(programme.end);
    CString startMinutes;
    startMinutes.Format("%02d", start.tm_min);
    CString endMinutes;
    endMinutes.Format("%02d", end.tm_min);
    // OnLiveVideoNotice also compares this text to detect a change, so its format must stay
    // stable. Hours are not padded: 9:05 to 10:00 gives "9:05 - 10:00".
    CString text;
    text.Format("%d:%s - %d:%s", start.tm_hour, static_cast<const char*>(startMinutes), end.tm_hour,
                static_cast<const char*>(endMinutes));
    return text;
}

CString NoticeText(const LiveProgramme& programme) {
    CString text;
    text.Format("%s - %s    %s", static_cast<const char*>(programme.title),
                static_cast<const char*>(programme.second), kOnAir);
    return text;
}

void OnLiveVideoNotice(HWND mainWindow) {
    const std::unique_ptr<LiveProgrammeList> list = TakeWaitingList();
    LiveVideoService* service = LiveVideo.Get();
    if (list == nullptr || service == nullptr)
        return;
    // The chosen programme is a pointer into this vector, which must therefore outlive its use.
    const std::vector<LiveProgramme> programmes = list->Programmes();
    if (const LiveProgramme* chosen = ChooseNoticeProgramme(programmes, GetServerClock())) {
        const CString timeText = NoticeTimeText(*chosen);
        // The notice already tells of this programme: nothing changed this minute.
        if (service->ShownNoticeTime() == timeText)
            return;
        service->ShowNotice(mainWindow, timeText, NoticeText(*chosen));
    } else {
        service->HideNotice();
    }
    service->HandToVideoPage(*list);
}

bool PostLiveProgrammes(DWORD applicationThread) {
    LiveVideoService* service = LiveVideo.Get();
    if (service == nullptr)
        return false;
    std::unique_ptr<LiveProgrammeList> list = service->FetchProgrammes();
    if (list == nullptr || list->Programmes().empty() || applicationThread == 0)
        return false;
    // Held across both the post and the store: a thread woken at once waits in TakeWaitingList
    // until the list is there. If the post fails, an earlier waiting list stays in place.
    std::lock_guard lock(Waiting().mutex);
    if (!::PostThreadMessage(applicationThread, kLiveVideoNoticeMessage, 0, 0))
        return false;
    Waiting().list = std::move(list);
    return true;
}
