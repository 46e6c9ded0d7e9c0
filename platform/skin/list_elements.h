#pragma once
// The entries of lists and combos: a line of text, a line of texts in the header's columns, or a
// container built from an item template. Every entry keeps its index, its owner, whether it is
// selected and whether the mouse is over it, and draws its background and text colours from its
// owner's list info by that state.
#include <vector>

#include "platform/skin/label.h"
#include "platform/skin/layouts.h"
#include "platform/skin/list.h"

namespace DuiLib {

class CListItemUI {
public:
    int GetIndex() const { return m_index; }
    void SetIndex(int index) { m_index = index; }
    IListOwnerUI* GetOwner() const { return m_owner; }
    void SetOwner(IListOwnerUI* owner) { m_owner = owner; }
    bool IsSelected() const { return m_selected; }
    // Only marks the entry; the owner selects entries.
    void Select(bool selected);
    virtual CControlUI* ItemControl() = 0;

protected:
    ~CListItemUI() = default;
    // What every entry does with the mouse and keys; false for an event it leaves to its control.
    bool HandleItemEvent(TEventUI& event);
    // The state's colour over the entry; `own` is the entry's own background, shown when it is
    // neither selected nor under the mouse.
    void PaintItemBackground(HDC dc, DWORD own);
    DWORD ItemTextColor();
    // The height an entry asks for when its layout gives it none.
    int DefaultItemHeight() const;

    int m_index = -1;
    IListOwnerUI* m_owner = nullptr;
    bool m_selected = false;
    bool m_itemHot = false;
    bool m_itemPressed = false;
};

class CListLabelElementUI : public CLabelUI, public CListItemUI {
public:
    CListLabelElementUI();
    LPCSTR GetClass() const override;
    void* GetInterface(LPCSTR name) override;
    CControlUI* ItemControl() override { return this; }
    bool IsInteractive() const override { return true; }

    SIZE EstimateSize(SIZE available) override;
    void DoEvent(TEventUI& event) override;

protected:
    void PaintBkColor(HDC dc) override;
    void PaintText(HDC dc) override;
};

class CListTextElementUI : public CListLabelElementUI {
public:
    LPCSTR GetClass() const override;
    void* GetInterface(LPCSTR name) override;

    // Column 0 is the entry's text.
    CString GetText() const override { return GetText(0); }
    void SetText(LPCSTR text) override { SetText(0, text); }
    CString GetText(int column) const;
    void SetText(int column, LPCSTR text);
    bool SetAttribute(LPCSTR name, LPCSTR value) override;

protected:
    void PaintText(HDC dc) override;

private:
    std::vector<CString> m_texts;
};

class CListContainerElementUI : public CHorizontalLayoutUI, public CListItemUI {
public:
    LPCSTR GetClass() const override;
    void* GetInterface(LPCSTR name) override;
    CControlUI* ItemControl() override { return this; }
    bool IsInteractive() const override { return true; }

    SIZE EstimateSize(SIZE available) override;
    void DoEvent(TEventUI& event) override;

protected:
    void PaintBkColor(HDC dc) override;
};

} // namespace DuiLib
