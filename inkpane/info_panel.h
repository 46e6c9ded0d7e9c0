#pragma once
// The flat panels over the surface: the area's edges (a dotted line), its info line, the cross-hair
// info and the zoom info. A disabled panel lets the mouse through to the picture below it.
#include <functional>
#include <string>

#include "platform/window/wnd.h"

namespace inkpane {

class TInfoPanel : public CWnd {
public:
    enum class Art { Text, Gepunktet };

    BOOL Erzeugen(CWnd* parent, Art art, COLORREF farbe, bool rahmen, bool aktiv);
    void TextSetzen(const std::string& text);
    const std::string& Text() const { return text_; }
    // Where the panel lies in its parent's client area.
    RECT Lage() const;
    void Verschieben(int left, int top, int width, int height);
    void Zeigen(bool sichtbar);
    bool Sichtbar() const;

    // The swatch and the labels of the zoom info are drawn by the panel from these.
    void FarbfeldSetzen(bool an, COLORREF colour);

    // Presses and moves on an enabled panel, in the panel's client coordinates.
    std::function<void(UINT message, WPARAM flags, POINT point)> OnMouse;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void Malen();

    Art art_ = Art::Text;
    COLORREF farbe_ = 0xFFFFFF;
    bool rahmen_ = false;
    bool farbfeld_ = false;
    COLORREF farbfeldFarbe_ = 0;
    std::string text_;
};

} // namespace inkpane
