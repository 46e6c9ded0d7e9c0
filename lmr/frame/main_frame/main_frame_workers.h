#pragma once
// The main window's helpers off the user-interface thread: the clock worker that takes the time
// server's seconds and advances them, the hot-spot worker that opens the timed pages of "Adinfo.ini"
// [热点], the worker that refreshes the advert configuration every ten minutes, the one that fetches
// the live room's lists every minute (live_video_notice.h), and the device check.
// They end with the main window: its destruction stops them and waits for them. What they find
// reaches the window as posted messages, so it is applied on the user-interface thread in order.
#include "lmr/frame/session_device_check.h"

#include "lmr/services/service_slot.h"
#include "platform/base/win_types.h"
#include "platform/window/win_messages.h"

#include <cstdint>
#include <mutex>
#include <thread>

class MainFrameWorkers {
public:
    // Posted to the frame when a device check has its outcome (TakeDeviceCheckOutcome).
    static constexpr UINT kDeviceCheckDoneMessage = WM_USER + 0x2C2;

    // The frame's window gets the hot-spot and device-check messages.
    explicit MainFrameWorkers(HWND frame);
    ~MainFrameWorkers();
    MainFrameWorkers(const MainFrameWorkers&) = delete;
    MainFrameWorkers& operator=(const MainFrameWorkers&) = delete;

    // The clock starts from the local time until the time server answers.
    void Start();
    // One device check for the identity; false while the previous one still runs.
    bool StartDeviceCheck(const SessionIdentity& identity);
    // The finished check's outcome; false when none waits.
    bool TakeDeviceCheckOutcome(DeviceCheckOutcome* outcome);
    // The hot-spot message was handled: the worker goes on with the next second.
    void HotSpotAnswered();

private:
    // Each runs on a schedule from the monotonic time its first step counts from.
    void RunClock(const CString& timeServer, uint64_t due);
    void RunHotSpots(int64_t counter, uint64_t due);
    void RunAdvertRefresh(uint64_t due);
    void RunVideoListRefresh(DWORD applicationThread, uint64_t due);
    // Waits until the monotonic deadline; true when the stop came first.
    bool StopBefore(uint64_t deadline);

    HWND m_frame;
    HANDLE m_stop;
    HANDLE m_hotSpotAnswered;
    std::thread m_clock;
    std::thread m_hotSpots;
    std::thread m_advertRefresh;
    std::thread m_videoListRefresh;
    std::thread m_deviceCheck;
    std::mutex m_mutex;
    bool m_deviceCheckRunning = false;
    bool m_outcomeWaiting = false;
    DeviceCheckOutcome m_outcome;
};

// The advert configuration's download, run every ten minutes on its worker; the program installs it.
inline ServiceSlot<void()> AdInfoDownloader{"AdInfoDownloader"};
// "Adinfo.ini" [热点] names a page at this clock value.
bool HasHotSpotAt(int64_t clock);
