#pragma once
// The detail box of a chart pane: the values of the bar or minute under the cursor, either as a
// vertical list of caption and value rows or as one strip of label-and-value cells across the top
// of the pane. When the program is linked to an external window the values go there instead.
#include "lmr/chart/tables/draw_r_table.h"

#include "platform/base/coll_types.h"

#include <vector>

// The external window that takes the detail values instead of the box (null: none).
void SetDetailLinkedWindow(HWND window);
HWND GetDetailLinkedWindow();

class CDrawBox : public CDrawRTable {
public:
    static constexpr int kStrip = 0x10000000;

    CDrawBox() = default;
    explicit CDrawBox(const RECT& rect);

    // Stores the flags and lays out keys, rows or columns; 1.
    int Build(CUOView* view, int flags);
    // One text per key, in key order; a text may begin with its marker character.
    void Update(const CStringArray& values, CUOView* view, CDC* dc);
    // The box keeps the rectangle it is given: its cells are laid out evenly over it.
    BOOL SetRect(const RECT& rect, CUOView* view) override { return CUODrawObj::SetRect(rect, view); }
    void Draw(CDC* dc, CUOView* view) override;
    int DrawCellText(CDC* dc, const CString& text, int count, RECT* rect, UINT format) override;
    BOOL OnLButtonDown(UINT, int, int, CUOView*) override { return FALSE; }
    int OnKeyDown(UINT, UINT, UINT) override { return 0; }

    void SetHover(BOOL hover) { m_hover = hover ? 1 : 0; }
    BOOL IsHovered() const { return m_hover; }
    const std::vector<CString>& GetKeys() const { return keys; }
    BOOL IsStrip() const { return (detailFlags & kStrip) != 0; }

private:
    void BuildList();
    void BuildStrip();
    void SendToLinkedWindow(const CStringArray& values) const;
    // The box lays its keys and values out evenly over its rectangle.
    RECT EvenCellRect(int column, int row) const;

    int detailFlags = 1;
    std::vector<CString> keys;
    // How the list draws each value: its colour entry (none: by its marker) and whether the marker shows.
    struct ValueLook {
        const char* colour;
        bool keepMarker;
    };
    std::vector<ValueLook> valueLooks;
    CString tipText;
    BYTE m_hover = 0;
};
