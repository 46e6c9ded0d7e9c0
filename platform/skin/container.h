#pragma once
// A control holding others. The base container gives each child its whole inner area (its
// rectangle less the inset); the layouts line them up. A container may scroll: with a scroll bar
// switched on, children that do not fit move by the scroll position, and the bar appears while
// there is something to scroll.
#include <vector>

#include "platform/skin/control.h"

namespace DuiLib {

class CScrollBarUI;

class CContainerUI : public CControlUI {
public:
    CContainerUI();
    ~CContainerUI() override;

    LPCSTR GetClass() const override;
    void* GetInterface(LPCSTR name) override;

    virtual CControlUI* GetItemAt(int index) const;
    virtual int GetItemIndex(CControlUI* control) const;
    virtual bool SetItemIndex(CControlUI* control, int index);
    virtual int GetCount() const;
    virtual bool Add(CControlUI* control);
    virtual bool AddAt(CControlUI* control, int index);
    // The control leaves the tree and is deleted (after the current message when it is being
    // handled).
    virtual bool Remove(CControlUI* control);
    virtual bool RemoveAt(int index);
    virtual void RemoveAll();

    RECT GetInset() const { return m_inset; }
    void SetInset(RECT inset);
    int GetChildPadding() const { return m_childPadding; }
    void SetChildPadding(int padding);

    // Scrolling: the position and how far it can go, per axis.
    void EnableScrollBar(bool vertical = true, bool horizontal = false);
    virtual CScrollBarUI* GetVerticalScrollBar() const { return m_vScroll; }
    virtual CScrollBarUI* GetHorizontalScrollBar() const { return m_hScroll; }
    virtual SIZE GetScrollPos() const;
    virtual SIZE GetScrollRange() const;
    virtual void SetScrollPos(SIZE pos);
    void LineUp();
    void LineDown();
    void PageUp();
    void PageDown();
    void HomeUp();
    void EndDown();
    // The user moved a scroll bar of this container.
    // Scrolls as the user asked (bar, wheel, keys): tells the receivers when the position changed.
    void ScrollByUser(SIZE pos);

    void SetManager(CPaintManagerUI* manager, CControlUI* parent) override;
    void SetPos(RECT rect) override;
    CControlUI* FindControl(const std::function<bool(CControlUI*)>& match) override;
    CControlUI* FindControlAt(POINT point) override;
    bool SetAttribute(LPCSTR name, LPCSTR value) override;
    void DoEvent(TEventUI& event) override;

protected:
    void PaintChildren(HDC dc, const RECT& area) override;
    // The area the children share: the rectangle less the inset and the visible scroll bars.
    RECT InnerRect() const;
    // Places a floating child by its own rectangle, relative to the container.
    void PlaceFloat(CControlUI* child);
    // Sets the scroll bars for content of that size in the inner area; true when a bar appeared or
    // went or the position had to change, so the children must be placed again.
    bool ProcessScrollBar(RECT inner, int contentWidth, int contentHeight);
    // Lines the visible children up along one axis within the inner area, each with its fixed size
    // or a share of what is left, moved by the scroll position; returns the content's size.
    SIZE LayOutLine(RECT inner, bool vertical);
    // Places the children as LayOutLine does until the scroll bars settle, then the floating ones.
    void LayOutLineWithScrolling(bool vertical);
    // The control named in scroll notifications (a list names itself rather than its body).
    virtual CControlUI* ScrollOwner() { return this; }
    void ReleaseChild(CControlUI* control);

    std::vector<CControlUI*> m_items;
    RECT m_inset{};
    int m_childPadding = 0;
    CScrollBarUI* m_vScroll = nullptr;
    CScrollBarUI* m_hScroll = nullptr;
};

} // namespace DuiLib
