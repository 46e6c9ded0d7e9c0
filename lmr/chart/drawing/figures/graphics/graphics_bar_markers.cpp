// The markers a K-line bar carries, drawn with the bar: a news marker at the top (a bar with news
// shows nothing else), else the pictures of trading signals above and below the bar joined in the
// order of their serials, and the icons of selection hints, memos and ex-rights events at the bottom.
#include "lmr/chart/drawing/figures/graphics/graphics.h"

#include "lmr/chart/drawing/figures/bar_information.h"
#include "lmr/chart/drawing/figures/chart_icons.h"
#include "lmr/chart/framework/bitmap_pictures.h"
#include "lmr/settings/public_data.h"

#include "common/config/user_path.h"
#include "platform/base/pointer_token.h"
#include "platform/gdi/cdc.h"

namespace {

constexpr DWORD kOpenLong = 0x4000;
constexpr DWORD kOpenShort = 0x8000;
constexpr DWORD kCloseLong = 0x10000;
constexpr DWORD kCloseShort = 0x20000;
constexpr DWORD kFlag1000 = 0x1000;
constexpr DWORD kBackwardExRightsOption = 0x80000;
constexpr DWORD kAutoExRightsOption = 0x40000;
constexpr int kSignalFolderKind = 39;
constexpr int kHiddenCategory = 9;
constexpr int kSignalGap = 4;
constexpr int kSignalMarkOffset = 8;
enum MarkerIcon {
    kIconExRights = 11,
    kIconHint = 22,
    kIcon1000 = 33,
    kIconMemo = 42,
    kIconNews = 56,
    kIconBackward = 97,
    kIconAuto = 98
};

// An index past the loaded pictures, or a missing icon list, draws nothing: index 56 needs at
// least 57 pictures.
void DrawMarkerIcon(CDC* dc, int index, int x, int y) {
    CImageListEx* list = ChartIconList();
    if (list != nullptr && list->GetImageCount() > index)
        list->DrawFocused(dc, index, x, y, ILD_TRANSPARENT, CRect());
}

// Category 9 hides the news marker and 0 shows it without looking at the bar's items. Any other
// value is searched as text in each item's category, so 3 matches an item whose category string
// contains "3".
bool ShowsNews(const StockDay& bar) {
    const int category = InfoMarkerCategory();
    if (category == kHiddenCategory)
        return false;
    if (category == 0)
        return true;
    const auto* news = static_cast<const BarNewsList*>(BarInformationNode(bar, 0));
    CString number;
    number.Format("%d", category);
    // A bar without a news node walks an empty list and so has no match.
    for (const BarNewsItem& item : news != nullptr ? news->items : std::vector<BarNewsItem>())
        if (item.category.Find(number) >= 0)
            return true;
    return false;
}

} // namespace

// Moves markerRect outward by 4 for each trading signal, so the caller gets back a changed
// rectangle and two signals on one side start at different heights. m_pickPoint and m_pickSerial
// outlive the call, which lets a signal be joined to one on a bar drawn earlier.
void CGraphics::DrawBarMarkers(int x, int plotBottom, CRect* markerRect, const StockDay* bar) {
    if (m_dc == nullptr || markerRect == nullptr || bar == nullptr)
        return;
    const DWORD flags = bar->markWord;
    if (flags & bar_marks::kNews) {
        if (ShowsNews(*bar))
            DrawMarkerIcon(m_dc, kIconNews, x - 8, m_plotTop + 1);
        // Returns even when the category hides the icon: a bar with hidden news still shows no
        // other marker.
        return;
    }
    const auto signalPicture = [](const char* name) { return GetUserPath(kSignalFolderKind, 0) + name; };
    const auto* record = static_cast<const LONG*>(platform::PointerFromToken(bar->markValue));
    // Serial -1 means there is no earlier signal to join. With serials 3, 5, 4 in drawing order, 5
    // is joined to 3, then 4 draws no line but becomes the point the next signal may start from.
    // Without a record the picture is still drawn and just the joining is left out.
    const auto joinSignal = [&](POINT signal) {
        if (record == nullptr)
            return;
        const int serial = record[1];
        if (m_pickSerial != -1 && m_pickSerial < serial) {
            m_dc->MoveTo(m_pickPoint.x, m_pickPoint.y);
            m_dc->LineTo(signal.x, signal.y);
        }
        m_pickPoint = signal;
        m_pickSerial = serial;
    };
    if (flags & kOpenLong) {
        markerRect->bottom += kSignalGap;
        const POINT after =
            DrawBitmapFile(m_dc, x, markerRect->bottom, signalPicture("程序化\\开多.bmp"), 0, kPictureBelow);
        joinSignal(POINT{x, after.y - kSignalMarkOffset});
    }
    // All signals of one bar share its record and serial, so a second signal is not joined to the
    // first; it replaces the stored point.
    if (flags & kOpenShort) {
        markerRect->bottom += kSignalGap;
        DrawBitmapFile(m_dc, x, markerRect->bottom, signalPicture("程序化\\开空.bmp"), 0, kPictureBelow);
        joinSignal(POINT{x, markerRect->bottom});
    }
    if (flags & kCloseLong) {
        markerRect->top -= kSignalGap;
        DrawBitmapFile(m_dc, x, markerRect->top, signalPicture("程序化\\平多.bmp"), 0, kPictureAbove);
        joinSignal(POINT{x, markerRect->top - kSignalMarkOffset});
    }
    if (flags & kCloseShort) {
        markerRect->top -= kSignalGap;
        const POINT after =
            DrawBitmapFile(m_dc, x, markerRect->top, signalPicture("程序化\\平空.bmp"), 0, kPictureAbove);
        joinSignal(POINT{x, after.y});
    }
    // This icon and the hint share one place, so on a bar with both flags the hint is drawn last.
    if (flags & kFlag1000)
        DrawMarkerIcon(m_dc, kIcon1000, x - 4, plotBottom - 17);
    if (flags & bar_marks::kSelectionHint)
        DrawMarkerIcon(m_dc, kIconHint, x - 4, plotBottom - 17);
    if (flags & bar_marks::kMemo)
        DrawMarkerIcon(m_dc, kIconMemo, x - 8, plotBottom - 33);
    if ((flags & bar_marks::kExRights) && ChartIconList() != nullptr &&
        ChartIconList()->GetImageCount() > 0) {
        // Backward is tested first and wins when both options are set; the plain ex-rights icon
        // follows in either case.
        if (GetPublicData()->TestOptionBits(kBackwardExRightsOption, 0))
            DrawMarkerIcon(m_dc, kIconBackward, x + 3, plotBottom - 16);
        else if (GetPublicData()->TestOptionBits(kAutoExRightsOption, 0))
            DrawMarkerIcon(m_dc, kIconAuto, x - 18, plotBottom - 16);
        DrawMarkerIcon(m_dc, kIconExRights, x - 8, plotBottom - 17);
    }
}
