#include "lmr/frame/skin_title_parts.h"

#include "lmr/frame/ext_menu_control_bar.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/skin_bitmaps.h"

#include "lmr/settings/public_data.h"
#include "lmr/settings/setting_properties.h"

#include "common/config/user_path.h"

#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/gdi/text_api.h"

namespace {

constexpr int kCaptionFontSlot = 23;
constexpr short kCaptionColourId = 93;
constexpr int kChartTitleButtonColumn = 32;
constexpr int kChartTitleTextIndent = 1;

CString ChartTitlePicture(const char* name) {
    return GetUserPath(kUserPathSettings, 0) + name;
}

} // namespace

SkinBitmapCache* TitleBitmaps() {
    CMainFrame* main = GetMainFrameObject();
    CExtMenuControlBar* bar = main != nullptr ? main->GetMenuControlBar() : nullptr;
    return bar != nullptr ? &bar->Bitmaps() : nullptr;
}

CFont* CaptionFont() {
    return GetEntryFont(GetPublicData()->m_fonts[kCaptionFontSlot]);
}

int SkinTextWidth(CDC* dc, const CString& text) {
    SIZE size{};
    ::GetTextExtentPoint32(*dc, text, text.GetLength(), &size);
    return size.cx;
}

COLORREF CaptionColour() {
    const ColorProperty* colour = GetPublicData()->GetColorProperty(kCaptionColourId);
    return colour != nullptr ? colour->GetColor() : RGB(0, 0, 0);
}

int DrawTitleChartBar(CDC* dc, CRect* rect, DWORD flags, const CString& subtitle, const CString& title) {
    if (dc == nullptr || rect == nullptr)
        return 0;
    // The pictures stay with the main window's others; without one they are read for this paint.
    SkinBitmapCache ownPictures;
    SkinBitmapCache* pictures = TitleBitmaps() != nullptr ? TitleBitmaps() : &ownPictures;
    CBitmap* strip = pictures->Ensure(ChartTitlePicture("title_Chart.bmp"));
    BITMAP info{};
    if (strip == nullptr || !strip->GetBitmap(&info))
        return 0;
    CDC memory;
    memory.CreateCompatibleDC(dc);
    StretchBitmapInto(dc, &memory, rect->left, rect->top, rect->Width(), rect->Height(), strip, &info);
    const char* buttonName = (flags & kChartTitleMaximise) != 0  ? "title_Chart_Max.bmp"
                             : (flags & kChartTitleRestore) != 0 ? "title_Chart_Normal.bmp"
                                                                 : nullptr;
    const CString buttonPath = buttonName != nullptr ? ChartTitlePicture(buttonName) : CString();
    if (CBitmap* button = buttonName != nullptr ? pictures->Ensure(buttonPath) : nullptr) {
        const CSize size = pictures->SizeOf(buttonPath);
        const int x = rect->right - kChartTitleButtonColumn + (kChartTitleButtonColumn - size.cx) / 2;
        const int y = rect->top + (rect->Height() - size.cy) / 2;
        CBitmap* previous = memory.SelectObject(button);
        dc->BitBlt(x, y, size.cx, size.cy, &memory, 0, 0, SRCCOPY);
        memory.SelectObject(previous);
    }
    CFont* oldFont = dc->SelectObject(CaptionFont());
    const int titleWidth = SkinTextWidth(dc, title);
    const int subtitleWidth = SkinTextWidth(dc, subtitle);
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const COLORREF oldColour = dc->SetTextColor(CaptionColour());
    CRect text = *rect;
    text.left += kChartTitleTextIndent;
    if (rect->Width() > titleWidth) {
        ::DrawText(*dc, title, title.GetLength(), &text, DT_SINGLELINE | DT_VCENTER);
        if (rect->Width() > titleWidth + subtitleWidth) {
            text.left += titleWidth;
            ::DrawText(*dc, subtitle, subtitle.GetLength(), &text, DT_SINGLELINE | DT_VCENTER);
        }
    }
    dc->SetTextColor(oldColour);
    dc->SetBkMode(oldMode);
    dc->SelectObject(oldFont);
    return 1;
}
