#pragma once
// A label whose text has a drop shadow and, when its size is fixed, shrinks to fit: down to 7 points,
// then words are dropped from the end behind " ...". A "|" in the caption starts a new line.
#include <string>

#include "platform/gdi/gdi_objects.h"
#include "platform/window/wnd.h"

namespace inkpane {

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
enum class TTextLayout { tlTop, tlCenter, tlBottom };

struct EingepassterText {
    std::string text;
    LOGFONT font;
    SIZE size; // as measured
};

// The text fitted into the client: the font lowered a point at a time down to 7 points, then the
// last words dropped behind " ..." until it fits or only "..." is left.
EingepassterText TextEinpassen(HDC dc, std::string text, const LOGFONT& font, const RECT& client,
                               UINT format);

class TShadowLabel : public CWnd {
public:
    TShadowLabel();

    // 120 x 30 pixels at (x, y), captioned "ShadowLabel".
    BOOL Erzeugen(CWnd* parent, int x, int y);

    void SetShadow(int shadow);
    int Shadow() const { return FShadow; }
    void SetShadowColor(COLORREF colour);
    COLORREF ShadowColor() const { return FShadowColor; }
    void SetCaption(const std::string& caption);
    void SetFont(const LOGFONT& font, COLORREF colour);

    TAlignment Alignment = TAlignment::taLeftJustify;
    TTextLayout Layout = TTextLayout::tlTop;
    bool WordWrap = false;
    bool AutoSize = true;
    bool Transparent = false;
    COLORREF Color;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Paint(HDC dc);

    int FShadow = 1;
    COLORREF FShadowColor = RGB(0, 0, 0);
    LOGFONT font_{};
    COLORREF fontColor_ = RGB(0, 0, 0);
};

} // namespace inkpane
