#pragma once
// For geometry tests: a DrawRecorder notes every figure, text and block transfer drawn on one DC,
// in the logical coordinates the caller passed, while the drawing itself goes on as usual. The
// drawing functions report to it through RecordDrawCall, which costs nothing while no one records.
#include <atomic>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/gdi_objects.h"

namespace platform {

struct DrawCall {
    std::string primitive; // "LineTo", "Polyline", "Polygon", "Rectangle", "Ellipse", "RoundRect",
                           // "Arc", "Pie", "Chord", "FillRect", "TextOut", "BitBlt"
    std::vector<POINT> points;
    std::string text;
    // "LineTo 0,0 5,5" or "TextOut 3,4 \"abc\"".
    std::string ToString() const;
};

class DrawRecorder {
public:
    // A null dc records the calls on every DC that no recorder of its own watches, for a test that
    // follows what a window draws on the DCs it makes itself.
    explicit DrawRecorder(HDC dc);
    ~DrawRecorder();
    DrawRecorder(const DrawRecorder&) = delete;
    DrawRecorder& operator=(const DrawRecorder&) = delete;

    const std::vector<DrawCall>& Calls() const { return calls_; }
    // One call per line.
    std::string Log() const;
    void Clear() { calls_.clear(); }
    void Add(DrawCall call) { calls_.push_back(std::move(call)); }

private:
    HDC dc_;
    std::vector<DrawCall> calls_;
};

extern std::atomic<int> activeDrawRecorders;
void RecordDrawCallSlow(HDC dc, const char* primitive, std::vector<POINT> points, std::string_view text);

inline void RecordDrawCall(HDC dc, const char* primitive, std::initializer_list<POINT> points,
                           std::string_view text = {}) {
    if (activeDrawRecorders.load(std::memory_order_relaxed) > 0)
        RecordDrawCallSlow(dc, primitive, std::vector<POINT>(points), text);
}
inline void RecordDrawCall(HDC dc, const char* primitive, const POINT* points, int count) {
    if (activeDrawRecorders.load(std::memory_order_relaxed) > 0 && points && count > 0)
        RecordDrawCallSlow(dc, primitive, std::vector<POINT>(points, points + count), {});
}

} // namespace platform
