#pragma once
// The program's push button: a glyph stretched over the whole face, a caption with a shadow that
// shrinks until it fits, and a checked look that blends the glyph with a colour.
#include <array>
#include <string>

#include "inkpane/glyph_cache.h"
#include "inkpane/knopf_arten.h"
#include "platform/controls/button.h"
#include "platform/gdi/gdi_objects.h"
#include "platform/window/owner_draw.h"

namespace inkpane {

enum class TButtonState { bsUp, bsDisabled, bsDown };

// Builds a button's state images at the size they are drawn, shared through the glyph cache.
class TButtonGlyph {
public:
    TButtonGlyph();
    ~TButtonGlyph();
    TButtonGlyph(const TButtonGlyph&) = delete;
    TButtonGlyph& operator=(const TButtonGlyph&) = delete;

    // A copy of the bitmap is kept; null removes the glyph.
    void SetGlyph(HBITMAP glyph);
    HBITMAP Glyph() const { return glyph_; }
    void SetNumGlyphs(int count);
    int NumGlyphs() const { return numGlyphs_; }
    void SetChecked(bool checked);
    bool Checked() const { return checked_; }
    void SetSelColor(COLORREF colour);
    COLORREF SelColor() const { return selColor_; }
    // The images go back to the cache; they are built again when next drawn.
    void BilderFreigeben();

    struct Aussehen {
        int Margin = 0;
        int Style3D = 2;
        int Shadow = 1;
        bool Transparent = false;
        COLORREF Color = 0;     // the face
        COLORREF FontColor = 0; // the caption
    };
    // Glyph and caption over the client rectangle.
    void Zeichnen(HDC dc, const RECT& client, const std::string& caption, const LOGFONT& font,
                  TButtonState state, const Aussehen& look);

    COLORREF TransparentColor = 0x008080;

private:
    // A change of what the images show sends the images built for the old value back.
    template <typename T> void SetzenUndBilderFreigeben(T& eigenschaft, T wert);
    // The slot of the state's image at that size, built when missing; -1 for no glyph.
    int Bild(TButtonState state, SIZE size, const Aussehen& look);
    void CaptionZeichnen(HDC dc, const RECT& client, const std::string& caption, const LOGFONT& font,
                         TButtonState state, const Aussehen& look) const;

    HBITMAP glyph_ = nullptr;
    TGlyphList* list_ = nullptr;
    std::array<int, 3> indexes_ = {-1, -1, -1};
    bool checked_ = false;
    COLORREF selColor_ = 0xFFFFFF;
    int numGlyphs_ = 1;
};

class TBitBtn2 : public CButton {
public:
    TBitBtn2();
    ~TBitBtn2() override;

    // Takes over the dialog's button as an owner-drawn one, with the look of the program's dialogs:
    // `Style3D` 1, `Shadow` 0, `SelColor` black.
    BOOL AlsDialogKnopf(UINT id, CWnd* dialog);

    void SetShadow(int shadow);
    int Shadow() const { return FShadow; }
    void SetTransparent(bool transparent);
    bool Transparent() const { return FTransparent; }
    void SetChecked(bool checked);
    bool Checked() const { return FGlyph.Checked(); }
    void SetSelColor(COLORREF colour);
    COLORREF SelColor() const { return FGlyph.SelColor(); }
    void SetColor(COLORREF colour);
    COLORREF Color() const { return FColor; }
    void SetStyle3D(int style);
    int Style3D() const { return FStyle3D; }
    // Values below -1 are refused.
    void SetMargin(int margin);
    int Margin() const { return FMargin; }
    // 1 to 4 state images side by side in the glyph.
    void SetNumGlyphs(int count);
    int NumGlyphs() const { return FGlyph.NumGlyphs(); }
    void SetGlyph(HBITMAP glyph);
    void SetFontColor(COLORREF colour);

    // A kind other than bkCustom sets the default and cancel roles, the modal result and the kind's
    // picture with two state images; the caption stays. The kind reads bkCustom again as soon as
    // one of those no longer matches it.
    void SetKind(TBitBtnKind kind);
    TBitBtnKind Kind() const;
    void SetStyle(TButtonStyle style);
    TButtonStyle Style() const { return FStyle; }
    // Enter in the dialog presses the default button.
    void SetDefault(bool isDefault);
    bool Default() const { return default_; }
    void SetCancel(bool cancel) { cancel_ = cancel; }
    bool Cancel() const { return cancel_; }
    // A click ends the modal dialog the button is on with this result (0: none).
    void SetModalResult(int result) { modalResult_ = result; }
    int ModalResult() const { return modalResult_; }

    void DrawItem(LPDRAWITEMSTRUCT item) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The click: the kind's own action, or the modal result handed to the dialog.
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    void Neuzeichnen();
    void FokusPruefen();

    bool Loeschen = false;
    int FShadow = 1;
    bool FTransparent = false;
    TButtonGlyph FGlyph;
    TButtonStyle FStyle = bsAutoDetect;
    TBitBtnKind FKind = bkCustom;
    int FMargin = 0;
    bool IsFocused = false;
    // The glyph was set by hand after the kind set its own.
    bool FModifiedGlyph = false;
    COLORREF FColor;
    COLORREF FFontColor;
    int FStyle3D = 2;
    bool default_ = false;
    bool cancel_ = false;
    int modalResult_ = 0;
};

} // namespace inkpane
