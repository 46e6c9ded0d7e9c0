#pragma once
// The program's look for a window's own scroll bar: a static child laid exactly over the host's
// real bar, painting arrows, track and thumb in the settings' colours from the real bar's geometry
// at every paint. The host keeps its bar and all scrolling; input passes through to it. The two
// colours are named entries of the program's settings, which live above this library: the owner
// lends their reader; without one the bar paints them black, the entries' shipped value.
#include "platform/controls/static_control.h"
#include "platform/gdi/gdi_classes.h"

class CScrollBarEx : public CStatic {
public:
    using NamedColourReader = COLORREF (*)(const char* name);
    static constexpr char kTrackColour[] = "滚动条轨道色";
    static constexpr char kThumbColour[] = "滚动条按钮色";

    // Bars this short show their arrows and track but no thumb.
    static constexpr int kShortestWithThumb = 46;

    CScrollBarEx();

    // orientation SB_VERT or SB_HORZ; false for a null host, a second attachment or another value.
    bool AttachToHost(CWnd* host, int orientation);
    // Lays the overlay over the host's bar again; hosts call it whenever they repaint.
    void UpdatePosition();
    // Read again at every paint, so a colour changed in the settings shows at the next one.
    void SetColourReader(NamedColourReader reader) { m_readColour = reader; }

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    void Paint(CDC* dc);
    void DrawButton(CDC* dc, const CRect& rect, bool first);
    void DrawThumb(CDC* dc, const CRect& rect);
    COLORREF Colour(const char* name) const;

    CPen m_gripPen;
    CPen m_arrowPen;
    CWnd* m_host = nullptr;
    int m_orientation = SB_VERT;
    NamedColourReader m_readColour = nullptr;
};
