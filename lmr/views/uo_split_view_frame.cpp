// An analysis unit among the others of its frame: a one-pixel frame around it tells the unit whose
// content the user works in from the rest, in design view a caption strip names the unit, and its
// title bar sits along its top or bottom edge.
#include "lmr/settings/public_data.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/uo_split_view_base.h"

#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/scoped_select.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text_api.h"
#include "platform/window/paint_dc.h"

namespace split_view_frame {
// The unit's title bar bits, cleared when the frame activates the unit.
constexpr DWORD kTitleBarBits = 0x60;
// ShowUnitLinkDialog sets this same bit on the unit whose links are being set, from its own
// constant, so the two values have to stay equal.
constexpr DWORD kLinkedUnitShown = 0x200;
// A coordinate rather than a height: DrawCaptionStrip writes it into the bottom of the draw
// rectangle, whatever its top is.
constexpr int kCaptionStripBottom = 21;
constexpr short kCaptionFillColourId = 4;
constexpr short kCaptionTextColourId = 8;
constexpr short kCaptionFontId = 2013;

} // namespace split_view_frame

// A frame with a single view needs no border to tell units apart. TRUE also guarantees that
// GetActiveChildFrame is not null, which OnNcPaint relies on.
BOOL CUOSplitViewBase::FrameHoldsSeveralViews() {
    CPageFrameBase* active = GetActiveChildFrame();
    return active != nullptr && active->GetViewList()->size() > 1;
}

// Keeps the content off the one-pixel border OnNcPaint draws, so both must test the same
// condition. A rectangle of 0,0,400,300 becomes 1,1,399,299.
void CUOSplitViewBase::GetShownViewRect(RECT* rect) {
    CUOTabManagerView::GetShownViewRect(rect);
    if (FrameHoldsSeveralViews())
        ::InflateRect(rect, -1, -1);
}

void CUOSplitViewBase::OnNcPaint() {
    using namespace split_view_frame;
    if (FrameHoldsSeveralViews()) {
        CPageFrameBase* active = GetActiveChildFrame();
        CViewCutPage* shown = GetMainChartView();
        // The frame's active view is compared with the content, not with the unit itself, so an
        // empty unit is drawn in the plain border colour.
        const bool current = shown != nullptr && active->GetActiveView() == shown;
        CRect window;
        GetWindowRect(&window);
        // A window DC has its origin at the window's top left corner, hence the rectangle below
        // starts at 0,0 and uses only the width and height of the screen rectangle.
        CWindowDC dc(this);
        CBrush brush(SettingsColour(current ? kCurrentUnitColourId : kUnitBorderColourId, RGB(0, 0, 128)));
        dc.FrameRect(CRect(0, 0, window.Width(), window.Height()), &brush);
    }
    OnViewNcPaint();
}

void CUOSplitViewBase::OnFrameActivate(int) {
    using namespace split_view_frame;
    if (TestState(kStateDesignView))
        InvalidateRect(nullptr, FALSE);
    else if (GetActiveChildFrame() != nullptr)
        RemoveState(kTitleBarBits, FALSE);
    // The 1 asks for the whole non-client area. It is sent, not posted, so the border takes its
    // new colour before this returns.
    if (m_hWnd != nullptr && GetMainChartView() != nullptr)
        SendMessage(WM_NCPAINT, 1, 0);
}

void CUOSplitViewBase::DrawCaptionStrip(CDC* dc) {
    using namespace split_view_frame;
    if (dc == nullptr)
        return;
    CRect strip;
    GetDrawRect(&strip);
    strip.bottom = kCaptionStripBottom;
    const bool marked = TestState(kLinkedUnitShown) != 0;
    dc->SetBkMode(TRANSPARENT);
    dc->FillSolidRect(&strip, marked ? ::GetSysColor(COLOR_INFOBK)
                                     : SettingsColour(kCaptionFillColourId, RGB(0, 0, 0)));
    dc->SetTextColor(marked ? ::GetSysColor(COLOR_INFOTEXT)
                            : SettingsColour(kCaptionTextColourId, RGB(255, 255, 255)));
    // The font stays selected until this object goes out of scope, so it must outlive the DrawText
    // call.
    platform::ScopedSelect select(dc->GetSafeHdc(), SettingsFont(kCaptionFontId));
    // In design view this is the numbered unit caption; a unit without content gives an empty
    // string and only the coloured strip appears.
    const CString title = GetTitle();
    ::DrawText(dc->GetSafeHdc(), title, -1, &strip, DT_SINGLELINE | DT_VCENTER);
}

// Floating title bars take no room from the unit, so the rectangle is then left as it came.
void CUOSplitViewBase::AdjustRectForBars(RECT* rect) {
    CWnd* bar = GetExtraBar();
    if (bar == nullptr || bar->m_hWnd == nullptr ||
        GetPublicData()->TestOptionBits(kFloatingTitleBarsOption, 0))
        return;
    LeaveRoomForExtraBar(bar, rect);
}

// Returns where the content starts: the bar's height when it sits at the top, otherwise the y
// passed in. With a bar 20 high at the top, y = 5 comes back as 20, not 25.
int CUOSplitViewBase::LayoutBars(int y, const RECT& rect, int x) {
    CWnd* bar = GetExtraBar();
    if (bar == nullptr || bar->m_hWnd == nullptr)
        return y;
    const bool wanted = TestState(kStateTitleBarShown) != 0;
    if (!wanted || GetPublicData()->TestOptionBits(kFloatingTitleBarsOption, 0)) {
        if (!wanted && bar->IsWindowVisible())
            bar->ShowWindow(SW_HIDE);
        return y;
    }
    CRect placed;
    bar->GetWindowRect(&placed);
    const int width = (rect.right - rect.left) - x;
    if (TestState(kStateExtraBarAtTop)) {
        bar->MoveWindow(x, 0, width, placed.Height());
        y = placed.Height();
    } else {
        // The bar starts at rect.bottom, just outside the rectangle, so the rectangle must already
        // leave it room below.
        bar->MoveWindow(x, rect.bottom, width, placed.Height());
    }
    if (!bar->IsWindowVisible())
        bar->ShowWindow(SW_SHOW);
    return y;
}
