/*
 * Runs the full-size drawing window, whose picture lives in a memory bitmap selected into canvas_;
 * drawing changes that bitmap, and Malen copies the invalidated part to the window. Mouse and key
 * messages become a shift state and a position, and Zeichenbewegung hands them to the handler of
 * the current mode. Sx and Sy hold the last position, Lx and Ly the anchor of a drag, with -1 for
 * none. Previews are inverted into the same bitmap, so a handler removes the old one with the
 * unchanged position, moves on, draws and inverts the new one. Colour, width and mode come from
 * the tool window's state.
 */
#include "inkpane/screen_form.h"

#include <algorithm>
#include <cstdio>

#include "inkpane/anwendungs_cursor.h"
#include "inkpane/pictures.h"
#include "inkpane/tool_form.h"
#include "inkpane/tool_geometry.h"
#include "inkpane/window_helpers.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/text_api.h"
#include "platform/window/control_messages.h"
#include "platform/window/input_api.h"
#include "platform/window/message_map.h"
#include "platform/window/paint_api.h"
#include "platform/window/win_messages.h"
#include "platform/window/win_styles.h"
#include "platform/window/window_api.h"

namespace inkpane {
namespace {

constexpr UINT kMemo1Id = 1;
constexpr COLORREF kMemo1Hintergrund = RGB(192, 192, 192);
constexpr char kMemo1Hinweis[] =
    "Zeilenumbruch einfügen mit Strg+Enter, Text übernehmen mit Enter, abbrechen mit ESC";
// A COLORREF holds red in its lowest byte, so this is green 196, and the next value is red 220.
constexpr COLORREF kHaekchenFarbe = 0x00C400;
constexpr COLORREF kKreuzFarbe = 0x0000DC;
constexpr const char* kStempelSchrift = "Wingdings";
constexpr const char* kHaekchenZeichen = "\xFC";
constexpr const char* kKreuzZeichen = "\xFB";

// The tools that drag a shape from an anchor and draw it on release. kBereich is also dragged but
// not listed, so callers name it separately.
bool IstFormWerkzeug(int modus) {
    switch (modus) {
    case kLinie:
    case kRechteck:
    case kPfeil:
    case kDoppelpfeil:
    case kEllipse:
    case kRechteckGefuellt:
    case kEllipseGefuellt:
        return true;
    default:
        return false;
    }
}

// Point size to the font height the device context takes, at 96 pixels per inch.
LONG PunktHoehe(int points) {
    // Adding 36, half of 72, rounds to the nearest pixel: 11 points give 1092 / 72 = 15, returned
    // as -15. The negative sign asks for the height of the characters without the internal
    // leading.
    return -static_cast<LONG>((points * 96 + 36) / 72);
}

// The caller owns the font and must deselect it everywhere before deleting it.
HFONT FettSchrift(const char* face, int points) {
    LOGFONT log{};
    log.lfHeight = PunktHoehe(points);
    log.lfWeight = FW_BOLD;
    std::snprintf(log.lfFaceName, LF_FACESIZE, "%s", face);
    return CreateFontIndirect(&log);
}

SIZE TextMass(HDC dc, const std::string& text) {
    SIZE size{};
    GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size;
}

} // namespace

TScreenForm::TScreenForm(TToolForm& tool) : tool_(tool) {
    canvas_ = CreateCompatibleDC(nullptr);
    // Without this, text and stamps would paint a filled box behind their letters.
    SetBkMode(canvas_, TRANSPARENT);
    // 13 is Enter and 27 is Esc. Both end the input in Memo1KeyPress, and for these two the
    // handler returns true.
    memo1_.OnKeyPress = [this](char key) {
        Memo1KeyPress(key);
        return key == 13 || key == 27;
    };
}

TScreenForm::~TScreenForm() {
    if (m_hWnd)
        Schliessen();
    // The canvas has to let go of the pen, the brush and the bitmap before these are deleted. The
    // fonts come last because font_ stays selected until the canvas itself is deleted.
    ZeichenObjekteLoesen();
    if (canvasBitmapVorher_)
        SelectObject(canvas_, canvasBitmapVorher_);
    DeleteDC(canvas_);
    BildErsetzen(drawing_, nullptr);
    for (HGDIOBJ font : {static_cast<HGDIOBJ>(font_), static_cast<HGDIOBJ>(stempelFont_)})
        if (font)
            DeleteObject(font);
}

// Selects stock objects before deleting its own, since an object must not be deleted while
// selected. It leaves a one pixel black pen and a hollow brush, which the previews and the outline
// shapes rely on.
void TScreenForm::ZeichenObjekteLoesen() {
    SelectObject(canvas_, GetStockObject(BLACK_PEN));
    SelectObject(canvas_, GetStockObject(NULL_BRUSH));
    for (HGDIOBJ* object : {reinterpret_cast<HGDIOBJ*>(&pen_), reinterpret_cast<HGDIOBJ*>(&brush_)}) {
        if (*object)
            DeleteObject(*object);
        *object = nullptr;
    }
}

// The window is created on the first call and reused later; each call starts again from a fresh
// copy of OrigScrBmp, so earlier drawing is gone. FALSE means that the window could not be
// created.
BOOL TScreenForm::Zeigen(const RECT& bounds) {
    ZeichnungSetzen(tool_.Bildsatz().OrigScrBmp);
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    if (!m_hWnd) {
        if (!CreateEx(0, AfxRegisterWndClass(0), "Inkpane", WS_POPUP, bounds.left, bounds.top, width, height,
                      tool_.m_hWnd, nullptr)) {
            return FALSE;
        }
        memo1_.Create(WS_CHILD | ES_MULTILINE | ES_AUTOHSCROLL, RECT{0, 0, 40, 20}, this, kMemo1Id);
        memo1Hinweis_.Create(this);
        memo1Hinweis_.AddTool(&memo1_, kMemo1Hinweis);
        PanelsErzeugen();
    }
    ::MoveWindow(m_hWnd, bounds.left, bounds.top, width, height, FALSE);
    // The text box starts hidden and empty, with the font of the current width.
    ::ShowWindow(memo1_.m_hWnd, SW_HIDE);
    memo1_.SetWindowText("");
    // Comes after the box is emptied, so that the measuring inside shrinks it to the size of an
    // empty text.
    TextSchriftSetzen();
    ::ShowWindow(m_hWnd, SW_SHOW);
    ::InvalidateRect(m_hWnd, nullptr, FALSE);
    return TRUE;
}

void TScreenForm::Schliessen() {
    // While this is set, OnClose lets a close through instead of passing it to the tool window.
    closing_ = true;
    DestroyWindow();
    closing_ = false;
}

// Takes a copy, so the caller keeps its picture. The canvas first gets its original bitmap back,
// because the old drawing is deleted next; a null picture leaves the canvas with that original
// one.
void TScreenForm::ZeichnungSetzen(HBITMAP picture) {
    if (canvasBitmapVorher_)
        SelectObject(canvas_, canvasBitmapVorher_);
    BildErsetzen(drawing_, BildKopie(picture));
    canvasBitmapVorher_ = drawing_ ? SelectObject(canvas_, drawing_) : nullptr;
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

// After this the previews have no position and draw nothing until the next mouse move sets one.
void TScreenForm::PositionenZuruecksetzen() {
    Sx = Sy = Lx = Ly = -1;
    BakSx = BakSy = BakLx = BakLy = -1;
}

// Keeps one state: mode, positions, region, the drawing and its background. The positions belong
// to the bitmap, which may contain a preview inverted at Sx, Sy; that preview can be removed only
// with the same values. A second call frees the previous copies.
void TScreenForm::RueckgaengigSichern() {
    DrawingState& state = tool_.ZustandAendern();
    state.BakModus = state.Modus;
    BakLx = Lx;
    BakLy = Ly;
    BakSx = Sx;
    BakSy = Sy;
    state.BakBereichRect = state.BereichRect;
    Bilder& bilder = tool_.Bildsatz();
    BildErsetzen(bilder.BackupBmp, BildKopie(drawing_));
    BildErsetzen(bilder.BackupOrigScrBmp, BildKopie(bilder.OrigScrBmp));
}

// False before the first Zeigen, when the box has no window, and also while the surface itself is
// hidden.
bool TScreenForm::TextboxSichtbar() const {
    return memo1_.m_hWnd && ::IsWindowVisible(memo1_.m_hWnd);
}

// Only what changed is repainted: the area a drawing call touched, grown by the pen's reach.
void TScreenForm::Geaendert(RECT area, int margin) {
    // Drawing goes to the canvas even without a window; there is just nothing to repaint.
    if (!m_hWnd)
        return;
    ::InflateRect(&area, margin + 1, margin + 1);
    ::InvalidateRect(m_hWnd, &area, FALSE);
}

void TScreenForm::StiftSetzen() {
    const DrawingState& state = tool_.Zustand();
    // Also puts the hollow brush back, so rectangles and ellipses drawn with this pen stay
    // unfilled.
    ZeichenObjekteLoesen();
    pen_ = CreatePen(PS_SOLID, state.Sdicke, state.Scol);
    SelectObject(canvas_, pen_);
    // The mask mode combines pen and picture bit by bit with AND, like a text marker: yellow over
    // white gives yellow, yellow over black stays black.
    SetROP2(canvas_, state.Smode == PenMode::Mask ? R2_MASKPEN : R2_COPYPEN);
}

void TScreenForm::FuellungSetzen() {
    const DrawingState& state = tool_.Zustand();
    ZeichenObjekteLoesen();
    // The border is one pixel wide whatever Sdicke says, so a filled shape does not outgrow the
    // dragged rectangle.
    pen_ = CreatePen(PS_SOLID, 1, state.Scol);
    brush_ = CreateSolidBrush(state.Scol);
    SelectObject(canvas_, pen_);
    SelectObject(canvas_, brush_);
    SetROP2(canvas_, state.Smode == PenMode::Mask ? R2_MASKPEN : R2_COPYPEN);
}

// R2_NOT flips the pixels under the pen, so drawing the same figure twice restores the picture.
// Each preview depends on this: the second call must use the same position and size as the first.
void TScreenForm::InvertierStift() {
    ZeichenObjekteLoesen();
    SetROP2(canvas_, R2_NOT);
}

void TScreenForm::Linie(int x1, int y1, int x2, int y2) {
    // Sets the start explicitly, and LineTo leaves the current position at the end point, which
    // itself is not drawn.
    MoveToEx(canvas_, x1, y1, nullptr);
    LineTo(canvas_, x2, y2);
    Geaendert(RechteckAusPunkten(x1, y1, x2, y2), tool_.Zustand().Sdicke);
}

void TScreenForm::StiftKreis(int r) {
    if (Sx == -1 || Sy == -1)
        return;
    InvertierStift();
    // Right and bottom are exclusive, hence the 1: r = 4 gives a circle 9 pixels wide with the
    // position in its centre.
    const RECT box = {Sx - r, Sy - r, Sx + r + 1, Sy + r + 1};
    Ellipse(canvas_, box.left, box.top, box.right, box.bottom);
    Geaendert(box, 0);
}

void TScreenForm::RadiererRahmen(int v, int u) {
    if (Sx == -1 || Sy == -1)
        return;
    InvertierStift();
    // The same 2 * v + 1 by 2 * u + 1 pixels that Radiererbewegung copies, so the frame shows
    // exactly what would be erased.
    const RECT box = {Sx - v, Sy - u, Sx + v + 1, Sy + u + 1};
    Rectangle(canvas_, box.left, box.top, box.right, box.bottom);
    Geaendert(box, 0);
}

void TScreenForm::HaekchenVorschau() {
    if (Sx == -1 || Sy == -1)
        return;
    InvertierStift();
    const int t = HaekchenEinheit(tool_.Zustand().Sdicke);
    // The tick's corners around the position: with t = 2 they lie at (-10, 0), (-6, +6) and (+4,
    // -8).
    const POINT points[] = {{Sx - 5 * t, Sy}, {Sx - 3 * t, Sy + 3 * t}, {Sx + 2 * t, Sy - 4 * t}};
    Polyline(canvas_, points, 3);
    Geaendert({Sx - 5 * t, Sy - 4 * t, Sx + 2 * t + 1, Sy + 3 * t + 1}, 1);
}

void TScreenForm::KreuzVorschau() {
    if (Sx == -1 || Sy == -1)
        return;
    InvertierStift();
    const int k = KreuzEinheit(tool_.Zustand().Sdicke);
    // LineTo leaves out its last pixel, so the ends go one further: k = 3 covers -3 to +3 on both
    // diagonals.
    Linie(Sx - k, Sy - k, Sx + k + 1, Sy + k + 1);
    Linie(Sx - k, Sy + k, Sx + k + 1, Sy - k - 1);
}

void TScreenForm::PfeilZeichnen(int x1, int y1, int x2, int y2, bool schaft) {
    if (schaft)
        Linie(x1, y1, x2, y2);
    // Both strokes of the head start at the tip, x2 and y2, so the order of the points decides
    // where the arrow points.
    for (const POINT& end : PfeilSpitzen(x1, y1, x2, y2, PfeilLaenge(tool_.Zustand().Sdicke)))
        Linie(x2, y2, end.x, end.y);
}

void TScreenForm::DoppelpfeilZeichnen(int x1, int y1, int x2, int y2) {
    PfeilZeichnen(x1, y1, x2, y2, true);
    // The ends are swapped for the second head and the shaft is left out. Inverting the shaft a
    // second time would wipe it out of the preview.
    PfeilZeichnen(x2, y2, x1, y1, false);
}

// The figure of a drag tool from the anchor to the position, with the pen and brush selected.
void TScreenForm::Figur(int modus) {
    // Rectangles and ellipses use the sorted corners, so a drag up or to the left works too. Lines
    // and arrows take the raw points, because their direction matters.
    const RECT r = RechteckAusPunkten(Lx, Ly, Sx, Sy);
    switch (modus) {
    case kLinie:
        Linie(Lx, Ly, Sx, Sy);
        return;
    case kPfeil:
        PfeilZeichnen(Lx, Ly, Sx, Sy, true);
        return;
    case kDoppelpfeil:
        DoppelpfeilZeichnen(Lx, Ly, Sx, Sy);
        return;
    case kRechteck:
    case kRechteckGefuellt:
    case kBereich:
        Rectangle(canvas_, r.left, r.top, r.right, r.bottom);
        break;
    case kEllipse:
    case kEllipseGefuellt:
        Ellipse(canvas_, r.left, r.top, r.right, r.bottom);
        break;
    default:
        return;
    }
    // The line tools returned earlier, since Linie reports its own area.
    Geaendert(r, tool_.Zustand().Sdicke);
}

void TScreenForm::ObjektVorschau() {
    // Needs both anchor and position, so calling it before a drag has begun changes nothing.
    if (Sx == -1 || Sy == -1 || Lx == -1 || Ly == -1)
        return;
    const int modus = tool_.Zustand().Modus;
    if (!IstFormWerkzeug(modus) && modus != kBereich)
        return;
    InvertierStift();
    Figur(modus);
}

void TScreenForm::Textrahmen() {
    // With the box open no bar is shown, and without a position there is nothing to invert.
    if (TextboxSichtbar() || Sx == -1 || Sy == -1)
        return;
    InvertierStift();
    RECT box;
    ::GetWindowRect(memo1_.m_hWnd, &box);
    // Two pixels wide, as high as the box and ending at the position: a box 20 high at Sy = 100
    // gives rows 80 to 99. Textbewegung puts the box into the same place on a click.
    const RECT bar = {Sx, Sy - (box.bottom - box.top), Sx + 2, Sy};
    Rectangle(canvas_, bar.left, bar.top, bar.right, bar.bottom);
    Geaendert(bar, 0);
}

void TScreenForm::SetzeZeichen(int x, int y, const char* text, const char* fontName, COLORREF colour) {
    // The previous stamp font is free to go, because the last call put the earlier font back into
    // the canvas.
    if (stempelFont_)
        DeleteObject(stempelFont_);
    stempelFont_ = FettSchrift(fontName, StempelGroesse(tool_.Zustand().Sdicke));
    HGDIOBJ vorher = SelectObject(canvas_, stempelFont_);
    ZeichenObjekteLoesen();
    // With centred alignment x is the middle of the sign, while the vertical centring is done by
    // hand with h / 2.
    SetTextAlign(canvas_, TA_CENTER | TA_TOP);
    const std::string zeichen = text;
    const SIZE size = TextMass(canvas_, zeichen);
    const int h = size.cy;
    // A black copy one pixel to the right and down goes first and shows as a shadow behind the
    // coloured sign.
    SetTextColor(canvas_, 0);
    TextOut(canvas_, x + 1, y - h / 2 + 1, text, static_cast<int>(zeichen.size()));
    SetTextColor(canvas_, colour);
    TextOut(canvas_, x, y - h / 2, text, static_cast<int>(zeichen.size()));
    SelectObject(canvas_, vorher);
    // The typed text is drawn with left alignment, so the canvas must not keep the centred one.
    SetTextAlign(canvas_, TA_LEFT | TA_TOP);
    Geaendert({x - size.cx / 2, y - h / 2, x + size.cx / 2 + 1, y + h / 2 + 1}, 2);
}

// The box and the canvas get the new font before the old one is deleted, as both may still be
// using it. Memo1Change comes last because it measures with font_.
void TScreenForm::TextSchriftSetzen() {
    HFONT neu = FettSchrift("Arial", TextGroesse(tool_.Zustand().Sdicke));
    if (memo1_.m_hWnd)
        memo1_.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(neu), FALSE);
    SelectObject(canvas_, neu);
    if (font_)
        DeleteObject(font_);
    font_ = neu;
    if (memo1_.m_hWnd)
        Memo1Change();
}

void TScreenForm::TextfarbeAktualisieren() {
    if (tool_.Zustand().Modus != kText)
        return;
    // The box takes its colour when it repaints, through Memo1Farben. The focus goes back to it so
    // that typing can continue after a colour was chosen elsewhere.
    textFarbe_ = tool_.Zustand().Scol;
    if (TextboxSichtbar()) {
        ::InvalidateRect(memo1_.m_hWnd, nullptr, TRUE);
        ::SetFocus(memo1_.m_hWnd);
    }
}

// The box grows with its text: the widest line plus "xxx", and one line height per line or up to
// the caret's line.
void TScreenForm::Memo1Change() {
    SelectObject(canvas_, font_);
    int width = TextMass(canvas_, "xxx").cx;
    const int zeilen = std::max(1, memo1_.GetLineCount());
    for (int i = 0; i < zeilen; ++i) {
        char line[1024] = {};
        // GetLine does not end the text with a zero, so the returned length decides how much of
        // the buffer is used.
        const int length = memo1_.GetLine(i, line, sizeof line - 1);
        width = std::max<int>(width,
                              TextMass(canvas_, std::string(line, static_cast<size_t>(length)) + "xxx").cx);
    }
    // -1 asks for the line of the caret.
    const int caretZeile = memo1_.LineFromChar(-1);
    const int height = std::max(caretZeile + 1, zeilen) * TextMass(canvas_, "X").cy;
    // Width and height change, the top-left corner stays.
    const RECT box = LageImEltern(memo1_.m_hWnd);
    ::MoveWindow(memo1_.m_hWnd, box.left, box.top, width, height, TRUE);
}

// Enter draws the text, Esc discards it, and Ctrl+Enter arrives as 10 and inserts a line break.
// Other keys leave here without effect.
void TScreenForm::Memo1KeyPress(char key) {
    if (key == 13) {
        TextUebernehmen();
    } else if (key == 27) {
        memo1_.SetWindowText("");
        ::ShowWindow(memo1_.m_hWnd, SW_HIDE);
    } else if (key == 10) {
        memo1_.ReplaceSel("\r\n");
        Memo1Change();
        return;
    } else {
        return;
    }
    // Mouse moves with the box open updated Sx and Sy without a bar. The next Textbewegung begins
    // by inverting the bar there, so it has to be on the canvas now; otherwise that call would
    // leave a stray one.
    Textrahmen();
}

void TScreenForm::TextUebernehmen() {
    if (!TextboxSichtbar())
        return;
    // The box's place on the surface becomes the place of the text.
    RECT area = LageImEltern(memo1_.m_hWnd);
    ::ShowWindow(memo1_.m_hWnd, SW_HIDE);
    const std::string text = FensterText(memo1_);
    const int length = static_cast<int>(text.size());
    SelectObject(canvas_, font_);
    ZeichenObjekteLoesen();
    SetTextAlign(canvas_, TA_LEFT | TA_TOP);
    const DrawingState& state = tool_.Zustand();
    // The shadow is left out for small text and for black, on which it could not be told apart.
    if (TextGroesse(state.Sdicke) >= 20 && state.Scol != 0) {
        RECT shadow = area;
        ::OffsetRect(&shadow, 1, 1);
        SetTextColor(canvas_, 0);
        // DT_NOCLIP lets the text run past the box, which is why the repainted area below is
        // widened by the box's full width.
        DrawText(canvas_, text.c_str(), length, &shadow, DT_LEFT | DT_TOP | DT_NOCLIP);
    }
    SetTextColor(canvas_, textFarbe_);
    DrawText(canvas_, text.c_str(), length, &area, DT_LEFT | DT_TOP | DT_NOCLIP);
    memo1_.SetWindowText("");
    Geaendert(area, area.right - area.left);
}

void TScreenForm::Stiftbewegung(TShiftState shift, int x, int y) {
    // Computed once, so that the circle removed and the circle drawn have the same size.
    const int r = tool_.Zustand().Sdicke / 2;
    StiftKreis(r);
    Sx = x;
    Sy = y;
    if ((shift & ssLeft) && Sx != -1) {
        StiftSetzen();
        POINT from;
        // The stroke goes on from the canvas's current position: Img1MouseDown puts it at the
        // click and each LineTo moves it along. The circle does not disturb it, since Ellipse
        // leaves the current position alone.
        GetCurrentPositionEx(canvas_, &from);
        LineTo(canvas_, Sx, Sy);
        Geaendert(RechteckAusPunkten(from.x, from.y, Sx, Sy), tool_.Zustand().Sdicke);
    }
    StiftKreis(r);
}

void TScreenForm::Radiererbewegung(TShiftState shift, int x, int y) {
    const int v = RadiererHalbBreite(tool_.Zustand().Sdicke);
    const int u = RadiererHalbHoehe(tool_.Zustand().Sdicke);
    RadiererRahmen(v, u);
    Sx = x;
    Sy = y;
    if ((shift & ssLeft) && Sx != -1) {
        HDC background = CreateCompatibleDC(nullptr);
        HGDIOBJ vorher = SelectObject(background, tool_.Bildsatz().OrigScrBmp);
        // Erasing copies the same area back from the background picture, so drawing disappears and
        // the screenshot beneath returns.
        BitBlt(canvas_, Sx - v, Sy - u, 2 * v + 1, 2 * u + 1, background, Sx - v, Sy - u, SRCCOPY);
        SelectObject(background, vorher);
        DeleteDC(background);
        Geaendert({Sx - v, Sy - u, Sx + v + 1, Sy + u + 1}, 0);
    }
    RadiererRahmen(v, u);
}

void TScreenForm::Formbewegung(TShiftState shift, int x, int y) {
    const DrawingState& state = tool_.Zustand();
    const bool gefuellt = state.Modus == kRechteckGefuellt || state.Modus == kEllipseGefuellt;
    // A filled shape has no pen width to show, so its pointer circle is the smallest.
    const int r = gefuellt ? 1 : state.Sdicke / 2;
    // Both previews are removed with the old position, before Sx and Sy change.
    StiftKreis(r);
    ObjektVorschau();
    Sx = x;
    Sy = y;
    // Remembers whether a drag was running before this event, as the anchor may be set below.
    const bool anker = Lx != -1 && Ly != -1;
    if ((shift & ssShift) && anker && Sx != -1) {
        // With Shift held, lines and arrows snap to steps of 45 degrees, while the other shapes
        // become a square or a circle.
        const bool gerade = state.Modus == kLinie || state.Modus == kPfeil || state.Modus == kDoppelpfeil;
        const POINT p =
            ShiftBeschraenkt(gerade ? Beschraenkung::Richtung45 : Beschraenkung::Quadrat, {Lx, Ly}, {Sx, Sy});
        Sx = p.x;
        Sy = p.y;
    }
    StiftKreis(r);
    if (shift & ssLeft) {
        if (!anker) {
            // The first event with the left button down becomes the anchor; later ones just move
            // the free end.
            Lx = Sx;
            Ly = Sy;
        }
        ObjektVorschau();
    } else if (anker) {
        // The drag is over. The circle inverted a few lines above is removed again, or it would
        // stay in the picture beneath the finished shape.
        StiftKreis(r);
        // A release away from the surface (the position already gone) abandons the shape.
        if (Sx != -1 && Sy != -1) {
            if (gefuellt)
                FuellungSetzen();
            else
                StiftSetzen();
            Figur(state.Modus);
        }
        // With no position left, the next move finds no preview to remove.
        Lx = Ly = Sx = Sy = -1;
    }
}

void TScreenForm::Stempelbewegung(TShiftState shift, int x, int y) {
    const bool haekchen = tool_.Zustand().Modus == kHaekchen;
    const auto vorschau = [this, haekchen] { haekchen ? HaekchenVorschau() : KreuzVorschau(); };
    vorschau();
    Sx = x;
    Sy = y;
    // Lx and Ly serve as a mark that this press has already set its stamp. Img1MouseUp clears
    // them, so holding the button and moving does not stamp again.
    if ((shift & ssLeft) && Lx == -1 && Ly == -1 && Sx != -1) {
        Lx = Sx;
        Ly = Sy;
        if (haekchen)
            SetzeZeichen(Sx, Sy, kHaekchenZeichen, kStempelSchrift, kHaekchenFarbe);
        else
            SetzeZeichen(Sx, Sy, kKreuzZeichen, kStempelSchrift, kKreuzFarbe);
    }
    // Inverted again after the stamp was drawn, so the preview lies on top and can be removed by
    // the next move.
    vorschau();
}

void TScreenForm::Textbewegung(TShiftState shift, int x, int y) {
    Textrahmen();
    Sx = x;
    Sy = y;
    if ((shift & ssLeft) && Sx != -1) {
        Lx = Sx;
        Ly = Sy;
        // The colour is fixed at the click; a later change reaches the open box through
        // TextfarbeAktualisieren.
        textFarbe_ = tool_.Zustand().Scol;
        RECT box;
        ::GetWindowRect(memo1_.m_hWnd, &box);
        ::MoveWindow(memo1_.m_hWnd, Sx, Sy - (box.bottom - box.top), box.right - box.left,
                     box.bottom - box.top, FALSE);
        Memo1Change();
        ::ShowWindow(memo1_.m_hWnd, SW_SHOW);
        ::SetFocus(memo1_.m_hWnd);
        // The bar was removed on entry and the box is open now, so the positions are cleared and
        // the call below draws nothing.
        Sx = Sy = Lx = Ly = -1;
    }
    Textrahmen();
}

void TScreenForm::Zeichenbewegung(TShiftState shift, int x, int y) {
    const int modus = tool_.Zustand().Modus;
    if (modus == kStift)
        Stiftbewegung(shift, x, y);
    else if (modus == kRadierer)
        Radiererbewegung(shift, x, y);
    else if (IstFormWerkzeug(modus))
        Formbewegung(shift, x, y);
    else if (modus == kText)
        Textbewegung(shift, x, y);
    else if (modus == kHaekchen || modus == kKreuz)
        Stempelbewegung(shift, x, y);
    else if (modus == kBereich)
        Bereichbewegung(shift, x, y);
    else if (modus == kZoomansicht)
        Zoombewegung(shift, x, y);
    else {
        // The remaining modes draw nothing into the picture; they record the position for the
        // magnifier.
        Sx = x;
        Sy = y;
        Lupe();
    }
}

void TScreenForm::Img1MouseDown(TShiftState shift, int x, int y) {
    if (!::IsWindowVisible(tool_.m_hWnd))
        ::ShowWindow(tool_.m_hWnd, SW_SHOWNOACTIVATE);
    // A right or middle press finishes a shape being dragged with the left button, as a plain move.
    if (shift & (ssRight | ssMiddle)) {
        // With the left flag gone Zeichenbewegung sees a release, so Formbewegung draws the shape
        // for good and drops the anchor.
        shift &= ~ssLeft;
        Zeichenbewegung(shift, x, y);
    }
    MausShift = shift & ssLeft;
    if (!(shift & ssLeft))
        return;
    DrawingState& state = tool_.ZustandAendern();
    // Switches between the factors: 2 becomes 4, and 4 + 2 = 6 exceeds 4 and falls back to 2.
    if (state.Modus == kLupe)
        state.LupeFak = state.LupeFak + 2 > 4 ? 2 : state.LupeFak + 2;
    if (state.Modus == kZoomansicht)
        ZoomDruck(shift);
    // Taken before the first stroke of this press, so the copy holds the picture as it was before
    // it, together with the positions of the preview in it.
    RueckgaengigSichern();
    // The starting point of a pen stroke, read back in Stiftbewegung.
    MoveToEx(canvas_, x, y, nullptr);
    Zeichenbewegung(shift, x, y);
    // The undo copy of a text click holds neither the bar nor the click position.
    if (state.Modus == kText)
        RueckgaengigSichern();
}

void TScreenForm::Img1MouseMove(TShiftState shift, int x, int y) {
    // A right or middle button held down outranks the left one, so the move counts as one without
    // a pressed button.
    if (shift & (ssRight | ssMiddle))
        shift &= ~ssLeft;
    MausShift = shift & ssLeft;
    Zeichenbewegung(shift, x, y);
}

void TScreenForm::Img1MouseUp(TShiftState shift, int x, int y) {
    if (shift & (ssRight | ssMiddle))
        shift &= ~ssLeft;
    MausShift = shift & ssLeft;
    const int modus = tool_.Zustand().Modus;
    if (IstFormWerkzeug(modus) || modus == kBereich) {
        // The shape was already finished by another button, or never begun, so this release has
        // nothing to draw.
        if (Lx == -1 || Ly == -1)
            return;
        Zeichenbewegung(shift, x, y);
    }
    Lx = Ly = -1;
}

// Shift runs the last position through the handler again, with the remembered left button, so a
// running shape snaps without waiting for the mouse to move.
void TScreenForm::FormKeyDown(UINT key) {
    const TShiftState tasten = ShiftAusTasten();
    if (tasten & ssShift)
        Zeichenbewegung(tasten | MausShift, Sx, Sy);
    const int modus = tool_.Zustand().Modus;
    // Ctrl has to be held alone, without Shift or Alt.
    if (modus == kZoomansicht && (tasten & (ssShift | ssAlt | ssCtrl)) == ssCtrl)
        ZoomFadenkreuz(true);
    if (modus == kZoomansicht && key == 'F')
        UmschaltFGedrueckt = true;
    if (modus == kBereich && key >= VK_LEFT && key <= VK_DOWN) {
        // The codes of the arrow keys follow each other as left, up, right, down, so the
        // difference to VK_LEFT is the index: VK_UP gives 1 and moves the region by (0, -1).
        static constexpr POINT kSchritte[] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};
        SetAuswahlBereichOffset(kSchritte[key - VK_LEFT].x, kSchritte[key - VK_LEFT].y);
    }
}

void TScreenForm::FormKeyUp(UINT key) {
    if (key == VK_CONTROL && tool_.Zustand().Modus == kZoomansicht)
        ZoomFadenkreuz(false);
    if (tool_.Zustand().Modus == kZoomansicht && !(ShiftAusTasten() & ssCtrl))
        Img2CursorSetzen(LoadCursor(nullptr, IDC_ARROW));
    // Uses the true mouse position from maus_, since Sx and Sy may still hold the point that Shift
    // had snapped to.
    if (key == VK_SHIFT)
        Zeichenbewegung(ShiftAusTasten() | MausShift, maus_.x, maus_.y);
    UmschaltFGedrueckt = false;
}

// Picks the pointer for the zoom view: a hand while the left button is held, otherwise the arrow.
// MauszeigerMode 2 hides the pointer in all modes.
void TScreenForm::SetMauszeiger() {
    const bool verborgen = tool_.Optionen().MauszeigerMode == 2;
    const int modus = tool_.Zustand().Modus;
    if (verborgen || modus != kZoomansicht)
        img2Cursor_ = nullptr;
    else
        img2Cursor_ = (MausShift & ssLeft) ? HandCursor() : LoadCursor(nullptr, IDC_ARROW);
    ::SetCursor(Mauszeiger());
}

HCURSOR TScreenForm::Mauszeiger() const {
    // A null cursor makes SetCursor show none.
    if (tool_.Optionen().MauszeigerMode == 2)
        return nullptr;
    return Img2.Visible ? img2Cursor_ : LoadCursor(nullptr, IDC_ARROW);
}

void TScreenForm::Img2CursorSetzen(HCURSOR cursor) {
    // A hidden pointer stays hidden whatever the zoom view asks for.
    if (tool_.Optionen().MauszeigerMode == 2)
        return;
    img2Cursor_ = cursor;
    ::SetCursor(Mauszeiger());
}

void TScreenForm::Malen() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(m_hWnd, &ps);
    const RECT& area = ps.rcPaint;
    // The zoom view replaces the picture as a whole. Otherwise just the invalidated part is copied
    // from the canvas, at the same coordinates.
    if (Img2.Visible)
        Img2.Malen(dc, area);
    else
        BitBlt(dc, area.left, area.top, area.right - area.left, area.bottom - area.top, canvas_, area.left,
               area.top, SRCCOPY);
    EndPaint(m_hWnd, &ps);
}

// The text box's colour request and its changes are answered here, ahead of the class library,
// which would hand the colour request to the box itself and answer a routed change with 1.
LRESULT TScreenForm::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CTLCOLOREDIT && reinterpret_cast<HWND>(lParam) == memo1_.m_hWnd)
        return Memo1Farben(reinterpret_cast<HDC>(wParam));
    if (message == WM_COMMAND && LOWORD(wParam) == kMemo1Id && HIWORD(wParam) == EN_CHANGE) {
        Memo1Change();
        return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// The text box shows its text in the colour it will be drawn in, on silver.
LRESULT TScreenForm::Memo1Farben(HDC dc) {
    SetTextColor(dc, textFarbe_);
    SetBkColor(dc, kMemo1Hintergrund);
    // The stock brush has the same silver as the text's background, so the box looks even. A stock
    // object need not be deleted.
    return reinterpret_cast<LRESULT>(GetStockObject(LTGRAY_BRUSH));
}

// The three presses share one handler, while the right release has its own because it may open the
// context menu.
BEGIN_MESSAGE_MAP(TScreenForm, CWnd)
ON_WM_PAINT()
ON_MESSAGE(WM_ERASEBKGND, &TScreenForm::OnEraseBackground)
ON_MESSAGE(WM_LBUTTONDOWN, &TScreenForm::OnMausGedrueckt)
ON_MESSAGE(WM_RBUTTONDOWN, &TScreenForm::OnMausGedrueckt)
ON_MESSAGE(WM_MBUTTONDOWN, &TScreenForm::OnMausGedrueckt)
ON_MESSAGE(WM_MOUSEMOVE, &TScreenForm::OnMausBewegt)
ON_MESSAGE(WM_LBUTTONUP, &TScreenForm::OnMausLosgelassen)
ON_MESSAGE(WM_RBUTTONUP, &TScreenForm::OnRechteMausLosgelassen)
ON_MESSAGE(WM_MBUTTONUP, &TScreenForm::OnMausLosgelassen)
ON_WM_KEYDOWN()
ON_WM_KEYUP()
ON_WM_SETCURSOR()
ON_WM_CLOSE()
END_MESSAGE_MAP()

void TScreenForm::OnPaint() {
    Malen();
}

// The picture covers the whole surface.
LRESULT TScreenForm::OnEraseBackground(WPARAM, LPARAM) {
    return 1;
}

// Any button holds the mouse until the last one is released.
POINT TScreenForm::MausMerken(LPARAM lParam) {
    // The macros read signed values: with the mouse captured, positions left of or above the
    // window arrive as negative numbers.
    maus_ = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    return maus_;
}

LRESULT TScreenForm::OnMausGedrueckt(WPARAM wParam, LPARAM lParam) {
    const POINT punkt = MausMerken(lParam);
    ::SetCapture(m_hWnd);
    Img1MouseDown(ShiftAusMaus(wParam), punkt.x, punkt.y);
    return 0;
}

LRESULT TScreenForm::OnMausBewegt(WPARAM wParam, LPARAM lParam) {
    const POINT punkt = MausMerken(lParam);
    Img1MouseMove(ShiftAusMaus(wParam), punkt.x, punkt.y);
    return 0;
}

LRESULT TScreenForm::OnMausLosgelassen(WPARAM wParam, LPARAM lParam) {
    const POINT punkt = MausMerken(lParam);
    // The flags name the buttons still down after this release, so the capture ends with the last
    // of them.
    if (!(wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)))
        ::ReleaseCapture();
    Img1MouseUp(ShiftAusMaus(wParam), punkt.x, punkt.y);
    return 0;
}

// The context menu opens when the right button comes up alone.
LRESULT TScreenForm::OnRechteMausLosgelassen(WPARAM wParam, LPARAM lParam) {
    // The release is handled in full first, so the capture is gone before the menu opens.
    OnMausLosgelassen(wParam, lParam);
    if (!(wParam & (MK_LBUTTON | MK_MBUTTON))) {
        POINT screen = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        ::ClientToScreen(m_hWnd, &screen);
        tool_.PopupMenu1Zeigen(screen);
    }
    return 0;
}

void TScreenForm::OnKeyDown(UINT nChar, UINT, UINT) {
    FormKeyDown(nChar);
}

void TScreenForm::OnKeyUp(UINT nChar, UINT, UINT) {
    FormKeyUp(nChar);
}

BOOL TScreenForm::OnSetCursor(CWnd*, UINT, UINT) {
    ::SetCursor(Mauszeiger());
    // TRUE ends the handling, so the default cursor is not set over this one.
    return TRUE;
}

// Alt+F4 on the surface ends the whole program, through the tool window's own close.
void TScreenForm::OnClose() {
    // Posted, not sent, so this handler has returned before the tool window begins to close.
    if (!closing_ && tool_.WinZustand() != 2) {
        ::PostMessage(tool_.m_hWnd, WM_CLOSE, 0, 0);
        return;
    }
    CWnd::OnClose();
}

} // namespace inkpane
