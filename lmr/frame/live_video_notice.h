#pragma once
// The live room's programmes and the notice of the one on air. A main-window worker asks the video
// service for the programmes once a minute and hands what came, as a list of its own, to the
// application thread: the list waits for it, and thread message 3023 wakes it to take the list (a
// modal loop drops thread messages; the next minute's list takes the place of one nobody took). The
// notice shows the programme on air, or in the evening broadcast hour the one that starts in it, and
// the video page gets the list. The service, its lists and both windows live above the frame; the program
// installs them as one LiveVideoService.
#include "lmr/services/service_slot.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <ctime>
#include <memory>
#include <vector>

inline constexpr UINT kLiveVideoNoticeMessage = 3023;

// A programme as the notice reads it.
struct LiveProgramme {
    bool live = false;
    CString title;
    CString second;
    time_t start = 0;
    time_t end = 0;
};

// One minute's programmes, owned by whoever holds it; the service keeps in it what its video page
// needs besides.
class LiveProgrammeList {
public:
    virtual ~LiveProgrammeList() = default;
    virtual std::vector<LiveProgramme> Programmes() const = 0;
};

class LiveVideoService {
public:
    virtual ~LiveVideoService() = default;
    // On the worker: the room's question list made anew, then the programmes; null when none came.
    virtual std::unique_ptr<LiveProgrammeList> FetchProgrammes() = 0;
    // On the user-interface thread. The notice window is made on first need, owned by the main window
    // (nothing is shown while neither exists).
    virtual void ShowNotice(HWND mainWindow, const CString& timeText, const CString& text) = 0;
    // The time text the notice shows; empty while it has none.
    virtual CString ShownNoticeTime() const = 0;
    virtual void HideNotice() = 0;
    // The information page's video window gets the list, when that window exists.
    virtual void HandToVideoPage(const LiveProgrammeList& list) = 0;
};

// Null uninstalls. Installed before the main window is made, taken out after it went.
inline ServiceSlot<LiveVideoService> LiveVideo{"LiveVideo"};

// The programme to tell of: the first on air; else, while the clock is within 20:00:00 to 21:00:00
// of its day, the first that starts within that hour (both ends included); null for none.
const LiveProgramme* ChooseNoticeProgramme(const std::vector<LiveProgramme>& programmes, time_t clock);
// "20:05 - 21:00" as "%d:%s - %d:%s" with two-digit minutes.
CString NoticeTimeText(const LiveProgramme& programme);
// "<title> - <second>    正在直播".
CString NoticeText(const LiveProgramme& programme);

// Thread message 3023: the waiting list taken, told of and freed; nothing when none waits.
void OnLiveVideoNotice(HWND mainWindow);
// One worker cycle: the service's lists fetched, and its programmes left waiting for the thread
// (0: none to tell) and the thread told; false when nothing was left. A list nobody took yet is
// replaced.
bool PostLiveProgrammes(DWORD applicationThread);
