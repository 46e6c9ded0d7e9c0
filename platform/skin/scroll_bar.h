#pragma once
// The scroll bar of a container: a rail with a thumb whose length shows how much of the content is
// in view, and optional buttons at its ends. A click on a button moves one line, a click on the rail
// one page, and the thumb follows a drag. Without pictures it is drawn in flat colours.
#include "platform/skin/control.h"

namespace DuiLib {

class CContainerUI;

class CScrollBarUI : public CControlUI {
public:
    explicit CScrollBarUI(bool horizontal = false);

    LPCSTR GetClass() const override;
    void* GetInterface(LPCSTR name) override;
    bool IsInteractive() const override { return true; }

    CContainerUI* GetOwner() const { return m_owner; }
    void SetOwner(CContainerUI* owner) { m_owner = owner; }
    bool IsHorizontal() const { return m_horizontal; }
    // The thickness the bar takes beside the content.
    int GetThickness() const { return m_horizontal ? GetFixedHeight() : GetFixedWidth(); }

    int GetScrollRange() const { return m_range; }
    void SetScrollRange(int range);
    int GetScrollPos() const { return m_scrollPos; }
    void SetScrollPos(int pos);
    int GetLineSize() const { return m_lineSize; }
    void SetLineSize(int size);

    void SetButton1NormalImage(LPCSTR image) { SetPart(m_button1Image, image); }
    void SetButton2NormalImage(LPCSTR image) { SetPart(m_button2Image, image); }
    void SetThumbNormalImage(LPCSTR image) { SetPart(m_thumbImage, image); }
    // The rail behind the thumb.
    void SetBkNormalImage(LPCSTR image) { SetBkImage(image); }
    void SetShowButtons(bool show);
    // Shown or hidden by its owner's layout, which is placing everything anyway.
    void Show(bool show) { m_visible = show; }

    void SetPos(RECT rect) override;
    bool SetAttribute(LPCSTR name, LPCSTR value) override;
    void DoEvent(TEventUI& event) override;
    void DoPaint(HDC dc, const RECT& paint) override;

private:
    void SetPart(CString& part, LPCSTR image);
    void Layout();
    // Moves the owner to the new position (as the user asked).
    void ScrollTo(int pos);
    int PosOfThumbAt(int along) const;

    bool m_horizontal;
    CContainerUI* m_owner = nullptr;
    int m_range = 0;
    int m_scrollPos = 0;
    int m_lineSize = 16;
    bool m_showButtons = false;
    CString m_button1Image;
    CString m_button2Image;
    CString m_thumbImage;
    RECT m_button1{};
    RECT m_button2{};
    RECT m_thumb{};
    // While the thumb is dragged: where along the bar the mouse took it, and the position then.
    bool m_dragging = false;
    int m_dragFrom = 0;
    int m_dragStartPos = 0;
};

} // namespace DuiLib
