#include "lmr/frame/main_frame/main_frame_workers.h"

#include "lmr/chart/framework/server_clock.h"
#include "lmr/frame/live_video_notice.h"
#include "lmr/frame/main_frame/main_frame.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "platform/base/clock.h"
#include "platform/base/kernel_objects.h"
#include "platform/base/sync.h"
#include "platform/window/message_api.h"
#include "platform/window/win_app.h"

#include <string>
#include <utility>

namespace {

constexpr DWORD kClockStepMillis = 1000;
constexpr DWORD kAdvertRefreshMillis = 600000;
constexpr DWORD kVideoListRefreshMillis = 60000;

} // namespace

bool HasHotSpotAt(int64_t clock) {
    CString key;
    key.Format("%lld", static_cast<long long>(clock));
    // The file is opened for every read: the advert download may rewrite it meanwhile.
    return !ReadIniStringDefault("热点", key, "", GetUserPath(kUserPathUserSettings, 0) + "Adinfo.ini")
                .IsEmpty();
}

MainFrameWorkers::MainFrameWorkers(HWND frame)
    : m_frame(frame), m_stop(::CreateEvent(nullptr, TRUE, FALSE, nullptr)),
      m_hotSpotAnswered(::CreateEvent(nullptr, FALSE, FALSE, nullptr)) {}

MainFrameWorkers::~MainFrameWorkers() {
    ::SetEvent(m_stop);
    for (std::thread* worker : {&m_clock, &m_hotSpots, &m_advertRefresh, &m_videoListRefresh, &m_deviceCheck})
        if (worker->joinable())
            worker->join();
    ::CloseHandle(m_hotSpotAnswered);
    ::CloseHandle(m_stop);
    // Without its worker the clock would stand still: nobody reads a stopped one.
    SetServerClock(0);
}

void MainFrameWorkers::Start() {
    const int64_t localSeconds = platform::Clock().NowMicros() / 1000000;
    SetServerClock(localSeconds);
    // The schedules start now, not when each thread first runs.
    const uint64_t started = platform::Clock().MonotonicMillis();
    // The settings are read here, on the window's thread: the program's settings object is not
    // shared with the workers.
    m_clock =
        std::thread([this, timeServer = TimeServerAddress(), started] { RunClock(timeServer, started); });
    // The counter starts at the clock as it stands now and then moves on its own.
    m_hotSpots = std::thread([this, localSeconds, started] { RunHotSpots(localSeconds, started); });
    m_advertRefresh = std::thread([this, started] { RunAdvertRefresh(started); });
    const CWinApp* app = AfxGetApp();
    m_videoListRefresh = std::thread([this, thread = app != nullptr ? app->m_nThreadID : 0, started] {
        RunVideoListRefresh(thread, started);
    });
}

// Waited until the point itself, not for a time worked out from an earlier look at the clock, which
// would end late by however long the thread took between the look and the wait.
bool MainFrameWorkers::StopBefore(uint64_t deadline) {
    return platform::WaitForSingleObjectUntil(m_stop, deadline) == WAIT_OBJECT_0;
}

// Each step has its place on a fixed schedule from the start, so a worker that was held up (a slow
// page, a busy machine) catches up instead of falling behind the time it counts.
void MainFrameWorkers::RunClock(const CString& timeServer, uint64_t due) {
    int64_t served = 0;
    if (ParseServerTimeText(FetchWebText(timeServer), &served))
        SetServerClock(static_cast<time_t>(served));
    while (!StopBefore(due += kClockStepMillis))
        AdvanceServerClock();
}

void MainFrameWorkers::RunHotSpots(int64_t counter, uint64_t due) {
    for (;; ++counter) {
        if (HasHotSpotAt(counter)) {
            ::PostMessage(m_frame, CMainFrame::kShowHotSpotMessage, 0, static_cast<LPARAM>(counter));
            HANDLE waits[] = {m_stop, m_hotSpotAnswered};
            if (::WaitForMultipleObjects(2, waits, FALSE, INFINITE) == WAIT_OBJECT_0)
                return;
        }
        if (StopBefore(due += kClockStepMillis))
            return;
    }
}

void MainFrameWorkers::RunAdvertRefresh(uint64_t due) {
    while (!StopBefore(due += kAdvertRefreshMillis))
        if (AdInfoDownloader)
            AdInfoDownloader();
}

// The first lists come at the start, then one set each minute.
void MainFrameWorkers::RunVideoListRefresh(DWORD applicationThread, uint64_t due) {
    do
        PostLiveProgrammes(applicationThread);
    while (!StopBefore(due += kVideoListRefreshMillis));
}

void MainFrameWorkers::HotSpotAnswered() {
    ::SetEvent(m_hotSpotAnswered);
}

bool MainFrameWorkers::StartDeviceCheck(const SessionIdentity& identity) {
    {
        std::lock_guard lock(m_mutex);
        if (m_deviceCheckRunning)
            return false;
        m_deviceCheckRunning = true;
    }
    if (m_deviceCheck.joinable())
        m_deviceCheck.join();
    m_deviceCheck = std::thread([this, identity] {
        DeviceCheckOutcome outcome = RunDeviceCheck(identity);
        {
            std::lock_guard lock(m_mutex);
            m_outcome = std::move(outcome);
            m_deviceCheckRunning = false;
            m_outcomeWaiting = true;
        }
        ::PostMessage(m_frame, kDeviceCheckDoneMessage, 0, 0);
    });
    return true;
}

bool MainFrameWorkers::TakeDeviceCheckOutcome(DeviceCheckOutcome* outcome) {
    std::lock_guard lock(m_mutex);
    if (!m_outcomeWaiting)
        return false;
    m_outcomeWaiting = false;
    *outcome = std::move(m_outcome);
    m_outcome = DeviceCheckOutcome{};
    return true;
}
