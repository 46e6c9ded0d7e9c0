#pragma once
// What a coordinate system asks of the figure that owns it and of that figure's pane. The figure
// base answers it; a coordinate system without an owner draws the structure of a plain figure.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

class GraphicsOwner {
public:
    // Pane styles the scales read: a multi-day trend pane and the other special pane kind.
    static constexpr DWORD kMultiDayPane = 0x200000;
    static constexpr DWORD kSpecialPane = 0x400000;
    // Object style of a figure that shows no high and low marks.
    static constexpr DWORD kNoMaxMinMarks = 0x40000;

    virtual ~GraphicsOwner() = default;
    // Figure type bit 0x1: a time-trend figure; every other figure draws K-lines.
    virtual BOOL IsTimeTrendFigure() const = 0;
    virtual DWORD GetOwnerObjectID() const = 0;
    virtual DWORD GetOwnerObjectStyle() const = 0;
    virtual BOOL HasPane() const = 0;
    // 0 without a pane.
    virtual DWORD GetPaneStyle() const = 0;
    // The pane's time text of a bottom-scale value in a text kind; nothing is written without a pane.
    virtual void GetPaneTimeText(int value, int kind, CString& out) = 0;
    // Whether the first of the pane's figure groups holds this figure.
    virtual BOOL IsInFirstGroup() const = 0;
    // Whether the figure counts bar index as rising; a figure without bars counts none.
    virtual BOOL IsUpBar(int /*index*/) const { return FALSE; }
};
