#include "recv/closed_record_sink.h"

#include "platform/window/message_api.h"
#include "platform/window/window_api.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>

namespace {

constexpr UINT kFreeRecord = WM_USER + 1;

// Records on their way and the sinks that will free them, so unloading can release both. A sink
// lives while records it will free are on their way: a thread whose sessions have all closed keeps no
// window of the library.
struct Pending {
    std::mutex mutex;
    std::set<CommNotifyRecord*> records;
    std::map<HWND, int> sinks; // each sink and the records it has still to free
};

Pending& pending() {
    static Pending state;
    return state;
}

// Every copy of the library in the process (a host that links it and loads it too) registers its
// own class: the class table is the process's, and a copy that unloads takes only its own class away.
const char* sinkClass() {
    static const std::string name =
        "RecvClosedRecordSink-" + std::to_string(reinterpret_cast<uintptr_t>(&pending()));
    return name.c_str();
}

LRESULT CALLBACK sinkProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != kFreeRecord)
        return DefWindowProc(hwnd, message, wParam, lParam);
    auto* record = reinterpret_cast<CommNotifyRecord*>(lParam);
    bool lastRecord = false;
    {
        std::lock_guard lock(pending().mutex);
        if (pending().records.erase(record))
            delete record;
        auto sink = pending().sinks.find(hwnd);
        if (sink != pending().sinks.end() && --sink->second <= 0) {
            pending().sinks.erase(sink);
            lastRecord = true;
        }
    }
    if (lastRecord)
        DestroyWindow(hwnd);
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
        wc.lpszClassName = sinkClass();
        return RegisterClass(&wc);
    }();
    (void)registered;
    sink = CreateWindowEx(0, sinkClass(), "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    return sink;
}

// A sink made for a record that could not be posted has nothing to free.
void dropIdleSink(HWND sink) {
    {
        std::lock_guard lock(pending().mutex);
        if (pending().sinks.count(sink))
            return;
    }
    DestroyWindow(sink);
}

} // namespace

BOOL PostClosedRecord(HWND hHost, UINT nMessage, std::unique_ptr<CommNotifyRecord> record) {
    HWND sink = threadSink();
    if (!sink)
        return FALSE;
    if (!PostMessage(hHost, nMessage, 0, reinterpret_cast<LPARAM>(record.get()))) {
        dropIdleSink(sink);
        return FALSE;
    }
    CommNotifyRecord* posted = record.release();
    std::lock_guard lock(pending().mutex);
    pending().records.insert(posted);
    ++pending().sinks[sink];
    PostMessage(sink, kFreeRecord, 0, reinterpret_cast<LPARAM>(posted));
    return TRUE;
}

void ReleaseClosedRecords() {
    std::lock_guard lock(pending().mutex);
    for (const auto& [sink, records] : pending().sinks)
        DestroyWindow(sink);
    pending().sinks.clear();
    // The class names our procedure; a later load of the library registers it again with its own.
    UnregisterClass(sinkClass(), nullptr);
    for (CommNotifyRecord* record : pending().records)
        delete record;
    pending().records.clear();
}
