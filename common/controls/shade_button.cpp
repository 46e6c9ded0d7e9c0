/*
 * Draws push buttons, check boxes and radio buttons with textured faces and keeps their pressed,
 * hover and checked state itself. ApplyShade builds the faces ahead of time as 8-bit images, where
 * each pixel is an index into a ramp from dark through mid to light, and DrawItem only picks one
 * by state and adds edges, focus marks and text. The mouse and key handlers change the state and
 * invalidate, then pass the message on to the standard button. Because BS_OWNERDRAW replaces the
 * button's type, the kind is read from the style beforehand and the check state lives in checked_.
 */
#include "common/controls/shade_button.h"

#include "common/controls/button_tracking.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/cdc.h"
#include "platform/gdi/sys_colors.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/input_api.h"
#include "platform/window/message_map.h"
#include "platform/window/window_api.h"

namespace {

constexpr int kRandomRange = 32768;
constexpr int kMaxTipWidth = 300;
constexpr unsigned kShadeSeed = 20061; // any fixed seed: the same button always gets the same grain

// A curve that is flat in the middle and steep at the ends: 64 gives 16, 127 gives 125 and -127
// gives -125. The bump effects take their rounded look from it.
int cubeOver16384(int t) {
    return t * t * t / 16384;
}

// Blends dark to mid over indices 0 to 127 and mid to light over 128 to 255. Index 0 is exactly
// dark and 255 exactly light; with 0, 128 and 255 as the three colours, index 64 gives 64.
BYTE rampChannel(int i, BYTE dark, BYTE mid, BYTE light) {
    if (i < 128)
        return static_cast<BYTE>(((128 - i) * dark + i * mid) / 128);
    return static_cast<BYTE>(((255 - i) * mid + (i - 127) * light) / 128);
}

void writeRamp(CShadeDib& image, COLORREF dark, COLORREF mid, COLORREF light) {
    for (int i = 0; i < 256; ++i)
        image.SetPaletteEntry(i, rampChannel(i, GetRValue(dark), GetRValue(mid), GetRValue(light)),
                              rampChannel(i, GetGValue(dark), GetGValue(mid), GetGValue(light)),
                              rampChannel(i, GetBValue(dark), GetBValue(mid), GetBValue(light)));
}

// The textures divide by the window's size (the hard bump also by a sixth of its width and a
// quarter of its height squared, the metal one by 32767 / size): a window too small for that keeps
// the plain fill face instead.
bool fitsEffect(int effect, int w, int h) {
    if (w <= 0 || h <= 0)
        return false;
    // These bounds keep the cap's divisors above zero: a width of 6 gives w / 6 = 1 and a height
    // of 2 gives h * h / 4 = 1, while a height of 1 would give 0.
    if (effect == CxShadeButton::kHardBump)
        return w >= 6 && h >= 2;
    if (effect == CxShadeButton::kMetal)
        return w < kRandomRange && h < kRandomRange;
    return true;
}

} // namespace

BEGIN_MESSAGE_MAP(CxShadeButton, CButton)
ON_MESSAGE(WM_ERASEBKGND, &CxShadeButton::OnEraseBkgnd)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDBLCLK()
ON_WM_KILLFOCUS()
ON_WM_KEYDOWN()
ON_WM_MOUSELEAVE()
ON_MESSAGE(WM_SHADE_RADIO_RELEASE, &CxShadeButton::OnRadioRelease)
ON_MESSAGE(BM_SETCHECK, &CxShadeButton::OnSetCheck)
ON_MESSAGE(BM_GETCHECK, &CxShadeButton::OnGetCheck)
ON_MESSAGE(BM_SETSTYLE, &CxShadeButton::OnSetStyle)
END_MESSAGE_MAP()

CxShadeButton::CxShadeButton()
    : lightColour_(GetSysColor(COLOR_BTNHIGHLIGHT)), midColour_(GetSysColor(COLOR_BTNFACE)),
      darkColour_(GetSysColor(COLOR_BTNSHADOW)), textColour_(GetSysColor(COLOR_BTNTEXT)),
      fillColour_(GetSysColor(COLOR_BTNFACE)), random_(kShadeSeed) {}

CxShadeButton::~CxShadeButton() = default;

// Yields 0 to 32767, the range that the divisors in fillFace are built on.
int CxShadeButton::nextRandom() {
    return static_cast<int>(random_() % kRandomRange);
}

void CxShadeButton::PreSubclassWindow() {
    CButton::PreSubclassWindow();
    // The style has to be read before BS_OWNERDRAW is added: that type is 0xB, whose low two bits
    // are both set, so deriveStyle would take every button for a check box.
    UINT style = GetStyle();
    deriveStyle(style);
    ModifyStyle(0, BS_OWNERDRAW);
}

// BS_AUTOCHECKBOX (3) passes the first mask and BS_AUTORADIOBUTTON (9) the second. BS_CHECKBOX (2)
// and BS_RADIOBUTTON (4) pass neither and are treated as push buttons.
void CxShadeButton::deriveStyle(UINT style) {
    pushLike_ = (style & BS_PUSHLIKE) != 0;
    flat_ = (style & BS_FLAT) != 0;
    SetTextAlignment(style & 0x300);
    UINT b = style & 0xFFFF;
    if ((b & 3) == 3) {
        kind_ = kCheckBox;
    } else if ((b & 9) == 9) {
        kind_ = kRadio;
    } else {
        kind_ = kPush;
        pushLike_ = true;
    }
    if (!pushLike_)
        border_ = 0;
}

// Changes how the button behaves and looks here, not the window's own style. A push button cannot
// stay checked, so a check left from an earlier kind is dropped.
void CxShadeButton::ApplyButtonStyle(UINT style, BOOL redraw) {
    deriveStyle(style);
    if (kind_ == kPush)
        checked_ = false;
    if (redraw)
        Invalidate();
}

// Expects just the bits under 0x300. BS_CENTER has both of them set and, like no bits at all,
// falls through to centred text.
void CxShadeButton::SetTextAlignment(UINT styleBits) {
    UINT align = DT_CENTER;
    if (styleBits == BS_LEFT)
        align = DT_LEFT;
    else if (styleBits == BS_RIGHT)
        align = DT_RIGHT;
    textFormat_ = align | DT_VCENTER | DT_SINGLELINE;
}

// Only stores the colours; they reach the screen after the next ApplyShade, which writes the
// palettes.
void CxShadeButton::SetRampColours(COLORREF light, COLORREF mid, COLORREF dark) {
    lightColour_ = light;
    midColour_ = mid;
    darkColour_ = dark;
}

COLORREF CxShadeButton::SetTextColour(COLORREF colour) {
    COLORREF previous = textColour_;
    textColour_ = colour;
    return previous;
}

// Needs an existing window at its final size, since the images are made to measure and no handler
// here rebuilds them after a resize. It does not invalidate the button.
void CxShadeButton::ApplyShade(int effect, BYTE granularity, BYTE highlight, BYTE tint, COLORREF tintColour) {
    CRect window;
    GetWindowRect(&window);
    int w = window.Width(), h = window.Height();
    int m = focusMargin_;
    // Reseeding on each call makes the grain depend on the size and settings alone, not on earlier
    // calls.
    random_.seed(kShadeSeed);

    images_[kFocusDashH].Create(std::max(1, w - 2 * m - 1), 1, 8);
    images_[kFocusDashV].Create(1, std::max(1, h - 2 * m), 8);
    // An effect outside the known range becomes plain noise.
    if (effect < kNoise || effect > kMetal)
        effect = kNoise;
    if (fitsEffect(effect, w, h))
        images_[kNormalFace].Create(w, h, 8);
    else
        images_[kNormalFace].Create(0, 0, 8);

    for (int i : {kFocusDashH, kFocusDashV, kNormalFace})
        writeRamp(images_[i], darkColour_, midColour_, lightColour_);
    images_[kNormalFace].TintPalette(tintColour, tint);

    CShadeDib& dashH = images_[kFocusDashH];
    // The focus strips alternate between the two ends of the ramp, so their dots take the dark and
    // light colours.
    for (int x = 0; x < dashH.Width(); ++x)
        dashH.Bits()[x] = x % 2 ? 255 : 0;
    CShadeDib& dashV = images_[kFocusDashV];
    for (int y = 0; y < dashV.Height(); ++y)
        dashV.Bits()[y * dashV.RowBytes()] = y % 2 ? 255 : 0;

    if (images_[kNormalFace].IsValid())
        fillFace(effect, granularity);

    // The copies follow the fill and the tint because they take over pixels and palette as they
    // stand. The pressed face is copied from the hover face after its highlight, so it is
    // highlighted too.
    images_[kDisabledFace].CopyFrom(images_[kNormalFace]);
    images_[kHoverFace].CopyFrom(images_[kNormalFace]);
    images_[kHoverFace].TintPalette(lightColour_, highlight);
    images_[kPressedFace].CopyFrom(images_[kHoverFace]);
}

void CxShadeButton::fillFace(int effect, int g) {
    CShadeDib& face = images_[kNormalFace];
    const int w = face.Width(), h = face.Height();
    // Scales the random range to about -g to g: for g = 10, d is 1638, the quotient runs from 0 to
    // 20 and the noise from -10 to 10.
    const int d = g ? 32767 / (2 * g) : 32767;
    auto noise = [&] { return nextRandom() / d - g; };
    auto at = [&](int x, int y) -> BYTE& { return face.Bits()[y * face.RowBytes() + x]; };
    // The cast wraps an index above 255 round to the dark end, which would show as specks; the
    // formulas leave room for the noise for this reason.
    auto put = [&](int x, int y, int value) { at(x, y) = static_cast<BYTE>(value); };

    switch (effect) {
    case kDiagonalShade: {
        int k = (255 - 2 * g) / 2;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                put(x, y, k * y / h + g + (w - x) * k / w + noise());
        break;
    }
    case kRowShade: {
        // Keeps g free at both ends: with g = 10, k is 235, the slope runs from 10 to at most 244,
        // and the noise still fits in a byte.
        int k = 255 - 2 * g;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                put(x, y, k * y / h + g + noise());
        break;
    }
    case kColumnShade: {
        int k = 255 - 2 * g;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                put(x, y, (w - x) * k / w + g + noise());
        break;
    }
    case kRowBump:
    case kHardBump: {
        // The hard bump adds noise to its body twice, here and again in the cap loop, so it gives
        // up twice the room.
        int amplitude = effect == kRowBump ? 128 - g : 128 - 2 * g;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                put(x, y, 128 + amplitude * cubeOver16384(y * 255 / h - 127) / 128 + noise());
        if (effect == kRowBump)
            break;
        // A horizontal cylinder: bright rounded cap on the left, dark one on the right.
        int q = std::min(w / 6, 16);
        int k = h * h / 4;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int dy = y - h / 2, dx = x - w / 2;
                // Half the length of the body on this row. With w = 120, q is 16: the middle row
                // gives 44, so the caps take about 16 pixels at each end, while the outermost row
                // gives 60 and has no cap. That difference rounds the ends.
                int e = (w / 2 - q) + dy * dy * q / k;
                if (e < dx)
                    put(x, y, (w - x) * 128 / q + g);
                if (dx + e < 0)
                    put(x, y, (255 - g) - x * 128 / q);
                put(x, y, at(x, y) + noise());
            }
        break;
    }
    case kColumnBump:
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                put(x, y, 128 + (128 - g) * cubeOver16384((w - x) * 255 / w - 127) / 128 + noise());
        break;
    case kSoftBump:
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int a = y * 255 / h - 127, b = (w - x) * 255 / w - 127;
                int v = 128 + (128 - g) * (cubeOver16384(a) + cubeOver16384(b)) / 128;
                // The two cubes add up to as much as 250 or more, far beyond a byte, so the sum is
                // clamped with g left over for the noise.
                put(x, y, std::clamp(v, g, 255 - g) + noise());
            }
        break;
    case kMetal: {
        face.FillIndex(0);
        for (int s = 0; s < 200; ++s) {
            int x0 = nextRandom() / (32767 / w);
            int y0 = nextRandom() / (32767 / h);
            int length = (nextRandom() / (32767 / std::min(w, h))) / 2;
            // Each streak gets a shade from 0 to 40, as 32767 / 819 is 40.
            BYTE shade = static_cast<BYTE>(nextRandom() / 819);
            for (int p = 0; p < length; ++p) {
                if (x0 - p > 0 && y0 + p < h)
                    face.PutPixelIndex(x0 - p, y0 + p, shade);
                if (x0 + p < w && y0 - p > 0)
                    face.PutPixelIndex(w - x0 + p, y0 - p, shade);
            }
        }
        // Sets aside 40 for the streaks and 2 * g for the grain, which only adds here. With g =
        // 10, k is 97 and the largest sum is 40 + 96 + 97 + 20 = 253.
        int k = (255 - 2 * g - 40) / 2;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                put(x, y, at(x, y) + k * y / h + (w - x) * k / w + nextRandom() / d);
        break;
    }
    default:
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                put(x, y, 128 + noise());
        break;
    }
}

bool CxShadeButton::holdsCapture() const {
    return ::GetCapture() == m_hWnd;
}

void CxShadeButton::DrawItem(LPDRAWITEMSTRUCT dis) {
    if (mouseDown_ && FollowPushedLook(*this))
        return;

    CRect r(dis->rcItem);
    CDC* target = CDC::FromHandle(dis->hDC);
    CDC dc;
    dc.CreateCompatibleDC(target);
    CBitmap canvas;
    canvas.CreateCompatibleBitmap(target, r.Width(), r.Height());
    CBitmap* oldBitmap = dc.SelectObject(&canvas);
    CString text;
    GetWindowText(text);
    dc.SetBkMode(TRANSPARENT);
    HGDIOBJ oldFont = dc.SelectObject(font_.m_hObject ? static_cast<HGDIOBJ>(font_.m_hObject)
                                                      : ::GetStockObject(DEFAULT_GUI_FONT));
    const int m = focusMargin_;
    CRect t(r.left + m + 2, r.top, r.right - m - 2, r.bottom);
    UINT state = dis->itemState;

    if (state & ODS_DISABLED) {
        if (!images_[kDisabledFace].Draw(dc, 0, 0))
            dc.FillSolidRect(&r, fillColour_);
        if (border_ && !flat_)
            dc.DrawEdge(&r, EDGE_RAISED, BF_RECT);
        // Embossed: the text in the highlight colour, then in grey one pixel up and left.
        dc.SetTextColor(GetSysColor(COLOR_BTNHIGHLIGHT));
        ::DrawText(dc, text, -1, &t, textFormat_);
        // Only the first of the two texts is drawn in this branch; the shifted rectangle and the
        // grey colour are for the DrawText shared by all states further down.
        t.OffsetRect(-1, -1);
        dc.SetTextColor(GetSysColor(COLOR_GRAYTEXT));
    } else {
        if ((state & ODS_SELECTED) || checked_) {
            // The face is shifted by the border's width, which together with the shifted text
            // makes the button look pushed in. A checked button looks the same as a pressed one.
            if (!images_[kPressedFace].Draw(dc, border_, border_))
                dc.FillSolidRect(&r, fillColour_);
            if (pushLike_)
                t.OffsetRect(1, 1);
            if (border_) {
                if (flat_)
                    dc.Draw3dRect(&r, GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT));
                else
                    dc.DrawEdge(&r, EDGE_SUNKEN, BF_RECT);
            }
        } else {
            // A highlight face that was never built falls back to the normal one, and a face that
            // cannot be drawn to the plain fill colour.
            const CShadeDib& face =
                hover_ && images_[kHoverFace].IsValid() ? images_[kHoverFace] : images_[kNormalFace];
            if (!face.Draw(dc, 0, 0))
                dc.FillSolidRect(&r, fillColour_);
            // A flat button shows its edge only under the mouse.
            if (border_ && (hover_ || !flat_)) {
                // The default button gets two edges, one inside the other. This shrinks r, so the
                // focus marks below move in by a pixel as well.
                if (state & ODS_DEFAULT) {
                    dc.DrawEdge(&r, EDGE_SUNKEN, BF_RECT);
                    r.DeflateRect(1, 1);
                    dc.DrawEdge(&r, EDGE_RAISED, BF_RECT);
                } else if (flat_) {
                    dc.Draw3dRect(&r, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
                } else {
                    dc.DrawEdge(&r, EDGE_RAISED, BF_RECT);
                }
            }
        }
        if ((state & ODS_FOCUS) && m > 0) {
            r.DeflateRect(m, m);
            images_[kFocusDashH].Draw(dc, r.left + 1, r.top);
            images_[kFocusDashH].Draw(dc, r.left + 1, r.bottom);
            images_[kFocusDashV].Draw(dc, r.left, r.top + 1);
            images_[kFocusDashV].Draw(dc, r.right, r.top + 1);
            if (kind_ == kRadio)
                dc.DrawFocusRect(&t);
        }
        dc.SetTextColor(textColour_);
    }
    ::DrawText(dc, text, -1, &t, textFormat_);
    dc.SelectObject(oldFont);
    // The rectangle is taken afresh because r may have been shrunk above, and copying by r would
    // miss the outer pixels.
    CRect item(dis->rcItem);
    target->BitBlt(0, 0, item.Width(), item.Height(), &dc, 0, 0, SRCCOPY);
    // The canvas is destroyed before its DC and has to be deselected first for GDI to delete it.
    dc.SelectObject(oldBitmap);
}

void CxShadeButton::relayToTip(UINT message, WPARAM wParam, LPARAM lParam) {
    if (!tip_.m_hWnd)
        return;
    MSG msg{m_hWnd, message, wParam, lParam, 0, {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}};
    tip_.RelayEvent(&msg);
}

// Reports the background as erased: DrawItem copies a full bitmap over the item, and erasing first
// would flicker.
LRESULT CxShadeButton::OnEraseBkgnd(WPARAM, LPARAM) {
    return TRUE;
}

void CxShadeButton::OnLButtonDown(UINT flags, CPoint point) {
    relayToTip(WM_LBUTTONDOWN, flags, MAKELPARAM(point.x, point.y));
    if (hover_ && CancelLeaveTracking(m_hWnd))
        hover_ = false;
    Default();
    // Set only after Default, so a draw made during that call is not held back by the check at the
    // top of DrawItem.
    mouseDown_ = true;
}

void CxShadeButton::OnLButtonUp(UINT flags, CPoint point) {
    // A release counts only over the button itself. The check changes before Default, because the
    // standard button notifies its parent on release and a parent that then asks for the check has
    // to get the new state. A radio button can only be set this way, not cleared.
    if (kind_ != kPush && mouseDown_) {
        CPoint screen = point;
        ClientToScreen(&screen);
        if (::WindowFromPoint(screen) == m_hWnd)
            SetCheck(kind_ == kCheckBox ? !checked_ : BST_CHECKED);
    }
    relayToTip(WM_LBUTTONUP, flags, MAKELPARAM(point.x, point.y));
    mouseDown_ = false;
    Default();
}

void CxShadeButton::OnMouseMove(UINT flags, CPoint point) {
    relayToTip(WM_MOUSEMOVE, flags, MAKELPARAM(point.x, point.y));
    // During a captured press the pushed look is followed and no hover is started. Otherwise the
    // first move arms leave tracking and repaints once; later moves find hover_ set.
    if (mouseDown_ && holdsCapture()) {
        if (FollowPushedLook(*this))
            Invalidate();
    } else if (!hover_ && ArmLeaveTracking(m_hWnd)) {
        hover_ = true;
        Invalidate();
    }
    Default();
}

void CxShadeButton::OnLButtonDblClk(UINT flags, CPoint point) {
    // The second press of a quick pair arrives as a double click. Without this forwarding
    // mouseDown_ would stay false and the release would not change the check.
    SendMessage(WM_LBUTTONDOWN, flags, MAKELPARAM(point.x, point.y));
}

void CxShadeButton::OnKillFocus(CWnd*) {
    // Losing the focus in the middle of a press drops it, so the later release finds mouseDown_
    // false and toggles nothing.
    if (holdsCapture()) {
        ::ReleaseCapture();
        mouseDown_ = false;
    }
    Default();
}

void CxShadeButton::OnKeyDown(UINT key, UINT, UINT) {
    if (kind_ != kPush && key == VK_SPACE)
        SetCheck(kind_ == kCheckBox ? !checked_ : BST_CHECKED);
    Default();
}

void CxShadeButton::OnMouseLeave() {
    hover_ = false;
    Invalidate();
}

// Clears checked_ directly instead of through SetCheck. The tip returns to its unchecked text.
LRESULT CxShadeButton::OnRadioRelease(WPARAM, LPARAM) {
    if (checked_) {
        checked_ = false;
        if (tip_.m_hWnd)
            tip_.UpdateTipText(tipText_, this);
        Invalidate();
    }
    return 0;
}

LRESULT CxShadeButton::OnSetCheck(WPARAM wParam, LPARAM) {
    // A push button never takes a check, and any non-zero value counts as checked, so
    // BST_INDETERMINATE reads back as 1.
    checked_ = kind_ != kPush && wParam != 0;
    if (kind_ == kRadio && wParam != 0) {
        HWND parent = ::GetParent(m_hWnd);
        // Walks the dialog group round until it returns to this button. The release is posted, not
        // sent, so the other radio buttons clear only once their messages are handled, and for a
        // moment two can be checked.
        for (HWND item = ::GetNextDlgGroupItem(parent, m_hWnd, FALSE); item && item != m_hWnd;
             item = ::GetNextDlgGroupItem(parent, item, FALSE))
            ::PostMessage(item, WM_SHADE_RADIO_RELEASE, 0, 0);
    }
    if (tip_.m_hWnd) {
        tip_.Pop();
        showTipForCheck();
    }
    Invalidate();
    return 0;
}

LRESULT CxShadeButton::OnGetCheck(WPARAM, LPARAM) {
    return checked_;
}

void CxShadeButton::showTipForCheck() {
    tip_.UpdateTipText(checked_ && !checkedTipText_.IsEmpty() ? checkedTipText_ : tipText_, this);
}

// Null texts count as empty, and an empty checked text means that the first text serves both
// states. The first call creates the tip, which needs the button's window; later calls only change
// its text.
void CxShadeButton::SetTipTexts(LPCTSTR text, LPCTSTR checkedText) {
    tipText_ = text ? text : "";
    checkedTipText_ = checkedText ? checkedText : "";
    if (tip_.m_hWnd) {
        showTipForCheck();
        return;
    }
    LPCTSTR shown = checked_ && !checkedTipText_.IsEmpty() ? checkedTipText_ : tipText_;
    if (tip_.Create(this) && tip_.AddTool(this, shown)) {
        tip_.Activate(TRUE);
        // A tooltip wraps its text only once a maximum width is set.
        tip_.SetMaxTipWidth(kMaxTipWidth);
    }
}

// Expects logFont_ to be filled. The old font object is deleted first so that font_ can take the
// new one; if creation fails, DrawItem uses the system's default font.
bool CxShadeButton::remakeFont() {
    font_.DeleteObject();
    return font_.CreateFontIndirect(logFont_.get()) != FALSE;
}

bool CxShadeButton::SetFaceFont(LPCTSTR face, int height, int weight, BYTE italic, BYTE underline) {
    if (!logFont_)
        logFont_ = std::make_unique<LOGFONT>();
    // The name field holds 32 characters; clearing it and copying at most 31 keeps the terminator
    // even for a longer name. Fields not set here keep what an earlier SetLogFont gave them.
    std::memset(logFont_->lfFaceName, 0, sizeof logFont_->lfFaceName);
    if (face)
        std::strncpy(logFont_->lfFaceName, face, 31);
    logFont_->lfHeight = height;
    logFont_->lfWeight = weight;
    logFont_->lfItalic = italic;
    logFont_->lfUnderline = underline;
    return remakeFont();
}

// Copies the structure, so the caller's may go afterwards. Null is refused and leaves the current
// font in place.
bool CxShadeButton::SetLogFont(const LOGFONT* logFont) {
    if (!logFont)
        return false;
    if (!logFont_)
        logFont_ = std::make_unique<LOGFONT>();
    *logFont_ = *logFont;
    return remakeFont();
}

// Dialogs send BM_SETSTYLE as the default button moves, and a plain type in it would replace
// BS_OWNERDRAW and end the calls to DrawItem, so the style goes through OwnerDrawnStyle first. The
// kind stays as it is; ApplyButtonStyle changes that.
LRESULT CxShadeButton::OnSetStyle(WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(BM_SETSTYLE, OwnerDrawnStyle(wParam), lParam);
}
