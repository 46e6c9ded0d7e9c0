#include "platform/skin/list_elements.h"

#include <cstring>

#include "platform/skin/notify.h"
#include "platform/skin/paint_manager.h"
#include "platform/skin/skin_drawing.h"
#include "platform/skin/skin_values.h"

namespace DuiLib {
namespace {

void notifyFrom(CControlUI* item, LPCSTR type) {
    // A receiver of an earlier notification may have taken the entry out of the list.
    if (CPaintManagerUI* manager = item->GetManager())
        manager->SendNotify(item, type);
}

} // namespace

void CListItemUI::Select(bool selected) {
    if (m_selected == selected)
        return;
    m_selected = selected;
    ItemControl()->Invalidate();
}

bool CListItemUI::HandleItemEvent(TEventUI& event) {
    CControlUI* self = ItemControl();
    switch (event.type) {
    case UiEvent::MouseEnter:
    case UiEvent::MouseLeave:
        m_itemHot = event.type == UiEvent::MouseEnter;
        self->Invalidate();
        return true;
    case UiEvent::ButtonDown:
    case UiEvent::DoubleClick:
        if (!self->IsEnabled())
            return true;
        m_itemPressed = event.type == UiEvent::ButtonDown;
        if (m_owner)
            m_owner->SelectItem(m_index);
        if (event.type == UiEvent::DoubleClick && m_owner && self->GetManager())
            m_owner->ActivateItem(m_index);
        return true;
    case UiEvent::ButtonUp: {
        const bool click = m_itemPressed && PtInRect(&self->GetPos(), event.ptMouse);
        m_itemPressed = false;
        if (click) {
            notifyFrom(self, kNotifyItemClick);
            notifyFrom(self, kNotifyItemLeftClick);
        }
        return true;
    }
    case UiEvent::KeyDown:
    case UiEvent::Char:
    case UiEvent::ScrollWheel:
        if (!m_owner)
            return false;
        m_owner->ItemEvent(event);
        return true;
    default:
        return false;
    }
}

void CListItemUI::PaintItemBackground(HDC dc, DWORD own) {
    CControlUI* self = ItemControl();
    const TListInfoUI* info = m_owner ? m_owner->GetListInfo() : nullptr;
    DWORD color = own;
    if (info && self->IsEnabled() && m_selected && HasColor(info->selectedBkColor))
        color = info->selectedBkColor;
    else if (info && self->IsEnabled() && m_itemHot && HasColor(info->hotBkColor))
        color = info->hotBkColor;
    else if (info && !HasColor(own))
        color = info->bkColor;
    FillArgb(dc, self->GetPos(), color);
    if (info && HasColor(info->lineColor)) {
        const RECT& r = self->GetPos();
        FillArgb(dc, RECT{r.left, r.bottom - 1, r.right, r.bottom}, info->lineColor);
    }
}

DWORD CListItemUI::ItemTextColor() {
    const TListInfoUI* info = m_owner ? m_owner->GetListInfo() : nullptr;
    if (!info)
        return 0xFF000000;
    if (!ItemControl()->IsEnabled())
        return info->disabledTextColor;
    if (m_selected)
        return info->selectedTextColor;
    return m_itemHot ? info->hotTextColor : info->textColor;
}

int CListItemUI::DefaultItemHeight() const {
    return m_owner ? m_owner->GetListInfo()->itemHeight : TListInfoUI().itemHeight;
}

CListLabelElementUI::CListLabelElementUI() {
    m_emojiByName = false;
}

LPCSTR CListLabelElementUI::GetClass() const {
    return "ListLabelElementUI";
}

void* CListLabelElementUI::GetInterface(LPCSTR name) {
    if (std::strcmp(name, "ListItem") == 0)
        return static_cast<CListItemUI*>(this);
    return std::strcmp(name, "ListLabelElement") == 0 ? this : CLabelUI::GetInterface(name);
}

SIZE CListLabelElementUI::EstimateSize(SIZE) {
    return SIZE{m_fixed.cx, m_fixed.cy ? m_fixed.cy : DefaultItemHeight()};
}

void CListLabelElementUI::DoEvent(TEventUI& event) {
    if (!HandleItemEvent(event))
        CLabelUI::DoEvent(event);
}

void CListLabelElementUI::PaintBkColor(HDC dc) {
    PaintItemBackground(dc, m_bkColor);
}

void CListLabelElementUI::PaintText(HDC dc) {
    if (!m_manager || !m_owner)
        return;
    const TListInfoUI& info = *m_owner->GetListInfo();
    DrawSkinText(dc, m_manager->GetFont(info.font), InsetBy(m_pos, info.textPadding), GetText().str(),
                 ItemTextColor(), info.textStyle, info.showHtml);
}

LPCSTR CListTextElementUI::GetClass() const {
    return "ListTextElementUI";
}

void* CListTextElementUI::GetInterface(LPCSTR name) {
    return std::strcmp(name, "ListTextElement") == 0 ? this : CListLabelElementUI::GetInterface(name);
}

CString CListTextElementUI::GetText(int column) const {
    return column >= 0 && column < static_cast<int>(m_texts.size()) ? m_texts[static_cast<size_t>(column)]
                                                                    : CString();
}

void CListTextElementUI::SetText(int column, LPCSTR text) {
    // A list has at most as many columns as a header can hold.
    if (column < 0 || column >= 64)
        return;
    if (column >= static_cast<int>(m_texts.size()))
        m_texts.resize(static_cast<size_t>(column) + 1);
    m_texts[static_cast<size_t>(column)] = text;
    Invalidate();
}

bool CListTextElementUI::SetAttribute(LPCSTR name, LPCSTR value) {
    // "text0", "text1"...: the columns' texts.
    int column = 0;
    if (std::strncmp(name, "text", 4) == 0 && name[4] && ParseInt(name + 4, 0, 63, column)) {
        SetText(column, value);
        return true;
    }
    return CListLabelElementUI::SetAttribute(name, value);
}

void CListTextElementUI::PaintText(HDC dc) {
    if (!m_manager || !m_owner)
        return;
    const TListInfoUI& info = *m_owner->GetListInfo();
    const std::vector<RECT> columns = info.columns.empty() ? std::vector<RECT>{m_pos} : info.columns;
    for (size_t i = 0; i < columns.size() && i < m_texts.size(); ++i) {
        const RECT column{columns[i].left, m_pos.top, columns[i].right, m_pos.bottom};
        DrawSkinText(dc, m_manager->GetFont(info.font), InsetBy(column, info.textPadding), m_texts[i].str(),
                     ItemTextColor(), info.textStyle, info.showHtml);
    }
}

LPCSTR CListContainerElementUI::GetClass() const {
    return "ListContainerElementUI";
}

void* CListContainerElementUI::GetInterface(LPCSTR name) {
    if (std::strcmp(name, "ListItem") == 0)
        return static_cast<CListItemUI*>(this);
    return std::strcmp(name, "ListContainerElement") == 0 ? this : CHorizontalLayoutUI::GetInterface(name);
}

SIZE CListContainerElementUI::EstimateSize(SIZE) {
    return SIZE{m_fixed.cx, m_fixed.cy ? m_fixed.cy : DefaultItemHeight()};
}

void CListContainerElementUI::DoEvent(TEventUI& event) {
    if (!HandleItemEvent(event))
        CHorizontalLayoutUI::DoEvent(event);
}

void CListContainerElementUI::PaintBkColor(HDC dc) {
    PaintItemBackground(dc, m_bkColor);
}

} // namespace DuiLib
