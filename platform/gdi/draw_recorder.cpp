/*
 * Keeps one process-wide table from DC to the recorder watching it and passes reported drawing
 * calls to the entry found, or else to the one for the null DC. Recorders enter and leave the
 * table under its mutex. Calls are added under the same lock, so a recorder cannot leave the table
 * halfway through an Add.
 */
#include "platform/gdi/draw_recorder.h"

#include <mutex>

#include "platform/base/locked_map.h"

namespace platform {

std::atomic<int> activeDrawRecorders{0};

namespace {

using RecorderTable = LockedMap<HDC, DrawRecorder*>;
RecorderTable& Recorders() {
    // Never deleted, so it can still be used while static objects are destroyed.
    static auto* recorders = new RecorderTable;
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
    RecorderTable& recorders = Recorders();
    std::lock_guard lock(recorders.mutex);
    recorders.entries[dc] = this;
    ++activeDrawRecorders;
}

DrawRecorder::~DrawRecorder() {
    RecorderTable& recorders = Recorders();
    std::lock_guard lock(recorders.mutex);
    // A newer recorder for the same DC replaces the entry, which the older one must then leave
    // alone.
    if (auto it = recorders.entries.find(dc_); it != recorders.entries.end() && it->second == this)
        recorders.entries.erase(it);
    --activeDrawRecorders;
}

std::string DrawRecorder::Log() const {
    std::string out;
    for (const DrawCall& call : calls_)
        out += call.ToString() + "\n";
    return out;
}

void RecordDrawCallSlow(HDC dc, const char* primitive, std::vector<POINT> points, std::string_view text) {
    RecorderTable& recorders = Recorders();
    std::lock_guard lock(recorders.mutex);
    auto it = recorders.entries.find(dc);
    if (it == recorders.entries.end())
        it = recorders.entries.find(nullptr);
    if (it != recorders.entries.end())
        it->second->Add(DrawCall{primitive, std::move(points), std::string(text)});
}

} // namespace platform
