/*
 * Builds and keeps the brushes, fonts and text heights drawn from the system's colours and menu
 * font. The constructor first makes the colours and brushes, then the horizontal fonts, then the
 * two vertical ones, and measures last. Later calls remake parts of this in place, releasing each
 * old object before its successor is stored. Measuring and the depth query use a temporary screen
 * device context.
 */
#include "common/config/ui_data.h"

#include <cstring>

#include "common/config/menu_font_face.h"
#include "common/config/screen_dc.h"
#include "platform/gdi/dib_bits.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/gdi/text_api.h"

namespace {

constexpr int kPaletteDepth = 8;
constexpr int kDitherSize = 8;
// A one-bit row of 8 pixels needs only the first byte in memory, which on a little-endian machine
// is the low one: 0xAA for even rows and 0x55 for odd ones. That shift by one pixel gives the
// checkerboard.
constexpr DWORD kDitherRows[2] = {0x5555AAAA, 0xAAAA5555};
// Font angles are in tenths of a degree, so 2700 makes the text line run down the screen and 900
// up.
constexpr int kVerticalOrientation = 900;
constexpr int kDownwardEscapement = 2700;
constexpr int kUpwardEscapement = 900;
constexpr int kTextHeightMargin = 2;

// Lays the two colours directly behind the header, where a one-bit bitmap's colour table is
// expected; BITMAPINFO itself declares room for just one.
struct DitherInfo {
    BITMAPINFOHEADER header;
    RGBQUAD colours[2];
};

RGBQUAD quadOf(COLORREF colour) {
    return RGBQUAD{GetBValue(colour), GetGValue(colour), GetRValue(colour), 0};
}

// The subtraction is done in int, so it may be negative, and the division rounds towards zero:
// from 200 to 101 is -99, half is -49, giving 151.
BYTE halfway(BYTE from, BYTE to) {
    return static_cast<BYTE>(from + (to - from) / 2);
}

void makeFont(CFont& font, const LOGFONT& log) {
    font.DeleteObject();
    font.CreateFontIndirect(&log);
}

// A font that was not made counts as height 0, without the margin.
int heightOf(HDC dc, CFont& font) {
    if (!font.GetSafeHandle())
        return 0;
    HGDIOBJ old = SelectObject(dc, font);
    TEXTMETRIC metrics{};
    GetTextMetrics(dc, &metrics);
    // The former font goes back in, so that ours is not left selected and can be deleted later.
    SelectObject(dc, old);
    return metrics.tmHeight + kTextHeightMargin;
}

} // namespace

HBITMAP CreateDitherBitmap(HDC hDC, COLORREF crFace, COLORREF crHighlight) {
    DitherInfo info{};
    info.header.biSize = sizeof(BITMAPINFOHEADER);
    info.header.biWidth = kDitherSize;
    info.header.biHeight = kDitherSize;
    info.header.biPlanes = 1;
    info.header.biBitCount = 1;
    info.colours[0] = quadOf(crFace);
    info.colours[1] = quadOf(crHighlight);
    // Bitmap rows are padded to 32 bits, so one DWORD is one row. The positive height means
    // bottom-up order: rows[0] is the lowest line.
    DWORD rows[kDitherSize];
    for (int i = 0; i < kDitherSize; ++i)
        rows[i] = kDitherRows[i % 2];
    return CreateDIBitmap(hDC, &info.header, CBM_INIT, rows, reinterpret_cast<const BITMAPINFO*>(&info),
                          DIB_RGB_COLORS);
}

HBRUSH CreateLightBrush(int nBitsPerPixel, COLORREF crFace, COLORREF crHighlight) {
    if (nBitsPerPixel <= kPaletteDepth) {
        HBITMAP dither = CreateDitherBitmap(ScreenDC(), crFace, crHighlight);
        HBRUSH brush = CreatePatternBrush(dither);
        // The pattern brush has its own copy of the picture, so the bitmap can go at once.
        DeleteObject(dither);
        return brush;
    }
    return CreateSolidBrush(RGB(halfway(GetRValue(crFace), GetRValue(crHighlight)),
                                halfway(GetGValue(crFace), GetGValue(crHighlight)),
                                halfway(GetBValue(crFace), GetBValue(crHighlight))));
}

UIData::UIData() {
    UpdateSysColours();

    NONCLIENTMETRICS metrics{};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    const LOGFONT& menu = metrics.lfMenuFont;
    LOGFONT log{};
    log.lfHeight = menu.lfHeight;
    log.lfWeight = menu.lfWeight;
    log.lfItalic = menu.lfItalic;
    log.lfCharSet = DEFAULT_CHARSET;
    // The structure starts zeroed and one byte is left over, so the name stays terminated even
    // when cut.
    strncpy(log.lfFaceName, ChooseMenuFontFace(menu), LF_FACESIZE - 1);
    SetMenuFont(&log, TRUE);

    // Starting from the stock font supplies the fields not set here, such as the character set.
    LOGFONT vertical{};
    GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof(vertical), &vertical);
    vertical.lfOrientation = kVerticalOrientation;
    vertical.lfEscapement = kDownwardEscapement;
    vertical.lfHeight = menu.lfHeight;
    vertical.lfWeight = menu.lfWeight;
    vertical.lfItalic = menu.lfItalic;
    strncpy(vertical.lfFaceName, MenuFontNames[2], LF_FACESIZE - 1);
    makeFont(verticalFont, vertical);
    // The caption font differs from the vertical font in this angle alone. SetMenuFont does not
    // remake it.
    vertical.lfEscapement = kUpwardEscapement;
    makeFont(verticalCaptionFont, vertical);

    UpdateTextMetrics();
    // The platform layer is a current system of the NT family.
    isOldNt = FALSE;
    hostTable = nullptr;
}

UIData::~UIData() {
    // These are raw handles, so they are released by hand; unused slots are null.
    for (HGDIOBJ& picture : hPictures)
        if (picture)
            DeleteObject(picture);
}

void UIData::UpdateSysColours() {
    ResetToSystemColours();
    buttonFaceBrush.DeleteObject();
    buttonFaceBrush.CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    highlightBrush.DeleteObject();
    highlightBrush.CreateSolidBrush(GetSysColor(COLOR_BTNHIGHLIGHT));
    darkShadowBrush.DeleteObject();
    darkShadowBrush.CreateSolidBrush(GetSysColor(COLOR_3DDKSHADOW));

    // The depth must be read before the light brush is made, because it decides between pattern
    // and solid colour.
    bitsPerPixel = GetDeviceCaps(ScreenDC(), BITSPIXEL);
    lightBrush.DeleteObject();
    lightBrush.Attach(
        CreateLightBrush(bitsPerPixel, GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNHIGHLIGHT)));
}

int UIData::SetMenuFont(const LOGFONT* pFont, BOOL bHorizontal) {
    if (!pFont)
        return 0;
    // Works on a copy, since the three variants are made by changing one description step by step.
    // The caller's underline is overridden in all three, the weight only for bold.
    LOGFONT log = *pFont;
    if (bHorizontal) {
        log.lfUnderline = 0;
        makeFont(regularFont, log);
        log.lfUnderline = 1;
        makeFont(underlineFont, log);
        log.lfUnderline = 0;
        log.lfWeight = FW_BOLD;
        makeFont(boldFont, log);
        // A failure returns before measuring, so the text heights keep their former values.
        if (!regularFont.GetSafeHandle() || !underlineFont.GetSafeHandle() || !boldFont.GetSafeHandle())
            return 0;
    } else {
        makeFont(verticalFont, log);
        if (!verticalFont.GetSafeHandle())
            return 0;
    }
    UpdateTextMetrics();
    return 1;
}

void UIData::UpdateTextMetrics() {
    ScreenDC screen;
    textHeight = heightOf(screen, regularFont);
    verticalTextHeight = heightOf(screen, verticalFont);
}

void UIData::SetControlColours(int nMode, ControlColorTable* pSource) {
    if (nMode == 1) {
        // Only the pointer is kept, so the host's table must outlive its use here. Null clears it,
        // whereas the copying mode ignores null.
        hostTable = pSource;
        return;
    }
    if (pSource)
        CopyColoursFrom(*pSource);
}

void UIData::SetControlColour(HBRUSH& hBrush, COLORREF colour) {
    RemakeSolidBrush(hBrush, colour);
}
