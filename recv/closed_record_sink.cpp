#include "recv/closed_record_sink.h"

#include "platform/window/message_api.h"
#include "platform/window/window_api.h"

#include <mutex>
#include <set>
#include <vector>

namespace {

constexpr char kSinkClass[] = "RecvClosedRecordSink";
constexpr UINT kFreeRecord = WM_USER + 1;

// Records on their way and the sinks that will free them, so unloading can release both.
struct Pending {
    std::mutex mutex;
    std::set<CommNotifyRecord*> records;
    std::vector<HWND> sinks;
};

Pending& pending() {
    static Pending state;
    return state;
}

LRESULT CALLBACK sinkProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != kFreeRecord)
        return DefWindowProc(hwnd, message, wParam, lParam);
    auto* record = reinterpret_cast<CommNotifyRecord*>(lParam);
    std::lock_guard lock(pending().mutex);
    if (pending().records.erase(record))
        delete record;
    return 0;
}

// One sink per thread, as each thread has its own queue.
HWND threadSink() {
    thread_local HWND sink = nullptr;
    if (sink && IsWindow(sink))
        return sink;
    static const ATOM registered = [] {
        WNDCLASS wc{};
        wc.lpfnWndProc = sinkProc;
        wc.lpszClassName = kSinkClass;
        return RegisterClass(&wc);
    }();
    (void)registered;
    sink = CreateWindowEx(0, kSinkClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    if (sink) {
        std::lock_guard lock(pending().mutex);
        pending().sinks.push_back(sink);
    }
    return sink;
}

} // namespace

BOOL PostClosedRecord(HWND hHost, UINT nMessage, std::unique_ptr<CommNotifyRecord> record) {
    HWND sink = threadSink();
    if (!sink || !PostMessage(hHost, nMessage, 0, reinterpret_cast<LPARAM>(record.get())))
        return FALSE;
    CommNotifyRecord* posted = record.release();
    std::lock_guard lock(pending().mutex);
    pending().records.insert(posted);
    PostMessage(sink, kFreeRecord, 0, reinterpret_cast<LPARAM>(posted));
    return TRUE;
}

void ReleaseClosedRecords() {
    std::lock_guard lock(pending().mutex);
    for (HWND sink : pending().sinks)
        DestroyWindow(sink);
    pending().sinks.clear();
    // The class names our procedure; a later load of the library registers it again with its own.
    UnregisterClass(kSinkClass, nullptr);
    for (CommNotifyRecord* record : pending().records)
        delete record;
    pending().records.clear();
}
