#pragma once
// What every skinned control shares: its colours, font and scroll-bar picture, and the link to the
// dialog whose skin it follows.
#include <string>

#include "platform/base/win_types.h"

class CFont;
class CWnd;

class ISkinControl {
public:
    virtual ~ISkinControl() = default;
    void SetBackColor(COLORREF colour) { m_backColour = colour; }
    void SetNormalText(COLORREF colour) { m_textColour = colour; }
    void SetCtrlFont(CFont* font) { m_font = font; }
    void SetScrollImage(CWnd*, const std::string& path) { m_scrollImage = path; }
    // Links the control to the dialog it is drawn for.
    void SetParentSkin(ISkinControl* dialog) {
        m_parentSkin = dialog;
        m_parentLinked = dialog != nullptr;
    }
    bool ParentLinked() const { return m_parentLinked; }
    COLORREF BackColor() const { return m_backColour; }
    COLORREF TextColor() const { return m_textColour; }
    CFont* CtrlFont() const { return m_font; }

protected:
    COLORREF m_backColour = RGB(32, 32, 32);
    COLORREF m_textColour = RGB(0, 0, 0);
    CFont* m_font = nullptr;
    std::string m_scrollImage;
    ISkinControl* m_parentSkin = nullptr;
    bool m_parentLinked = false;
};
