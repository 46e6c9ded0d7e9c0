#pragma once
// A drop-down choice: shows the text of the chosen entry; a click opens a pop-up list of its
// entries (the list items of its layout), where a click or Enter chooses one ("itemselect") and
// Escape or a click elsewhere closes it. The arrow keys change the choice without opening it.
#include <memory>

#include "platform/skin/container.h"
#include "platform/skin/list.h"

namespace DuiLib {

class CComboDropWnd;

class CComboUI : public CContainerUI, public IListOwnerUI {
public:
    CComboUI();
    ~CComboUI() override;

    LPCSTR GetClass() const override;
    void* GetInterface(LPCSTR name) override;
    bool IsFocusable() const override { return true; }
    bool IsInteractive() const override { return true; }

    bool AddAt(CControlUI* control, int index) override;
    bool RemoveAt(int index) override;
    void RemoveAll() override;

    CString GetText() const override;
    TListInfoUI* GetListInfo() override { return &m_info; }
    int GetCurSel() const override { return m_curSel; }
    bool SelectItem(int index, bool takeFocus = false) override;
    void ActivateItem(int index) override;
    void ItemEvent(TEventUI& event) override;

    SIZE GetDropBoxSize() const { return m_dropBoxSize; }
    void SetDropBoxSize(SIZE size) { m_dropBoxSize = size; }
    void SetNormalImage(LPCSTR image);
    void SetTextColor(DWORD argb);
    void SetTextPadding(RECT padding);
    // Opens the pop-up list; false when it is open already or cannot be made.
    bool ShowDropDown();
    bool IsDroppedDown() const;
    // Called by the pop-up when it goes.
    void DropDownClosed();

    void SetPos(RECT rect) override;
    CControlUI* FindControlAt(POINT point) override;
    bool SetAttribute(LPCSTR name, LPCSTR value) override;
    void DoEvent(TEventUI& event) override;

protected:
    void PaintStatusImage(HDC dc) override;
    void PaintText(HDC dc) override;
    // The entries are shown by the pop-up, never inside the combo.
    void PaintChildren(HDC, const RECT&) override {}

private:
    void Renumber();

    TListInfoUI m_info;
    int m_curSel = -1;
    SIZE m_dropBoxSize{0, 150};
    CString m_normalImage;
    DWORD m_textColor = 0xFF000000;
    RECT m_textPadding{4, 0, 20, 0};
    std::unique_ptr<CComboDropWnd> m_drop;
};

} // namespace DuiLib
