#pragma once
// Lists: a header of columns over a scrolling body of entries. Entries are list items (label, text
// with columns, or a container built from an item template) that the list selects one at a time:
// a click selects ("itemselect") and then reports "itemclick" and "lbuttonItemclk", a double click
// or Enter "itemactivate", and the arrow, page, Home and End keys move the selection. The list also
// finds its entries by user data: it removes every entry whose user data equals a text, and sets the
// picture of a named control in every such entry.
#include <vector>

#include "platform/skin/layouts.h"

namespace DuiLib {

class CListHeaderUI;
class CListItemUI;

// How the entries of a list (or combo) look, set on the list for all of them.
struct TListInfoUI {
    int font = -1;
    UINT textStyle;
    RECT textPadding{4, 0, 4, 0};
    DWORD textColor = 0xFF000000;
    DWORD bkColor = 0;
    DWORD selectedTextColor = 0xFF000000;
    DWORD selectedBkColor = 0xFFC1E3FF;
    DWORD hotTextColor = 0xFF000000;
    DWORD hotBkColor = 0xFFE9F5FF;
    DWORD disabledTextColor = 0xFFA7A6AA;
    DWORD lineColor = 0;
    bool showHtml = false;
    int itemHeight = 24;
    // The columns' left and right edges, from the header (empty: one column over the whole width).
    std::vector<RECT> columns;
    TListInfoUI();
};

// One "item..." attribute of a list or combo layout (itemtextcolor, itemheight, itemalign...);
// false for another name or a malformed value.
bool SetListInfoAttribute(TListInfoUI& info, const CString& name, LPCSTR value);

// What an entry asks of the control that holds it.
class IListOwnerUI {
public:
    virtual TListInfoUI* GetListInfo() = 0;
    virtual int GetCurSel() const = 0;
    virtual bool SelectItem(int index, bool takeFocus = false) = 0;
    // The entry was activated (double click or Enter).
    virtual void ActivateItem(int index) = 0;
    // Keys and the wheel an entry does not use.
    virtual void ItemEvent(TEventUI& event) = 0;

protected:
    ~IListOwnerUI() = default;
};

// The scrolling part of a list, which holds the entries.
class CListBodyUI : public CVerticalLayoutUI {
public:
    explicit CListBodyUI(CControlUI* owner) : m_owner(owner) {}
    LPCSTR GetClass() const override;

protected:
    CControlUI* ScrollOwner() override { return m_owner; }

private:
    CControlUI* m_owner;
};

class CListUI : public CVerticalLayoutUI, public IListOwnerUI {
public:
    CListUI();

    LPCSTR GetClass() const override;
    void* GetInterface(LPCSTR name) override;
    bool IsFocusable() const override { return true; }

    CListHeaderUI* GetHeader() const { return m_header; }
    CListBodyUI* GetList() const { return m_body; }
    TListInfoUI* GetListInfo() override { return &m_info; }

    // The entries (a header or header item added here goes to the header).
    CControlUI* GetItemAt(int index) const override;
    int GetItemIndex(CControlUI* control) const override;
    bool SetItemIndex(CControlUI* control, int index) override;
    int GetCount() const override;
    bool Add(CControlUI* control) override;
    bool AddAt(CControlUI* control, int index) override;
    bool Remove(CControlUI* control) override;
    bool RemoveAt(int index) override;
    void RemoveAll() override;

    int GetCurSel() const override { return m_curSel; }
    bool SelectItem(int index, bool takeFocus = false) override;
    void ActivateItem(int index) override;
    void ItemEvent(TEventUI& event) override;
    // Scrolls so the entry is in view.
    void EnsureVisible(int index);

    // Every entry whose user data is the text; returns how many went.
    int RemoveByUserData(LPCSTR userData);
    // In every entry whose user data is the text, the control of that name (or the entry itself
    // when it has the name) gets the picture; returns how many got it.
    int SetPictureByUserData(LPCSTR userData, LPCSTR controlName, LPCSTR picture);

    void SetItemFont(int id);
    void SetItemTextStyle(UINT style);
    void SetItemTextPadding(RECT padding);
    void SetItemTextColor(DWORD argb);
    void SetItemBkColor(DWORD argb);
    void SetSelectedItemTextColor(DWORD argb);
    void SetSelectedItemBkColor(DWORD argb);
    void SetHotItemTextColor(DWORD argb);
    void SetHotItemBkColor(DWORD argb);
    void SetDisabledItemTextColor(DWORD argb);
    void SetItemLineColor(DWORD argb);
    void SetItemShowHtml(bool on);
    void SetItemHeight(int height);

    // Scrolling is the body's.
    CScrollBarUI* GetVerticalScrollBar() const override;
    CScrollBarUI* GetHorizontalScrollBar() const override;
    SIZE GetScrollPos() const override;
    SIZE GetScrollRange() const override;
    void SetScrollPos(SIZE pos) override;

    void SetPos(RECT rect) override;
    bool SetAttribute(LPCSTR name, LPCSTR value) override;
    void DoEvent(TEventUI& event) override;

private:
    CListItemUI* ItemAt(int index) const;
    // Gives every entry its index again after entries came or went, and keeps the selection on
    // the entry it was on.
    void Renumber();
    void InfoChanged();

    CListHeaderUI* m_header;
    CListBodyUI* m_body;
    TListInfoUI m_info;
    int m_curSel = -1;
};

} // namespace DuiLib
