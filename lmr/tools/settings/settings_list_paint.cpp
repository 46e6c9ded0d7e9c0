#include "lmr/tools/settings/settings_list_paint.h"

#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/scoped_select.h"
#include "platform/gdi/text_api.h"
#include "platform/window/paint_dc.h"
#include "platform/window/wnd.h"

void FrameSettingsRow(CDC* dc, const RECT& rect, const DRAWITEMSTRUCT& item) {
    const bool selected = (item.itemState & ODS_SELECTED) != 0;
    if (selected && (item.itemAction & (ODA_DRAWENTIRE | ODA_SELECT))) {
        CBrush frame(kSettingsSelectionFrame);
        dc->FrameRect(&rect, &frame);
    } else if (!selected && (item.itemAction & ODA_SELECT)) {
        CBrush frame(RGB(255, 255, 255));
        dc->FrameRect(&rect, &frame);
    }
}

HFONT WindowFontOf(const CWnd* window) {
    return reinterpret_cast<HFONT>(::SendMessage(window->m_hWnd, WM_GETFONT, 0, 0));
}

UINT WindowFontRowHeight(CWnd* window) {
    CClientDC dc(window);
    platform::ScopedSelect font(dc.m_hDC, WindowFontOf(window));
    TEXTMETRIC metrics{};
    ::GetTextMetrics(dc.m_hDC, &metrics);
    return static_cast<UINT>(metrics.tmHeight + metrics.tmExternalLeading);
}
