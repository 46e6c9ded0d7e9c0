#include "lmr/info/pages/realtime_info_list_box.h"

#include "lmr/chart/framework/chart_entries.h"

#include "platform/gdi/cdc.h"
#include "platform/gdi/text_api.h"
#include "platform/window/input_api.h"
#include "platform/window/paint_dc.h"
#include "platform/window/window_api.h"

#include <cstring>

CRealTimeInfoListBox::~CRealTimeInfoListBox() = default;

BOOL CRealTimeInfoListBox::CreateIn(CWnd* parent, const RECT& rect) {
    if (!Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_DISABLENOSCROLL | LBS_OWNERDRAWVARIABLE |
                    LBS_NOINTEGRALHEIGHT | LBS_NOTIFY,
                rect, parent, kControlId))
        return FALSE;
    ModifyStyleEx(0, WS_EX_TRANSPARENT);
    return TRUE;
}

CFont* CRealTimeInfoListBox::EntryFont() {
    if (!m_font) {
        LOGFONT log{};
        if (CFont* text = FindChartFont("资讯浏览"); text != nullptr && text->m_hObject != nullptr)
            ::GetObject(text->m_hObject, sizeof(log), &log);
        else
            std::strcpy(log.lfFaceName, "宋体");
        log.lfHeight = -12;
        log.lfWeight = FW_NORMAL;
        log.lfCharSet = DEFAULT_CHARSET;
        m_font = std::make_unique<CFont>();
        m_font->CreateFontIndirect(&log);
    }
    return m_font.get();
}

int CRealTimeInfoListBox::MeasureText(CDC* dc, const CString& text, int width) {
    CFont* previous = dc->SelectObject(EntryFont());
    CRect box(kTextIndent, 0, std::max(width, kTextIndent + 1), 0);
    ::DrawText(dc->GetSafeHdc(), text, -1, &box, DT_WORDBREAK | DT_CALCRECT | DT_NOPREFIX);
    dc->SelectObject(previous);
    return box.Height();
}

int CRealTimeInfoListBox::AddEntry(std::unique_ptr<CommentaryEntry> entry) {
    if (!entry || m_hWnd == nullptr)
        return LB_ERR;
    const int index = AddString("");
    if (index < 0)
        return index;
    SetItemDataPtr(index, entry.get());
    CRect client;
    GetClientRect(&client);
    CClientDC dc(this);
    const int height = MeasureText(&dc, entry->heading + entry->body, client.Width());
    SetItemHeight(index, static_cast<UINT>(std::max(height, 1)));
    m_entries.push_back(std::move(entry));
    return index;
}

const CommentaryEntry* CRealTimeInfoListBox::EntryAt(int index) const {
    if (m_hWnd == nullptr || index < 0 || index >= GetCount())
        return nullptr;
    return static_cast<const CommentaryEntry*>(GetItemDataPtr(index));
}

void CRealTimeInfoListBox::RemoveEntries() {
    if (m_hWnd != nullptr)
        ResetContent();
    m_entries.clear();
}

void CRealTimeInfoListBox::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
    // Each entry's height is set when it is added.
    lpMeasureItemStruct->itemHeight = 1;
}

void CRealTimeInfoListBox::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
    const auto* entry = reinterpret_cast<const CommentaryEntry*>(lpDrawItemStruct->itemData);
    if (entry == nullptr || static_cast<int>(lpDrawItemStruct->itemID) < 0)
        return;
    CDC* dc = CDC::FromHandle(lpDrawItemStruct->hDC);
    CRect block = lpDrawItemStruct->rcItem;
    // The last block reaches the list's bottom, so the space below the entries is of its colour.
    if (static_cast<int>(lpDrawItemStruct->itemID) == GetCount() - 1) {
        CRect client;
        GetClientRect(&client);
        block.bottom = std::max(block.bottom, client.bottom);
    }
    dc->FillSolidRect(&block, kBlockColour);
    const CString text = entry->heading + entry->body;
    if (text.IsEmpty())
        return;
    CRect area = lpDrawItemStruct->rcItem;
    area.left += kTextIndent;
    CFont* previous = dc->SelectObject(EntryFont());
    dc->SetTextColor(kTextColour);
    dc->SetBkMode(TRANSPARENT);
    ::DrawText(dc->GetSafeHdc(), text, -1, &area, DT_WORDBREAK | DT_NOPREFIX);
    dc->SelectObject(previous);
}

const CommentaryEntry* CRealTimeInfoListBox::EntryAtPoint(CPoint point) {
    BOOL outside = TRUE;
    const UINT index = ItemFromPoint(point, outside);
    return outside ? nullptr : EntryAt(static_cast<int>(index));
}

void CRealTimeInfoListBox::SetCursorFor(CPoint point) {
    const CommentaryEntry* entry = EntryAtPoint(point);
    ::SetCursor(::LoadCursor(nullptr, entry != nullptr && entry->more != 0 ? IDC_HAND : IDC_ARROW));
}

LRESULT CRealTimeInfoListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_LBUTTONDOWN: {
        const CPoint point(lParam);
        SetCursorFor(point);
        if (const CommentaryEntry* entry = EntryAtPoint(point);
            entry != nullptr && entry->more != 0 && m_openExcerpt)
            m_openExcerpt(*entry);
        return 0;
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
        SetCursorFor(CPoint(lParam));
        return 0;
    case WM_CONTEXTMENU:
        return 0;
    case WM_ERASEBKGND:
        // The blocks cover the list; nothing is erased under them.
        return 1;
    case WM_VSCROLL:
    case WM_MOUSEWHEEL: {
        const LRESULT result = CListBox::WindowProc(message, wParam, lParam);
        Invalidate(FALSE);
        return result;
    }
    case WM_DESTROY:
        RemoveEntries();
        break;
    default:
        break;
    }
    return CListBox::WindowProc(message, wParam, lParam);
}
