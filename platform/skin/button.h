#pragma once
// Buttons and options. A button shows the picture of its state (normal, hot under the mouse, pushed
// while pressed, focused, disabled), reports "buttondown" when pressed and "click" when released
// over itself, and "lbttonfocus" and "lbuttondkillfocus" as the mouse comes and goes. An option is a
// button that stays selected; options of one group select one at a time.
#include "platform/skin/label.h"

namespace DuiLib {

class CButtonUI : public CLabelUI {
public:
    CButtonUI();

    LPCSTR GetClass() const override;
    void* GetInterface(LPCSTR name) override;
    bool IsFocusable() const override { return true; }
    bool IsInteractive() const override { return true; }

    const CString& GetNormalImage() const { return m_normalImage; }
    void SetNormalImage(LPCSTR image);
    const CString& GetHotImage() const { return m_hotImage; }
    void SetHotImage(LPCSTR image);
    const CString& GetPushedImage() const { return m_pushedImage; }
    void SetPushedImage(LPCSTR image);
    const CString& GetFocusedImage() const { return m_focusedImage; }
    void SetFocusedImage(LPCSTR image);
    const CString& GetDisabledImage() const { return m_disabledImage; }
    void SetDisabledImage(LPCSTR image);
    void SetHotTextColor(DWORD argb);
    void SetPushedTextColor(DWORD argb);

    // Under the mouse; a button held and dragged away is neither hot nor pushed until it comes back.
    bool IsHot() const { return m_hot && (!m_pressed || m_over); }
    bool IsPushed() const { return m_pressed && m_over; }
    // What a click does: the button reports it; an option also selects itself.
    virtual void Activate();

    void SetEnabled(bool enabled = true) override;
    bool SetAttribute(LPCSTR name, LPCSTR value) override;
    void DoEvent(TEventUI& event) override;

protected:
    void PaintBkColor(HDC dc) override;
    void PaintStatusImage(HDC dc) override;
    void PaintText(HDC dc) override;
    // The state's picture, or the normal one when the state has none.
    const CString& StateImage() const;

    CString m_normalImage;
    CString m_hotImage;
    CString m_pushedImage;
    CString m_focusedImage;
    CString m_disabledImage;
    DWORD m_hotTextColor = 0;
    DWORD m_pushedTextColor = 0;
    // Whether the mouse is over the button while it is held.
    bool m_over = false;
};

class COptionUI : public CButtonUI {
public:
    LPCSTR GetClass() const override;
    void* GetInterface(LPCSTR name) override;

    const CString& GetGroup() const { return m_group; }
    void SetGroup(LPCSTR group) { m_group = group; }
    bool IsSelected() const { return m_selected; }
    // Selecting an option of a group clears the others; the option that changes reports
    // "selectchanged" (in a group only the one that became selected).
    void Selected(bool selected);
    void SetSelectedImage(LPCSTR image);
    void SetSelectedHotImage(LPCSTR image);
    void SetSelectedTextColor(DWORD argb);
    void SetSelectedBkColor(DWORD argb);

    void Activate() override;
    bool SetAttribute(LPCSTR name, LPCSTR value) override;
    void DoInit() override;

protected:
    void PaintBkColor(HDC dc) override;
    void PaintStatusImage(HDC dc) override;
    void PaintText(HDC dc) override;

private:
    // Clears the other options of the group, without notifications.
    void ClearGroup();

    CString m_group;
    bool m_selected = false;
    CString m_selectedImage;
    CString m_selectedHotImage;
    DWORD m_selectedTextColor = 0;
    DWORD m_selectedBkColor = 0;
};

} // namespace DuiLib
