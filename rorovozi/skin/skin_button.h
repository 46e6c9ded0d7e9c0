#pragma once
// The skin library's button: a push button or radio button drawn from state pictures (normal,
// highlight, pressed, focus; radios also their ticked pictures), falling back to the plain look
// when its pictures are missing.
#include <string>

#include "platform/controls/button.h"
#include "rorovozi/skin/skin_control.h"

class CImageEx;

class CSkinButton : public CButton, public ISkinControl {
public:
    enum ButtonType { kPushButton = 0, kRadioButton = 2 };

    BOOL Create(LPCTSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    void SetBackImage(const std::string& normal, const std::string& highlight, const std::string& pressed,
                      const std::string& focus, const RECT* margins = nullptr);
    void SetCheckImage(const std::string& normal, const std::string& highlight,
                       const std::string& tickedNormal, const std::string& tickedHighlight);
    void SetButtonType(int type);
    int ButtonType() const { return m_type; }
    void SetSize(int width, int height);
    const std::string& NormalImage() const { return m_images[0]; }

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    std::string m_images[4];
    std::string m_checkImages[4];
    int m_type = kPushButton;
};
