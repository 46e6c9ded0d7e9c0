// The tools of the surface that do not draw: the selection area, the magnifier and the zoom view.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "inkpane/anwendungs_cursor.h"
#include "inkpane/pictures.h"
#include "inkpane/screen_form.h"
#include "inkpane/tool_form.h"
#include "inkpane/tool_geometry.h"
#include "inkpane/utility_routines.h"
#include "inkpane/zeichenhilfen.h"
#include "platform/controls/clipboard_text.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/gdi/text_api.h"
#include "platform/window/win_messages.h"
#include "platform/window/win_styles.h"
#include "platform/window/window_api.h"

namespace inkpane {
namespace {

constexpr COLORREF kPanelGrau = 0xEEEEEE;
constexpr COLORREF kPanelWeiss = 0xFFFFFF;
constexpr SIZE kBereichInfoGroesse = {234, 19};
constexpr SIZE kInfoPanGroesse = {266, 19};
// Layer pixels are 0x00RRGGBB, while a COLORREF has red in its low byte; black and white are the
// same in both orders.
constexpr uint32_t kLupenRahmen = 0x000000;
constexpr uint32_t kLupenGrund = 0xFFFFFF;

std::string Koordinaten(int x, int y) {
    return "(" + std::to_string(x) + "," + std::to_string(y) + ")";
}

// A line of text into a pixel block, black on light grey, as the magnifier labels its factor.
void LupenBeschriftung(std::vector<uint32_t>& pixels, int width, int height, const std::string& text) {
    // GDI cannot write into the pixel vector, so the text goes into a bitmap of the same size and
    // is copied over from there. The vector must hold width times height pixels.
    HBITMAP label = CreateBitmap(width, height, 1, 32, nullptr);
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, label);
    LOGFONT log{};
    log.lfHeight = -11;
    std::snprintf(log.lfFaceName, LF_FACESIZE, "%s", "MS Sans Serif");
    HFONT font = CreateFontIndirect(&log);
    HGDIOBJ oldFont = SelectObject(dc, font);
    SIZE extent{};
    GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &extent);
    // Starts at (1, 1) to leave the magnifier's one-pixel frame alone, and is cut to the block if
    // the text is larger.
    const RECT box = {1, 1, std::min(width, 1 + extent.cx), std::min(height, 1 + extent.cy)};
    // The new bitmap has no defined content, so the box is filled before the text; only this box
    // is copied back and the rest of the magnified picture stays.
    FlaecheFuellen(dc, box, kPanelGrau);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, 0);
    TextOut(dc, 1, 1, text.c_str(), static_cast<int>(text.size()));
    // Font and bitmap must be selected out before they are deleted or read.
    SelectObject(dc, oldFont);
    DeleteObject(font);
    SelectObject(dc, old);
    DeleteDC(dc);
    SIZE size{};
    const std::vector<uint32_t> drawn = BitmapPixel(label, size);
    DeleteObject(label);
    for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x)
            pixels[static_cast<size_t>(y) * width + x] = drawn[static_cast<size_t>(y) * width + x];
}

} // namespace

SIZE TScreenForm::Flaeche() const {
    return BildGroesse(drawing_);
}

void TScreenForm::PanelsErzeugen() {
    // The four edges are one-pixel panels, which AuswahlBereichZeigen places around the selection.
    for (TInfoPanel* edge : {&BereichX1Pan, &BereichX2Pan, &BereichY1Pan, &BereichY2Pan})
        edge->Erzeugen(this, TInfoPanel::Art::Gepunktet, kPanelWeiss, false, false);
    BereichInfoPan.Erzeugen(this, TInfoPanel::Art::Text, kPanelGrau, false, true);
    // This is the one panel given a mouse handler: dragging it moves the selection.
    BereichInfoPan.OnMouse = [this](UINT message, WPARAM flags, POINT point) {
        BereichInfoPanMaus(message, flags, point);
    };
    FadenkreuzInfoPan.Erzeugen(this, TInfoPanel::Art::Text, kPanelWeiss, true, false);
    // A left edge of -1 is also how PanelAusweichen recognises that a panel sits on the left side.
    FadenkreuzInfoPan.Verschieben(-1, -1, kInfoPanGroesse.cx, kInfoPanGroesse.cy);
    ZoomInfoPan.Erzeugen(this, TInfoPanel::Art::Text, kPanelWeiss, true, false);
    ZoomInfoPan.Verschieben(-1, -1, kInfoPanGroesse.cx, kInfoPanGroesse.cy);
}

// ---- selection area ----

void TScreenForm::BereichFadenkreuz() {
    // Drawn with an inverting pen, so a second call at the same position removes the cross. Sx and
    // Sy must therefore not change between drawing and removing it.
    if (Sx == -1 || Sy == -1)
        return;
    const SIZE area = Flaeche();
    InvertierStift();
    Linie(0, Sy, area.cx, Sy);
    Linie(Sx, 0, Sx, area.cy);
}

void TScreenForm::BereichUebernehmen() {
    DrawingState& state = tool_.ZustandAendern();
    // A missing point, or a press and release on the same pixel, leaves no selection, stored as -1
    // in all four edges.
    if (Lx == -1 || Ly == -1 || Sx == -1 || Sy == -1 || (Lx == Sx && Ly == Sy))
        state.BereichRect = {-1, -1, -1, -1};
    else
        state.BereichRect = RechteckAusPunkten(Lx, Ly, Sx, Sy);
    AuswahlBereichZeigen();
}

void TScreenForm::PanelAusweichen(TInfoPanel& panel) {
    const RECT lage = panel.Lage();
    // Moves the panel only when the mouse is over it, to the other side at the same height. With a
    // surface 1920 wide and a panel of 266 the right place is 1920 - 266 + 1 = 1655, one pixel
    // over the edge just as -1 is on the left.
    if (Sx == -1 || Sy == -1 || !PunktImRechteck({Sx, Sy}, lage))
        return;
    const int width = lage.right - lage.left;
    const int left = lage.left == -1 ? Flaeche().cx - width + 1 : -1;
    panel.Verschieben(left, lage.top, width, lage.bottom - lage.top);
}

void TScreenForm::BereichInfoSetzen() {
    std::string text;
    if (Sx != -1 && Sy != -1) {
        // Before a drag there is only the mouse position to show; with an anchor it is both
        // corners and the size.
        if (Lx == -1 || Ly == -1) {
            text = Koordinaten(Sx, Sy);
        } else {
            const int x1 = std::min(Lx, Sx), x2 = std::max(Lx, Sx);
            const int y1 = std::min(Ly, Sy), y2 = std::max(Ly, Sy);
            // Both corners belong to the area, hence the + 1: from x 10 to x 109 is a width of
            // 100.
            text = Koordinaten(x1, y1) + " - " + Koordinaten(x2, y2) + "  B:" + std::to_string(x2 - x1 + 1) +
                   " H:" + std::to_string(y2 - y1 + 1);
        }
    }
    FadenkreuzInfoPan.TextSetzen(text);
    PanelAusweichen(FadenkreuzInfoPan);
}

void TScreenForm::Bereichbewegung(TShiftState shift, int x, int y) {
    // Cross and preview are taken away while Sx and Sy still hold the old position; after the
    // assignment the old place could no longer be found.
    BereichFadenkreuz();
    ObjektVorschau();
    Sx = x;
    Sy = y;
    const auto anker = [this] { return Lx != -1 && Ly != -1; };
    // Shift needs an anchor to measure from, so it has no effect before the drag has begun.
    if ((shift & ssShift) && anker() && Sx != -1) {
        const POINT p = ShiftBeschraenkt(Beschraenkung::Quadrat, {Lx, Ly}, {Sx, Sy});
        Sx = p.x;
        Sy = p.y;
    }
    BereichFadenkreuz();
    if (shift & ssLeft) {
        // First move with the left button down. Without an anchor BereichUebernehmen clears the
        // former selection, and only then is the anchor set to the present point.
        if (!anker()) {
            BereichUebernehmen();
            Lx = Sx;
            Ly = Sy;
        }
        ObjektVorschau();
    } else if (anker()) {
        // The button is up but an anchor is left, so the drag has just ended. The cross drawn a
        // moment ago is removed, the selection is taken over, and only then are the points reset,
        // because both steps need them. The info text that follows is then empty.
        BereichFadenkreuz();
        BereichUebernehmen();
        Lx = Ly = Sx = Sy = -1;
    }
    BereichInfoSetzen();
}

void TScreenForm::AuswahlBereichZeigen() {
    // Without a window there are no panels to place; the selection itself is kept in the tool's
    // state.
    if (!m_hWnd)
        return;
    const DrawingState& state = tool_.Zustand();
    const bool sichtbar = state.AuswahlbereichAktiv() && state.Modus != kZoomansicht;
    const RECT& r = state.BereichRect;
    if (sichtbar) {
        BereichX1Pan.Verschieben(r.left, r.top, 1, r.bottom - r.top);
        BereichY1Pan.Verschieben(r.left, r.top, r.right - r.left, 1);
        // The rectangle's right and bottom are exclusive, so the last edge lies at right - 1 and
        // the text names that pixel. {10, 20, 110, 70} reads as (10,20) - (109,69) with B:100
        // H:50.
        BereichX2Pan.Verschieben(r.right - 1, r.top, 1, r.bottom - r.top);
        BereichY2Pan.Verschieben(r.left, r.bottom - 1, r.right - r.left, 1);
        BereichInfoPan.TextSetzen(
            " " + Koordinaten(r.left, r.top) + " - " + Koordinaten(r.right - 1, r.bottom - 1) +
            "  B:" + std::to_string(r.right - r.left) + " H:" + std::to_string(r.bottom - r.top));
        BereichInfoPan.Verschieben(r.left, r.top - kBereichInfoGroesse.cy, kBereichInfoGroesse.cx,
                                   kBereichInfoGroesse.cy);
    }
    for (TInfoPanel* panel : {&BereichX1Pan, &BereichX2Pan, &BereichY1Pan, &BereichY2Pan})
        panel->Zeigen(sichtbar);
    // The edges stay visible under the other tools, except in the zoom view; the text panel
    // belongs to the selection tool alone.
    BereichInfoPan.Zeigen(sichtbar && state.Modus == kBereich);
}

void TScreenForm::SetAuswahlBereichOffset(int dx, int dy) {
    RECT& r = tool_.ZustandAendern().BereichRect;
    if (!tool_.Zustand().AuswahlbereichAktiv())
        return;
    const int width = r.right - r.left;
    const int height = r.bottom - r.top;
    // Width and height are kept and only the position is limited: an area 100 wide on a screen of
    // 1920 gets no further left edge than 1820.
    const int left = Begrenzen(r.left + dx, 0, GetSystemMetrics(SM_CXSCREEN) - width);
    const int top = Begrenzen(r.top + dy, 0, GetSystemMetrics(SM_CYSCREEN) - height);
    r = {left, top, left + width, top + height};
    AuswahlBereichZeigen();
}

void TScreenForm::BereichInfoPanMaus(UINT message, WPARAM flags, POINT point) {
    // Remembers where in the panel it was gripped, and takes the capture so that moves still
    // arrive when the mouse leaves the small panel.
    if (message == WM_LBUTTONDOWN) {
        Ax = point.x;
        Ay = point.y;
        ::SetCapture(BereichInfoPan.m_hWnd);
        return;
    }
    tool_.CheckPanels();
    // Any other message without the left button ends the drag; the capture is given back only if
    // this panel holds it.
    if (!(flags & MK_LBUTTON)) {
        if (::GetCapture() == BereichInfoPan.m_hWnd)
            ::ReleaseCapture();
        return;
    }
    // The panel moves with the area, so the press point stays under the mouse.
    SetAuswahlBereichOffset(point.x - Ax, point.y - Ay);
}

// ---- magnifier ----

void TScreenForm::Lupe() {
    // The old place has to be repainted as well, or the former magnifier would stay on the screen;
    // it is empty if none was shown.
    const RECT vorher = Img2.LayerVisible ? Img2.LayerRect : RECT{0, 0, 0, 0};
    if (Sx == -1 || Sy == -1 || tool_.ErsteAktivierungAusstehend()) {
        if (Img2.LayerVisible) {
            Img2.LayerVisible = false;
            Geaendert(vorher, 0);
        }
        return;
    }
    const int f = tool_.Zustand().LupeFak;
    const SIZE size = LupenGroesse(tool_.Zustand().Sdicke);
    const int W = size.cx, H = size.cy;
    // The part of the picture to be enlarged: a magnifier 200 wide at factor 4 shows 50 pixels.
    const int sw = W / f, sh = H / f;
    const RECT quelle = RechteckEinpassen(RECT{Sx - sw / 2, Sy - sh / 2, Sx - sw / 2 + sw, Sy - sh / 2 + sh},
                                          RECT{0, 0, Img2.Breite(), Img2.Hoehe()});
    const double left = Sx - W / 2, top = Sy - H / 2;
    // The magnifier may stand out by one pixel on each side, so at the border its frame can lie
    // just off the picture.
    const RealRect lage = RechteckEinpassen(RealRect{left, top, left + W, top + H},
                                            RealRect{-1, -1, Img2.Breite() + 1.0, Img2.Hoehe() + 1.0});
    const int lx = static_cast<int>(std::nearbyint(lage.left));
    const int ly = static_cast<int>(std::nearbyint(lage.top));
    std::vector<uint32_t>& px = Img2.LayerPixel;
    // Target pixels without a source inside the picture keep this ground colour.
    px.assign(static_cast<size_t>(W) * H, kLupenGrund);
    const int qw = quelle.right - quelle.left, qh = quelle.bottom - quelle.top;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            // Picks the nearest source pixel. Multiplying before dividing matters with integers:
            // with a source of 50 and a target of 200, x 7 gives 350 / 200 = 1.
            const int sx = quelle.left + x * qw / W;
            const int sy = quelle.top + y * qh / H;
            if (sx >= 0 && sy >= 0 && sx < Img2.Breite() && sy < Img2.Hoehe())
                px[static_cast<size_t>(y) * W + x] = Img2.Pixel(sx, sy);
        }
    for (int x = 0; x < W; ++x)
        px[static_cast<size_t>(x)] = px[static_cast<size_t>(H - 1) * W + x] = kLupenRahmen;
    for (int y = 0; y < H; ++y)
        px[static_cast<size_t>(y) * W] = px[static_cast<size_t>(y) * W + W - 1] = kLupenRahmen;
    // The cross at the true mouse position, inverted.
    const int cx = Sx - lx, cy = Sy - ly;
    // Near the border the magnifier is pushed aside, so the cross is placed from Sx - lx and not
    // in the middle. It reaches 8 pixels each way and is cut at the block's edges.
    for (int d = -8; d < 9; ++d) {
        if (cx + d >= 0 && cx + d < W && cy >= 0 && cy < H)
            px[static_cast<size_t>(cy) * W + cx + d] ^= 0xFFFFFF;
        // The centre was already inverted by the horizontal bar; inverting it again would restore
        // it, so d 0 is left out.
        if (d != 0 && cy + d >= 0 && cy + d < H && cx >= 0 && cx < W)
            px[static_cast<size_t>(cy + d) * W + cx] ^= 0xFFFFFF;
    }
    // Written last, so that the cross does not run through the label.
    LupenBeschriftung(px, W, H, " " + std::to_string(100 * f) + "% ");
    Img2.LayerRect = {lx, ly, lx + W, ly + H};
    Img2.LayerVisible = true;
    Geaendert(vorher, 0);
    Geaendert(Img2.LayerRect, 0);
}

// ---- zoom view ----

void TScreenForm::SetZoomOffset(float ax, float ay) {
    const SIZE view = Flaeche();
    // The offset is 0 or less when the picture is larger than the view. A picture of 1920 at
    // factor 2 in a view of 1920 allows -1920 to 0, so no empty border shows.
    const float minX = view.cx - Img2.Breite() * tool_.Zustand().ZoomFak;
    const float minY = view.cy - Img2.Hoehe() * tool_.Zustand().ZoomFak;
    // The outer max lets the lower limit win when the enlarged picture is smaller than the view
    // and the limit is above 0.
    ax = std::max(std::min(std::max(ax, minX), 0.0f), minX);
    ay = std::max(std::min(std::max(ay, minY), 0.0f), minY);
    // Repaints only when something moved; the offset may also be set before the window exists.
    if (ax != Img2.OffsetHorz || ay != Img2.OffsetVert) {
        Img2.OffsetHorz = ax;
        Img2.OffsetVert = ay;
        if (m_hWnd)
            ::InvalidateRect(m_hWnd, nullptr, FALSE);
    }
}

void TScreenForm::ZoomInfoText() {
    // The fixed field widths hold the parts of the line in place while the numbers change, and
    // snprintf cuts whatever would not fit.
    char text[96];
    // The brackets around the position show only with a position.
    if (ZoomPanXLab.empty())
        std::snprintf(text, sizeof text, "%8s", ZoomPanZoomLab.c_str());
    else
        std::snprintf(text, sizeof text, "%8s  (%6s,%6s)      %s", ZoomPanZoomLab.c_str(),
                      ZoomPanXLab.c_str(), ZoomPanYLab.c_str(), ZoomPanColLab.c_str());
    ZoomInfoPan.TextSetzen(text);
}

void TScreenForm::SetZoomInfo() {
    const float fak = tool_.Zustand().ZoomFak;
    ZoomPanZoomLab = std::to_string(static_cast<int>(std::nearbyint(fak * 100))) + "%";
    ZoomPanXLab.clear();
    ZoomPanYLab.clear();
    ZoomPanColLab.clear();
    bool farbe = false;
    if (Sx != -1 && Sy != -1) {
        // Turns the view position back into a picture pixel: with offset -100, factor 4 and Sx 50
        // it is 150 / 4 = 37.5, so pixel 37. floor keeps a place just left of the picture at -1,
        // where a plain cast would give 0 and pass the range check.
        const int px = static_cast<int>(std::floor((Sx - Img2.OffsetHorz) / fak));
        const int py = static_cast<int>(std::floor((Sy - Img2.OffsetVert) / fak));
        ZoomPanXLab = std::to_string(px);
        ZoomPanYLab = std::to_string(py);
        PanelAusweichen(ZoomInfoPan);
        const SIZE bild = Flaeche();
        if (px >= 0 && py >= 0 && px < bild.cx && py < bild.cy) {
            // Read from the canvas in picture coordinates, so the zoom does not affect the colour.
            PipetteCol = GetPixel(canvas_, px, py);
            char code[8];
            std::snprintf(code, sizeof code, "#%02X%02X%02X", GetRValue(PipetteCol), GetGValue(PipetteCol),
                          GetBValue(PipetteCol));
            ZoomPanColLab = code;
            farbe = true;
        }
    }
    // Outside the picture PipetteCol keeps the last colour read; the flag and the empty colour
    // label mark it as not current.
    ZoomInfoPan.FarbfeldSetzen(farbe, PipetteCol);
    ZoomInfoText();
}

void TScreenForm::ZoomFadenkreuz(bool zeigen) {
    const auto balken = [this] {
        const SIZE view = Flaeche();
        Geaendert({Img2.FadenX, 0, Img2.FadenX + Img2.FadenDicke, view.cy}, 0);
        Geaendert({0, Img2.FadenY, view.cx, Img2.FadenY + Img2.FadenDicke}, 0);
    };
    // The old bars are reported for repainting before their position is overwritten.
    if (Img2.FadenkreuzVisible)
        balken();
    Img2.FadenkreuzVisible = zeigen && Sx != -1 && Sy != -1;
    if (!Img2.FadenkreuzVisible)
        return;
    // z is a divisor below, so the factor must round to at least 1.
    const int z = static_cast<int>(std::nearbyint(tool_.Zustand().ZoomFak));
    const int ox = static_cast<int>(std::nearbyint(Img2.OffsetHorz)) % z;
    const int oy = static_cast<int>(std::nearbyint(Img2.OffsetVert)) % z;
    // Snaps the bar to the enlarged pixel under the mouse. With z 4 and an offset of -10, ox is
    // -2; for Sx 13 floor(15 / 4) is 3, so the bar starts at -2 + 12 = 10 and covers 10 to 13.
    Img2.FadenX = ox + z * static_cast<int>(std::floor(static_cast<double>(Sx - ox) / z));
    Img2.FadenY = oy + z * static_cast<int>(std::floor(static_cast<double>(Sy - oy) / z));
    Img2.FadenHohl = z > 2;
    // From factor 3 up the bar is as thick as one enlarged pixel; below that it gets one more, 2
    // at factor 1 and 3 at factor 2.
    Img2.FadenDicke = z > 2 ? z : z + 1;
    balken();
}

void TScreenForm::Zoombewegung(TShiftState shift, int x, int y) {
    Sx = x;
    Sy = y;
    ZoomFadenkreuz((shift & ssCtrl) != 0);
    // Shift comes first, so the picture does not move while a colour is being picked, even with
    // the left button down.
    if (shift & ssShift) {
        Img2CursorSetzen(PipetteCursor());
    } else if (shift & ssLeft) {
        Img2CursorSetzen(HandCursor());
        if (Sx != -1) {
            // The first move of a drag only sets the anchor, and the offset changes by 0.
            if (Lx == -1 || Ly == -1) {
                Lx = Sx;
                Ly = Sy;
            }
            SetZoomOffset(static_cast<float>(Sx - Lx) + Img2.OffsetHorz,
                          static_cast<float>(Sy - Ly) + Img2.OffsetVert);
            // The anchor follows the mouse, so the next move adds only its own distance to the
            // offset, which already contains this one.
            Lx = Sx;
            Ly = Sy;
        }
    } else {
        // With Ctrl the cross-hair marks the position.
        Img2CursorSetzen((shift & ssCtrl) ? nullptr : LoadCursor(nullptr, IDC_ARROW));
    }
    // Comes last because position and colour are worked out from the offset just set.
    SetZoomInfo();
}

void TScreenForm::ZoomDruck(TShiftState shift) {
    if (!(shift & ssShift)) {
        Img2CursorSetzen(HandCursor());
        return;
    }
    // Puts the colour code of the last SetZoomInfo on the clipboard, so a move must have come
    // before the press.
    platform::PutClipboardText(m_hWnd, ZoomPanColLab);
    // The label is empty outside the picture, where PipetteCol may still hold an earlier colour
    // that must not be chosen.
    if (UmschaltFGedrueckt && !ZoomPanColLab.empty())
        tool_.FarbeWaehlen(0, PipetteCol);
}

} // namespace inkpane
