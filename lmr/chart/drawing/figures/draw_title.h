#pragma once
// A one-line caption of a chart pane, drawn in a colour read through a colour variable at every
// draw, so that a change of colour scheme shows at the next draw.
#include "lmr/chart/framework/uo_draw_obj.h"

#include "platform/gdi/text_api.h"

class CDrawTitle : public CUODrawObj {
    DECLARE_SERIAL(CDrawTitle)

public:
    CDrawTitle() = default;
    CDrawTitle(const RECT& rect, const CString& text, const COLORREF* colour, UINT format);

    void Serialize(CArchive& /*ar*/) override {}
    void Draw(CDC* dc, CUOView* view) override;
    void SetText(const CString& text, CUOView* view);
    const CString& GetText() const { return m_text; }

private:
    CString m_text;
    // Not owned; a title made by name has none and draws in the name colour.
    const COLORREF* m_colour = nullptr;
    UINT m_format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
};
