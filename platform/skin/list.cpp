#include "platform/skin/list.h"

#include <algorithm>
#include <cstring>

#include "platform/gdi/text_api.h"
#include "platform/skin/list_elements.h"
#include "platform/skin/list_header.h"
#include "platform/skin/notify.h"
#include "platform/skin/paint_manager.h"
#include "platform/skin/scroll_bar.h"
#include "platform/skin/skin_values.h"
#include "platform/window/input_api.h"

namespace DuiLib {

TListInfoUI::TListInfoUI() : textStyle(DT_VCENTER | DT_SINGLELINE) {}

bool SetListInfoAttribute(TListInfoUI& info, const CString& name, LPCSTR value) {
    struct ColorAttribute {
        const char* name;
        DWORD TListInfoUI::*field;
    };
    static constexpr ColorAttribute kColors[] = {
        {"itemtextcolor", &TListInfoUI::textColor},
        {"itembkcolor", &TListInfoUI::bkColor},
        {"itemselectedtextcolor", &TListInfoUI::selectedTextColor},
        {"itemselectedbkcolor", &TListInfoUI::selectedBkColor},
        {"itemhottextcolor", &TListInfoUI::hotTextColor},
        {"itemhotbkcolor", &TListInfoUI::hotBkColor},
        {"itemdisabledtextcolor", &TListInfoUI::disabledTextColor},
        {"itemlinecolor", &TListInfoUI::lineColor},
    };
    for (const ColorAttribute& a : kColors)
        if (name == a.name)
            return ParseColor(value, info.*a.field);
    if (name == "itemfont")
        return ParseInt(value, -1, 1000, info.font);
    if (name == "itemheight")
        return ParseInt(value, 1, kMaxExtent, info.itemHeight);
    if (name == "itemtextpadding")
        return ParseRect(value, info.textPadding);
    if (name == "itemshowhtml")
        return ParseBool(value, info.showHtml);
    if (name != "itemalign")
        return false;
    const UINT without = info.textStyle & ~(DT_CENTER | DT_RIGHT);
    if (std::strcmp(value, "left") == 0)
        info.textStyle = without;
    else if (std::strcmp(value, "center") == 0)
        info.textStyle = without | DT_CENTER;
    else if (std::strcmp(value, "right") == 0)
        info.textStyle = without | DT_RIGHT;
    else
        return false;
    return true;
}

LPCSTR CListBodyUI::GetClass() const {
    return "ListBodyUI";
}

CListUI::CListUI() : m_header(new CListHeaderUI), m_body(new CListBodyUI(this)) {
    CVerticalLayoutUI::AddAt(m_header, 0);
    CVerticalLayoutUI::AddAt(m_body, 1);
    m_body->EnableScrollBar(true, false);
}

LPCSTR CListUI::GetClass() const {
    return "ListUI";
}

void* CListUI::GetInterface(LPCSTR name) {
    if (std::strcmp(name, "IListOwner") == 0)
        return static_cast<IListOwnerUI*>(this);
    return std::strcmp(name, "List") == 0 ? this : CVerticalLayoutUI::GetInterface(name);
}

CControlUI* CListUI::GetItemAt(int index) const {
    return m_body->GetItemAt(index);
}

int CListUI::GetItemIndex(CControlUI* control) const {
    return m_body->GetItemIndex(control);
}

bool CListUI::SetItemIndex(CControlUI* control, int index) {
    if (!m_body->SetItemIndex(control, index))
        return false;
    Renumber();
    return true;
}

int CListUI::GetCount() const {
    return m_body->GetCount();
}

bool CListUI::Add(CControlUI* control) {
    return AddAt(control, GetCount());
}

bool CListUI::AddAt(CControlUI* control, int index) {
    if (!control)
        return false;
    // A layout file puts the header and its items among the entries.
    if (control->GetInterface("ListHeader")) {
        CContainerUI::RemoveAt(CContainerUI::GetItemIndex(m_header));
        m_header = static_cast<CListHeaderUI*>(control);
        return CVerticalLayoutUI::AddAt(m_header, 0);
    }
    if (control->GetInterface("ListHeaderItem"))
        return m_header->Add(control);
    if (!m_body->AddAt(control, index))
        return false;
    if (auto* item = static_cast<CListItemUI*>(control->GetInterface("ListItem")))
        item->SetOwner(this);
    Renumber();
    return true;
}

bool CListUI::Remove(CControlUI* control) {
    return RemoveAt(GetItemIndex(control));
}

bool CListUI::RemoveAt(int index) {
    if (!m_body->RemoveAt(index))
        return false;
    Renumber();
    return true;
}

void CListUI::RemoveAll() {
    m_curSel = -1;
    m_body->RemoveAll();
}

CListItemUI* CListUI::ItemAt(int index) const {
    CControlUI* control = m_body->GetItemAt(index);
    return control ? static_cast<CListItemUI*>(control->GetInterface("ListItem")) : nullptr;
}

void CListUI::Renumber() {
    m_curSel = -1;
    for (int i = 0; i < m_body->GetCount(); ++i)
        if (CListItemUI* item = ItemAt(i)) {
            item->SetIndex(i);
            if (item->IsSelected())
                m_curSel = i;
        }
}

bool CListUI::SelectItem(int index, bool takeFocus) {
    if (takeFocus)
        SetFocus();
    if (index == m_curSel) {
        EnsureVisible(index);
        return index >= 0;
    }
    CListItemUI* item = ItemAt(index);
    if (!item || !item->ItemControl()->IsEnabled())
        return false;
    const int old = m_curSel;
    if (CListItemUI* previous = ItemAt(old))
        previous->Select(false);
    m_curSel = index;
    item->Select(true);
    EnsureVisible(index);
    Notify(kNotifyItemSelect, static_cast<WPARAM>(index), old);
    return true;
}

void CListUI::ActivateItem(int index) {
    if (CListItemUI* item = ItemAt(index))
        if (m_manager)
            m_manager->SendNotify(item->ItemControl(), kNotifyItemActivate);
}

void CListUI::ItemEvent(TEventUI& event) {
    if (event.type == UiEvent::ScrollWheel)
        m_body->DoEvent(event);
    else
        DoEvent(event);
}

void CListUI::EnsureVisible(int index) {
    CControlUI* control = m_body->GetItemAt(index);
    if (!control)
        return;
    if (m_manager)
        m_manager->UpdateLayout();
    const RECT body = m_body->GetPos();
    const RECT item = control->GetPos();
    const SIZE pos = GetScrollPos();
    if (item.top < body.top)
        SetScrollPos(SIZE{pos.cx, pos.cy - (body.top - item.top)});
    else if (item.bottom > body.bottom)
        SetScrollPos(SIZE{pos.cx, pos.cy + (item.bottom - body.bottom)});
}

int CListUI::RemoveByUserData(LPCSTR userData) {
    int removed = 0;
    for (int i = GetCount() - 1; i >= 0; --i)
        if (GetItemAt(i)->GetUserData() == userData && RemoveAt(i))
            ++removed;
    return removed;
}

int CListUI::SetPictureByUserData(LPCSTR userData, LPCSTR controlName, LPCSTR picture) {
    int changed = 0;
    for (int i = 0; i < GetCount(); ++i) {
        CControlUI* entry = GetItemAt(i);
        if (entry->GetUserData() != userData)
            continue;
        CControlUI* target = entry->GetName() == controlName ? entry : entry->FindSubControl(controlName);
        if (target) {
            target->SetBkImage(picture);
            ++changed;
        }
    }
    return changed;
}

void CListUI::InfoChanged() {
    m_body->Invalidate();
}

void CListUI::SetItemFont(int id) {
    m_info.font = id;
    InfoChanged();
}

void CListUI::SetItemTextStyle(UINT style) {
    m_info.textStyle = style;
    InfoChanged();
}

void CListUI::SetItemTextPadding(RECT padding) {
    m_info.textPadding = padding;
    InfoChanged();
}

void CListUI::SetItemTextColor(DWORD argb) {
    m_info.textColor = argb;
    InfoChanged();
}

void CListUI::SetItemBkColor(DWORD argb) {
    m_info.bkColor = argb;
    InfoChanged();
}

void CListUI::SetSelectedItemTextColor(DWORD argb) {
    m_info.selectedTextColor = argb;
    InfoChanged();
}

void CListUI::SetSelectedItemBkColor(DWORD argb) {
    m_info.selectedBkColor = argb;
    InfoChanged();
}

void CListUI::SetHotItemTextColor(DWORD argb) {
    m_info.hotTextColor = argb;
    InfoChanged();
}

void CListUI::SetHotItemBkColor(DWORD argb) {
    m_info.hotBkColor = argb;
    InfoChanged();
}

void CListUI::SetDisabledItemTextColor(DWORD argb) {
    m_info.disabledTextColor = argb;
    InfoChanged();
}

void CListUI::SetItemLineColor(DWORD argb) {
    m_info.lineColor = argb;
    InfoChanged();
}

void CListUI::SetItemShowHtml(bool on) {
    m_info.showHtml = on;
    InfoChanged();
}

void CListUI::SetItemHeight(int height) {
    m_info.itemHeight = std::clamp(height, 1, kMaxExtent);
    NeedUpdate();
}

CScrollBarUI* CListUI::GetVerticalScrollBar() const {
    return m_body->GetVerticalScrollBar();
}

CScrollBarUI* CListUI::GetHorizontalScrollBar() const {
    return m_body->GetHorizontalScrollBar();
}

SIZE CListUI::GetScrollPos() const {
    return m_body->GetScrollPos();
}

SIZE CListUI::GetScrollRange() const {
    return m_body->GetScrollRange();
}

void CListUI::SetScrollPos(SIZE pos) {
    m_body->SetScrollPos(pos);
}

void CListUI::SetPos(RECT rect) {
    CVerticalLayoutUI::SetPos(rect);
    m_info.columns.clear();
    if (m_header->IsVisible())
        for (int i = 0; i < m_header->GetCount(); ++i)
            m_info.columns.push_back(m_header->GetItemAt(i)->GetPos());
}

bool CListUI::SetAttribute(LPCSTR name, LPCSTR value) {
    const CString n(name);
    if (n.Left(4) == "item") {
        if (!SetListInfoAttribute(m_info, n, value))
            return false;
        NeedUpdate();
        return true;
    }
    if (n == "header")
        return WithBool(value, [&](bool shown) { m_header->SetVisible(shown); });
    // The entries scroll, not the list with its header.
    if (n == "vscrollbar" || n == "hscrollbar" || n == "vscrollbarstyle" || n == "hscrollbarstyle")
        return m_body->SetAttribute(name, value);
    return CVerticalLayoutUI::SetAttribute(name, value);
}

void CListUI::DoEvent(TEventUI& event) {
    if (event.type != UiEvent::KeyDown) {
        if (event.type == UiEvent::ScrollWheel)
            m_body->DoEvent(event);
        else
            CVerticalLayoutUI::DoEvent(event);
        return;
    }
    const int last = GetCount() - 1;
    const int page = std::max(1, m_body->GetHeight() / std::max(1, m_info.itemHeight));
    // From the selection (or the start) towards the key's end, the first entry that can be selected.
    auto moveTo = [&](int target, int step) {
        for (int i = std::clamp(target, 0, std::max(last, 0)); i >= 0 && i <= last; i += step)
            if (SelectItem(i))
                return;
    };
    switch (event.key) {
    case VK_UP:
        moveTo(m_curSel < 0 ? 0 : m_curSel - 1, -1);
        return;
    case VK_DOWN:
        moveTo(m_curSel + 1, 1);
        return;
    case VK_PRIOR:
        moveTo(m_curSel - page, -1);
        return;
    case VK_NEXT:
        moveTo(m_curSel + page, 1);
        return;
    case VK_HOME:
        moveTo(0, 1);
        return;
    case VK_END:
        moveTo(last, -1);
        return;
    case VK_RETURN:
        ActivateItem(m_curSel);
        return;
    default:
        CVerticalLayoutUI::DoEvent(event);
    }
}

} // namespace DuiLib
