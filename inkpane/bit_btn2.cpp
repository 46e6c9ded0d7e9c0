#include "inkpane/bit_btn2.h"

#include <algorithm>

#include "inkpane/font_size.h"
#include "inkpane/hilfe.h"
#include "inkpane/pictures.h"
#include "inkpane/zeichenhilfen.h"
#include "platform/gdi/frame_control.h"
#include "platform/gdi/scoped_select.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/text_api.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/dialog_wnd.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"
#include "platform/window/paint_api.h"
#include "platform/window/win_messages.h"
#include "platform/window/win_styles.h"
#include "platform/window/window_api.h"

namespace inkpane {
namespace {

constexpr UINT kCaptionFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
constexpr int kMaxGlyphs = 4;

} // namespace

TButtonGlyph::TButtonGlyph() {
    TGlyphCache::Anmelden();
}

TButtonGlyph::~TButtonGlyph() {
    BilderFreigeben();
    if (glyph_)
        DeleteObject(glyph_);
    TGlyphCache::Abmelden();
}

void TButtonGlyph::BilderFreigeben() {
    if (!list_)
        return;
    for (int& index : indexes_) {
        if (index >= 0)
            list_->Delete(index);
        index = -1;
    }
    TGlyphCache::Aktiv()->ReturnList(list_);
    list_ = nullptr;
}

void TButtonGlyph::SetGlyph(HBITMAP glyph) {
    BilderFreigeben();
    if (glyph_)
        DeleteObject(glyph_);
    glyph_ = BildKopie(glyph);
}

template <typename T> void TButtonGlyph::SetzenUndBilderFreigeben(T& eigenschaft, T wert) {
    if (wert == eigenschaft)
        return;
    BilderFreigeben();
    eigenschaft = wert;
}

void TButtonGlyph::SetNumGlyphs(int count) {
    SetzenUndBilderFreigeben(numGlyphs_, std::clamp(count, 1, kMaxGlyphs));
}

void TButtonGlyph::SetChecked(bool checked) {
    SetzenUndBilderFreigeben(checked_, checked);
}

void TButtonGlyph::SetSelColor(COLORREF colour) {
    SetzenUndBilderFreigeben(selColor_, colour);
}

int TButtonGlyph::Bild(TButtonState state, SIZE size, const Aussehen& look) {
    if (!glyph_ || state == TButtonState::bsDisabled || size.cx <= 0 || size.cy <= 0)
        return -1;
    // Only a glyph with a picture for each state has one for down.
    if (state == TButtonState::bsDown && numGlyphs_ < 3)
        state = TButtonState::bsUp;
    if (list_ && (list_->Width() != size.cx || list_->Height() != size.cy))
        BilderFreigeben();
    if (!list_)
        list_ = TGlyphCache::Aktiv()->GetList(size.cx, size.cy);
    int& index = indexes_[static_cast<size_t>(state)];
    if (index >= 0)
        return index;
    BITMAP info{};
    GetObject(glyph_, sizeof info, &info);
    const int partWidth = info.bmWidth / numGlyphs_;
    const int part = static_cast<int>(state) < numGlyphs_ ? static_cast<int>(state) : 0;
    HBITMAP image = CreateBitmap(size.cx, size.cy, 1, 32, nullptr);
    HDC from = CreateCompatibleDC(nullptr);
    HDC to = CreateCompatibleDC(nullptr);
    {
        platform::ScopedSelect a(from, glyph_);
        platform::ScopedSelect b(to, image);
        if (look.Transparent) {
            FlaecheFuellen(to, {0, 0, size.cx, size.cy}, look.Color);
            TransparentBlt(to, 0, 0, size.cx, size.cy, from, part * partWidth, 0, partWidth, info.bmHeight,
                           TransparentColor);
        } else {
            StretchBlt(to, 0, 0, size.cx, size.cy, from, part * partWidth, 0, partWidth, info.bmHeight,
                       SRCCOPY);
        }
    }
    DeleteDC(from);
    DeleteDC(to);
    index = list_->Add(image);
    DeleteObject(image);
    return index;
}

void TButtonGlyph::Zeichnen(HDC dc, const RECT& client, const std::string& caption, const LOGFONT& font,
                            TButtonState state, const Aussehen& look) {
    const int w = client.right - client.left;
    const int h = client.bottom - client.top;
    RECT glyph = {client.left + look.Margin + 2, client.top + 2, 0, 0};
    SIZE size = {w - 4, h - 4};
    if (state == TButtonState::bsDown)
        OffsetRect(&glyph, 1, 1);
    if (look.Style3D == 1) {
        OffsetRect(&glyph, -1, -1);
        size.cx += 1;
        size.cy += 1;
    }
    const int index = Bild(state, size, look);
    if (index >= 0)
        ImageList_DrawEx(list_->Handle(), index, dc, glyph.left, glyph.top, 0, 0, look.Color,
                         checked_ ? selColor_ : CLR_NONE, checked_ ? ILD_BLEND50 : ILD_NORMAL);
    CaptionZeichnen(dc, client, caption, font, state, look);
}

void TButtonGlyph::CaptionZeichnen(HDC dc, const RECT& client, const std::string& caption,
                                   const LOGFONT& font, TButtonState state, const Aussehen& look) const {
    if (caption.empty())
        return;
    RECT area = {client.left + 2, client.top + 2, client.right - 2, client.bottom - 2};
    if (state == TButtonState::bsDown) {
        OffsetRect(&area, 1, 1);
        area.right += 1;
        area.bottom += 1;
    }
    const bool disabled = state == TButtonState::bsDisabled;
    const int offset = disabled ? 1 : look.Shadow;
    RECT shadow = area;
    OffsetRect(&shadow, offset, offset);
    // The caption shrinks a point at a time until it fits; the button's own font stays as it is.
    LOGFONT small = font;
    for (int points = Punktgroesse(font);
         points > 1 &&
         TextMessen(dc, caption, small, shadow, kCaptionFormat).cx > shadow.right - shadow.left;)
        small = MitPunktgroesse(font, --points);
    TextZeichnen(dc, caption, small, shadow, kCaptionFormat, disabled ? RGB(255, 255, 255) : RGB(0, 0, 0));
    TextZeichnen(dc, caption, small, area, kCaptionFormat,
                 disabled ? GetSysColor(COLOR_GRAYTEXT) : look.FontColor);
}

TBitBtn2::TBitBtn2() : FColor(GetSysColor(COLOR_BTNFACE)), FFontColor(GetSysColor(COLOR_BTNTEXT)) {}

TBitBtn2::~TBitBtn2() {
    Loeschen = true;
}

BOOL TBitBtn2::AlsDialogKnopf(UINT id, CWnd* dialog) {
    if (!SubclassDlgItem(id, dialog))
        return FALSE;
    ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
    FStyle3D = 1;
    FShadow = 0;
    FGlyph.SetSelColor(RGB(0, 0, 0));
    Neuzeichnen();
    return TRUE;
}

void TBitBtn2::Neuzeichnen() {
    if (m_hWnd)
        ::InvalidateRect(m_hWnd, nullptr, FALSE);
}

void TBitBtn2::SetShadow(int shadow) {
    if (shadow == FShadow)
        return;
    FShadow = shadow;
    Neuzeichnen();
}

void TBitBtn2::SetTransparent(bool transparent) {
    if (transparent == FTransparent)
        return;
    FTransparent = transparent;
    FGlyph.BilderFreigeben();
    Neuzeichnen();
}

void TBitBtn2::SetChecked(bool checked) {
    if (checked == FGlyph.Checked())
        return;
    FGlyph.SetChecked(checked);
    Neuzeichnen();
}

void TBitBtn2::SetSelColor(COLORREF colour) {
    if (colour == FGlyph.SelColor())
        return;
    FGlyph.SetSelColor(colour);
    Neuzeichnen();
}

void TBitBtn2::SetColor(COLORREF colour) {
    FColor = colour;
    // A transparent glyph holds the face colour in its images.
    if (FTransparent)
        FGlyph.BilderFreigeben();
    Neuzeichnen();
}

void TBitBtn2::SetStyle3D(int style) {
    if (style == FStyle3D)
        return;
    FStyle3D = style;
    Neuzeichnen();
}

void TBitBtn2::SetMargin(int margin) {
    if (margin < -1 || margin == FMargin)
        return;
    FMargin = margin;
    Neuzeichnen();
}

void TBitBtn2::SetNumGlyphs(int count) {
    if (count == FGlyph.NumGlyphs())
        return;
    FGlyph.SetNumGlyphs(count);
    Neuzeichnen();
}

void TBitBtn2::SetGlyph(HBITMAP glyph) {
    FGlyph.SetGlyph(glyph);
    FModifiedGlyph = true;
    Neuzeichnen();
}

void TBitBtn2::SetKind(TBitBtnKind kind) {
    if (kind == FKind && kind == Kind())
        return;
    FKind = kind;
    if (kind != bkCustom) {
        const KnopfArt& art = KnopfArtDaten(kind);
        SetDefault(art.Default);
        cancel_ = art.Cancel;
        modalResult_ = art.ModalResult;
        FGlyph.SetGlyph(KnopfArtGlyph(kind));
        FGlyph.SetNumGlyphs(2);
        FModifiedGlyph = false;
    }
    Neuzeichnen();
}

TBitBtnKind TBitBtn2::Kind() const {
    if (FKind == bkCustom)
        return bkCustom;
    const KnopfArt& art = KnopfArtDaten(FKind);
    const bool passt = default_ == art.Default && cancel_ == art.Cancel && modalResult_ == art.ModalResult &&
                       !FModifiedGlyph && FGlyph.Glyph();
    return passt ? FKind : bkCustom;
}

void TBitBtn2::SetStyle(TButtonStyle style) {
    if (style == FStyle)
        return;
    FStyle = style;
    Neuzeichnen();
}

void TBitBtn2::SetDefault(bool isDefault) {
    default_ = isDefault;
    CWnd* parent = m_hWnd ? CWnd::FromHandlePermanent(::GetParent(m_hWnd)) : nullptr;
    if (isDefault && dynamic_cast<CDialog*>(parent))
        parent->SendMessage(DM_SETDEFID, static_cast<WPARAM>(::GetDlgCtrlID(m_hWnd)), 0);
}

BOOL TBitBtn2::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    if (message != WM_COMMAND || HIWORD(wParam) != BN_CLICKED)
        return CButton::OnChildNotify(message, wParam, lParam, pResult);
    HWND parent = ::GetParent(m_hWnd);
    switch (FKind) {
    case bkClose:
        ::SendMessage(::GetAncestor(m_hWnd, GA_ROOT), WM_CLOSE, 0, 0);
        return TRUE;
    case bkHelp:
        if (HilfeZeigen(m_hWnd))
            return TRUE;
        break;
    default:
        break;
    }
    // The dialog's own handler runs after the result is set, as for any button.
    if (modalResult_ != 0)
        ::EndDialog(parent, modalResult_);
    return FALSE;
}

void TBitBtn2::SetFontColor(COLORREF colour) {
    if (colour == FFontColor)
        return;
    FFontColor = colour;
    Neuzeichnen();
}

void TBitBtn2::DrawItem(LPDRAWITEMSTRUCT item) {
    if (Loeschen)
        return;
    HDC dc = item->hDC;
    const RECT client = item->rcItem;
    const TButtonState state = !::IsWindowEnabled(m_hWnd)         ? TButtonState::bsDisabled
                               : (item->itemState & ODS_SELECTED) ? TButtonState::bsDown
                                                                  : TButtonState::bsUp;
    if (IsFocused || (item->itemState & ODS_FOCUS))
        FrameRect(dc, &client, GetSysColorBrush(COLOR_WINDOWFRAME));
    RECT face = client;
    if (state == TButtonState::bsDown) {
        InflateRect(&face, -1, -1);
        HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
        HBRUSH brush = CreateSolidBrush(FColor);
        {
            platform::ScopedSelect usePen(dc, pen);
            platform::ScopedSelect useBrush(dc, brush);
            Rectangle(dc, face.left, face.top, face.right, face.bottom);
        }
        DeleteObject(pen);
        DeleteObject(brush);
    } else {
        DrawFrameControl(dc, &face, DFC_BUTTON,
                         DFCS_BUTTONPUSH | DFCS_ADJUSTRECT |
                             (state == TButtonState::bsDisabled ? DFCS_INACTIVE : 0));
        InflateRect(&face, 1, 1);
        FlaecheFuellen(dc, face, FColor);
    }
    const int length = ::GetWindowTextLength(m_hWnd);
    std::string caption(static_cast<size_t>(length) + 1, '\0');
    ::GetWindowText(m_hWnd, caption.data(), length + 1);
    caption.resize(static_cast<size_t>(length));
    FGlyph.Zeichnen(dc, client, caption, FensterSchrift(m_hWnd), state,
                    {FMargin, FStyle3D, FShadow, FTransparent, FColor, FFontColor});
    if (IsFocused) {
        RECT focus = client;
        InflateRect(&focus, -3, -3);
        DrawFocusRect(dc, &focus);
    }
}

void TBitBtn2::FokusPruefen() {
    const bool focused = ::GetFocus() == m_hWnd;
    if (focused == IsFocused)
        return;
    IsFocused = focused;
    Neuzeichnen();
}

LRESULT TBitBtn2::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_LBUTTONDBLCLK:
        // A double click is a second press.
        return CButton::WindowProc(WM_LBUTTONDOWN, wParam, lParam);
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        const LRESULT result = CButton::WindowProc(message, wParam, lParam);
        FokusPruefen();
        return result;
    }
    case WM_KEYDOWN:
        if (wParam == VK_RETURN && IsFocused && ::GetKeyState(VK_SHIFT) >= 0 &&
            ::GetKeyState(VK_CONTROL) >= 0 && ::GetKeyState(VK_MENU) >= 0) {
            ::SendMessage(::GetParent(m_hWnd), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(m_hWnd), BN_CLICKED),
                          reinterpret_cast<LPARAM>(m_hWnd));
            return 0;
        }
        break;
    case WM_SIZE:
        // The images are built again at the new size.
        FGlyph.BilderFreigeben();
        Neuzeichnen();
        break;
    case WM_SETFONT:
    case WM_ENABLE:
        Neuzeichnen();
        break;
    case WM_DESTROY:
        Loeschen = true;
        break;
    default:
        break;
    }
    return CButton::WindowProc(message, wParam, lParam);
}

} // namespace inkpane
