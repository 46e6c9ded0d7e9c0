#include "lmr/frame/ext_bar_mdi_right_button.h"
#include "lmr/frame/skin_bitmaps.h"

#include "lmr/chart/framework/bitmap_pictures.h"

#include "platform/gdi/cdc.h"
#include "platform/gdi/frame_control.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/window/mdi_frame_wnd.h"
#include "platform/window/non_client.h"
#include "platform/window/win_app.h"

#include <algorithm>

namespace {

constexpr int kSmallCaptionLeast = 18;

struct ButtonPictures {
    const char* normal;
    const char* hot;
};
constexpr ButtonPictures kShrink{"缩小", "缩小2"};
constexpr ButtonPictures kMaximise{"最大化", "最大化2"};
constexpr ButtonPictures kMinimise{"最小化", "最小化2"};
constexpr ButtonPictures kClose{"关闭", "关闭2"};

bool MainWindowMaximised() {
    CWnd* main = AfxGetMainWnd();
    return main != nullptr && main->IsZoomed();
}

bool IsHot(const CRect& rect, CPoint cursor, bool state) {
    return state && !rect.IsRectEmpty() && rect.PtInRect(cursor);
}

// The skin's picture at the rectangle's corner, or the plain caption button when there is none.
void PaintButton(CDC* dc, const CRect& rect, const ButtonPictures& pictures, UINT plain, CPoint cursor,
                 bool hovered, bool pressed) {
    if (rect.IsRectEmpty())
        return;
    const bool black = IsBlackSkin();
    const bool hot = IsHot(rect, cursor, hovered);
    const CString name = SkinPictureName(hot ? pictures.hot : pictures.normal, black);
    if (DrawBitmapAligned(dc, rect.left, rect.top, name, TitleFace(), 0))
        return;
    CRect box = rect;
    UINT state = plain;
    if (hot)
        state |= DFCS_HOT;
    if (IsHot(rect, cursor, pressed))
        state |= DFCS_PUSHED;
    dc->DrawFrameControl(&box, DFC_CAPTION, state);
}

} // namespace

CExtBarMdiRightButton::ButtonsInfo CExtBarMdiRightButton::MakeInfo(CWnd* bar, DWORD flags,
                                                                   bool smallCaption) {
    ButtonsInfo info;
    info.bar = bar;
    info.flags = flags | kFilled;
    if (smallCaption) {
        info.cx = info.cy =
            std::max(std::max(::GetSystemMetrics(SM_CXSMSIZE), ::GetSystemMetrics(SM_CYSMSIZE)) + 1,
                     kSmallCaptionLeast);
    } else {
        info.cx = ::GetSystemMetrics(SM_CXSIZE);
        info.cy = ::GetSystemMetrics(SM_CYSIZE);
    }
    CBitmap close;
    BITMAP size{};
    if (LoadSkinBitmap(&close, GetSkinImagePath("关闭2.bmp", kWhiteTitleFace)) && close.GetBitmap(&size)) {
        info.cx = std::max<int>(info.cx, size.bmWidth);
        info.cy = std::max<int>(info.cy, size.bmHeight);
    }
    info.cx -= 2;
    info.cy -= 2;
    return info;
}

void CExtBarMdiRightButton::Layout(ButtonsInfo& info, const CRect& area, bool horizontal) {
    info.close = info.maximize = info.restore = info.minimize = info.help = CRect();
    if (area.IsRectEmpty())
        return;
    CRect next = horizontal ? CRect(CPoint(area.left + kGap, area.top + (area.Height() - info.cy) / 2),
                                    CSize(info.cx, info.cy))
                            : CRect(CPoint(area.left + (area.Width() - info.cx) / 2, area.top + kGap),
                                    CSize(info.cx, info.cy));
    auto take = [&](CRect& button) {
        button = next;
        if (horizontal)
            next.OffsetRect(info.cx + kGap, 0);
        else
            next.OffsetRect(0, info.cy + kGap);
    };
    if (info.flags & kHelpShown)
        take(info.help);
    if (info.flags & kMinimizeRestoreShown) {
        take(info.minimize);
        take(info.restore);
    } else if (info.flags & kMaximizeShown) {
        take(info.maximize);
    }
    if (info.flags & kCloseShown)
        take(info.close);
    info.size = horizontal ? CSize(Extent(info, true), info.cy) : CSize(info.cx, Extent(info, false));
}

int CExtBarMdiRightButton::Extent(const ButtonsInfo& info, bool horizontal) {
    int count = 0;
    if (info.flags & kHelpShown)
        ++count;
    if (info.flags & kMinimizeRestoreShown)
        count += 2;
    else if (info.flags & kMaximizeShown)
        ++count;
    if (info.flags & kCloseShown)
        ++count;
    return kGap + count * ((horizontal ? info.cx : info.cy) + kGap);
}

void CExtBarMdiRightButton::Paint(CDC* dc, const ButtonsInfo& info, CPoint cursor, bool hovered,
                                  bool pressed) {
    if (dc == nullptr)
        return;
    if (info.flags & kHelpShown) {
        CRect help = info.help;
        dc->DrawFrameControl(&help, DFC_CAPTION, DFCS_CAPTIONHELP);
    }
    if (info.flags & kMinimizeRestoreShown) {
        PaintButton(dc, info.restore, MainWindowMaximised() ? kShrink : kMaximise, DFCS_CAPTIONRESTORE,
                    cursor, hovered, pressed);
        PaintButton(dc, info.minimize, kMinimise, DFCS_CAPTIONMIN, cursor, hovered, pressed);
    } else if (info.flags & kMaximizeShown) {
        CRect maximize = info.maximize;
        dc->DrawFrameControl(&maximize, DFC_CAPTION, DFCS_CAPTIONMAX);
    }
    if (info.flags & kCloseShown)
        PaintButton(dc, info.close, kClose, DFCS_CAPTIONCLOSE, cursor, hovered, pressed);
}

UINT CExtBarMdiRightButton::HitButton(const ButtonsInfo& info, CPoint point) {
    const struct {
        const CRect& rect;
        UINT command;
        bool shown;
    } order[] = {
        {info.help, SC_CONTEXTHELP, (info.flags & kHelpShown) != 0},
        {info.restore, SC_RESTORE, (info.flags & kMinimizeRestoreShown) != 0},
        {info.minimize, SC_MINIMIZE, (info.flags & kMinimizeRestoreShown) != 0},
        {info.maximize, SC_MAXIMIZE,
         (info.flags & (kMaximizeShown | kMinimizeRestoreShown)) == kMaximizeShown},
        {info.close, SC_CLOSE, (info.flags & kCloseShown) != 0},
    };
    for (const auto& button : order)
        if (button.shown && button.rect.PtInRect(point))
            return button.command;
    return 0;
}

bool CExtBarMdiRightButton::Click(const ButtonsInfo& info, CPoint point) {
    const UINT command = HitButton(info, point);
    auto* main = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    if (command == 0 || main == nullptr)
        return false;
    if (command == SC_RESTORE)
        main->ShowWindow(main->IsZoomed() ? SW_RESTORE : SW_SHOWMAXIMIZED);
    else
        main->SendMessage(WM_SYSCOMMAND, command, MAKELPARAM(point.x, point.y));
    return true;
}
