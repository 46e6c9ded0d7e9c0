#pragma once
// A drawing target that the scale drawings may hand their lines to instead of the device context.
// It renders nothing: every operation does nothing and answers 0, so the device-context path stays
// the one that draws. Nothing in the program makes one, so callers always take that path.
class CPen;
class CBrush;

class CSmoothGraphics {
public:
    CSmoothGraphics() = default;
    // The argument names a device to draw on, which this target never uses.
    explicit CSmoothGraphics(void* device);
    virtual ~CSmoothGraphics() = default;

    // The previously selected pen or brush: there never is one.
    CPen* SelectPen(CPen* pen);
    CBrush* SelectBrush(CBrush* brush);
    void MoveTo(int x, int y);
    int LineTo(int x, int y, int end);
    void EndPolyline();
    void DrawLine(int x1, int y1, int x2, int y2);
};
