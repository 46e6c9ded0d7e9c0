#pragma once
// The layouts: children one above the other, side by side, or one page of several at a time.
#include "platform/skin/container.h"

namespace DuiLib {

class CVerticalLayoutUI : public CContainerUI {
public:
    LPCSTR GetClass() const override;
    void* GetInterface(LPCSTR name) override;
    void SetPos(RECT rect) override;
};

class CHorizontalLayoutUI : public CContainerUI {
public:
    LPCSTR GetClass() const override;
    void* GetInterface(LPCSTR name) override;
    void SetPos(RECT rect) override;
};

// Shows one child (a page) at a time, over the whole inner area.
class CTabLayoutUI : public CContainerUI {
public:
    LPCSTR GetClass() const override;
    void* GetInterface(LPCSTR name) override;

    int GetCurSel() const { return m_current; }
    bool SelectItem(int index);
    bool SelectItem(CControlUI* page) { return SelectItem(GetItemIndex(page)); }

    bool AddAt(CControlUI* control, int index) override;
    bool RemoveAt(int index) override;
    void RemoveAll() override;
    bool SetAttribute(LPCSTR name, LPCSTR value) override;
    void DoInit() override;

private:
    void ShowCurrent();

    int m_current = -1;
    // The page a layout file chose; its pages come after the attribute, so it is shown at DoInit.
    int m_chosen = -1;
};

} // namespace DuiLib
