#pragma once
// The cursor labels of a chart pane: the time text in the bottom axis strip (style 0x2000) and the
// value text in the value axis strip (style 0x4000), white on blue with a partial frame.
#include "lmr/chart/framework/uo_draw_obj.h"

class CDrawTip : public CUODrawObj {
public:
    static constexpr DWORD kTimeLabel = 0x2000;
    static constexpr DWORD kValueLabel = 0x4000;
    static constexpr DWORD kRightAligned = 0x2;

    CDrawTip() = default;
    explicit CDrawTip(const RECT& rect) : CUODrawObj(rect) {}

    // With a view the text is measured from rect and becomes the label's area (1); without one the
    // label's area is filled with the chart background (0).
    BOOL SetRect(const RECT& rect, CUOView* view) override;
    void Draw(CDC* dc, CUOView* view) override;

    void SetTipText(const CString& text) { m_text = text; }
    const CString& GetTipText() const { return m_text; }

private:
    RECT Measure(CDC* dc, const RECT& from) const;

    CString m_text;
};
