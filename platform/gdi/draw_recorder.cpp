#include "platform/gdi/draw_recorder.h"

#include <map>
#include <mutex>

namespace platform {

std::atomic<int> activeDrawRecorders{0};

namespace {

std::mutex& RecordersMutex() {
    static auto* mutex = new std::mutex;
    return *mutex;
}
std::map<HDC, DrawRecorder*>& Recorders() {
    static auto* recorders = new std::map<HDC, DrawRecorder*>;
    return *recorders;
}

} // namespace

std::string DrawCall::ToString() const {
    std::string out = primitive;
    for (const POINT& p : points)
        out += " " + std::to_string(p.x) + "," + std::to_string(p.y);
    if (!text.empty())
        out += " \"" + text + "\"";
    return out;
}

DrawRecorder::DrawRecorder(HDC dc) : dc_(dc) {
    std::lock_guard lock(RecordersMutex());
    Recorders()[dc] = this;
    ++activeDrawRecorders;
}

DrawRecorder::~DrawRecorder() {
    std::lock_guard lock(RecordersMutex());
    if (auto it = Recorders().find(dc_); it != Recorders().end() && it->second == this)
        Recorders().erase(it);
    --activeDrawRecorders;
}

std::string DrawRecorder::Log() const {
    std::string out;
    for (const DrawCall& call : calls_)
        out += call.ToString() + "\n";
    return out;
}

void RecordDrawCallSlow(HDC dc, const char* primitive, std::vector<POINT> points, std::string_view text) {
    std::lock_guard lock(RecordersMutex());
    auto it = Recorders().find(dc);
    if (it == Recorders().end())
        it = Recorders().find(nullptr);
    if (it != Recorders().end())
        it->second->Add(DrawCall{primitive, std::move(points), std::string(text)});
}

} // namespace platform
