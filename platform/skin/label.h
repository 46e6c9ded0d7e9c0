#pragma once
// Labels show a text (plain or with the markup of skin_drawing.h) in their font and colour, aligned
// as their style says. A label can be made clickable: it then lights up under the mouse and reports
// a click as "itemclick". Two names draw emoji (see emoji_text.h): a label named "Message" shows its
// text as UTF-8 with every emoji the program's tables know as its picture, and a label whose name
// begins with "emojiGif" shows the emoji its text names.
#include "platform/skin/control.h"

namespace DuiLib {

class CLabelUI : public CControlUI {
public:
    CLabelUI();

    LPCSTR GetClass() const override;
    void* GetInterface(LPCSTR name) override;

    DWORD GetTextColor() const { return m_textColor; }
    void SetTextColor(DWORD argb);
    DWORD GetDisabledTextColor() const { return m_disabledTextColor; }
    void SetDisabledTextColor(DWORD argb);
    int GetFont() const { return m_font; }
    void SetFont(int id);
    // DrawText's alignment, line and ellipsis flags (DT_LEFT, DT_CENTER, DT_VCENTER, DT_WORDBREAK...).
    UINT GetTextStyle() const { return m_textStyle; }
    void SetTextStyle(UINT style);
    RECT GetTextPadding() const { return m_textPadding; }
    void SetTextPadding(RECT padding);
    bool IsShowHtml() const { return m_showHtml; }
    void SetShowHtml(bool on);

    bool IsClickable() const { return m_clickable; }
    void SetClickable(bool on);
    DWORD GetHotBkColor() const { return m_hotBkColor; }
    void SetHotBkColor(DWORD argb);

    bool IsInteractive() const override { return m_clickable; }
    bool SetAttribute(LPCSTR name, LPCSTR value) override;
    void DoEvent(TEventUI& event) override;

protected:
    void PaintBkColor(HDC dc) override;
    void PaintText(HDC dc) override;
    // The text area: the control less the text padding.
    RECT TextRect() const;
    DWORD CurrentTextColor() const;
    // Draws the text itself; buttons give their state's colour.
    void DrawLabelText(HDC dc, DWORD argb);
    // The mouse coming in or going lights the control up or down; false for any other event.
    bool TakeHover(const TEventUI& event);

    DWORD m_textColor = 0xFF000000;
    DWORD m_disabledTextColor = 0xFFA7A6AA;
    int m_font = -1;
    UINT m_textStyle;
    RECT m_textPadding{};
    bool m_showHtml = false;
    // Whether the emoji names apply: true for labels and animated pictures, not for their kin
    // that show other texts (buttons, text blocks, list entries).
    bool m_emojiByName = true;
    bool m_clickable = false;
    DWORD m_hotBkColor = 0xFFE3EEF9;
    bool m_hot = false;
    bool m_pressed = false;
};

// A block of text that wraps at its width.
class CTextUI : public CLabelUI {
public:
    CTextUI();
    LPCSTR GetClass() const override;
    void* GetInterface(LPCSTR name) override;
};

} // namespace DuiLib
