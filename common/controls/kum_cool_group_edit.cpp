// In-place renaming of the outlook bar's folders and items.
#include "common/controls/kum_cool_out_bar_ctrl.h"

#include <algorithm>

#include "platform/gdi/scoped_select.h"
#include "platform/gdi/text_api.h"
#include "platform/window/message_map.h"

IMPLEMENT_DYNAMIC(CKumCoolGroupEdit, CEdit)

BEGIN_MESSAGE_MAP(CKumCoolGroupEdit, CEdit)
ON_WM_CREATE()
ON_WM_KEYDOWN()
ON_WM_CHAR()
ON_WM_KILLFOCUS()
ON_WM_CLOSE()
END_MESSAGE_MAP()

void CKumCoolGroupEdit::PostNcDestroy() {
    delete this;
}

int CKumCoolGroupEdit::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CEdit::OnCreate(lpCreateStruct) == -1)
        return -1;
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
    return 0;
}

void CKumCoolGroupEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == VK_RETURN) {
        PostMessage(WM_CLOSE);
        return;
    }
    if (nChar == VK_ESCAPE) {
        m_cancelled = 1;
        PostMessage(WM_CLOSE);
        return;
    }
    CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CKumCoolGroupEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (m_code == CKumCoolOutBarCtrl::kItemRenamed) {
        if (nChar == VK_RETURN || nChar == VK_ESCAPE) {
            if (nChar == VK_ESCAPE)
                m_cancelled = 1;
            if (CWnd* bar = GetParent())
                bar->SetFocus();
            return;
        }
        CEdit::OnChar(nChar, nRepCnt, nFlags);
        fitText();
        return;
    }
    if (nChar == VK_RETURN || nChar == VK_ESCAPE)
        return; // the key-down closes the editor
    CEdit::OnChar(nChar, nRepCnt, nFlags);
}

// An item editor grows with its text, within the bar.
void CKumCoolGroupEdit::fitText() {
    CWnd* bar = GetParent();
    if (!bar)
        return;
    CString text;
    GetWindowText(text);
    CRect place, barClient;
    GetWindowRect(&place);
    bar->ScreenToClient(&place);
    bar->GetClientRect(&barClient);
    HDC dc = ::GetDC(m_hWnd);
    auto font = reinterpret_cast<HFONT>(bar->SendMessage(WM_GETFONT));
    platform::ScopedSelect selected(dc, font ? static_cast<HGDIOBJ>(font) : nullptr);
    if (m_singleLine) {
        SIZE extent{};
        ::GetTextExtentPoint32(dc, text, text.GetLength(), &extent);
        place.right = std::min(place.left + static_cast<int>(extent.cx) + 8, barClient.right - 1);
    } else {
        CRect wrapped(0, 0, barClient.right - place.left, 0);
        ::DrawText(dc, text, -1, &wrapped, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
        place.right = std::min(std::max<int>(place.right, place.left + wrapped.Width() + 8), barClient.right);
        if (place.Width() >= wrapped.Width())
            place.bottom =
                std::min(std::max<int>(place.bottom, place.top + wrapped.Height() + 4), barClient.bottom);
    }
    ::ReleaseDC(m_hWnd, dc);
    MoveWindow(&place);
}

// Closing gives the focus back to the bar first, so the text is offered as on any loss of focus
// (a window being destroyed loses its focus without being told).
void CKumCoolGroupEdit::OnClose() {
    if (::GetFocus() == m_hWnd)
        if (CWnd* bar = GetParent())
            bar->SetFocus();
    DestroyWindow();
}

void CKumCoolGroupEdit::OnKillFocus(CWnd* pNewWnd) {
    CEdit::OnKillFocus(pNewWnd);
    PostMessage(WM_CLOSE);
    if (m_cancelled)
        return;
    GetWindowText(m_text);
    m_cancelled = 1; // answered once, however often the focus goes
    if (!m_text.IsEmpty())
        if (CWnd* bar = GetParent())
            bar->SendMessage(CKumCoolOutBarCtrl::kNotifyMessage, static_cast<WPARAM>(m_code),
                             reinterpret_cast<LPARAM>(this));
}

void CKumCoolOutBarCtrl::BeginFolderRename(int folder) {
    CRect header;
    if (!GetFolderRect(folder, header))
        return;
    header.DeflateRect(2, 2);
    auto* editor = new CKumCoolGroupEdit;
    editor->m_code = kFolderRenamed;
    editor->m_index = folder;
    if (!editor->Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_CENTER, header, this, 1)) {
        delete editor;
        return;
    }
    editor->ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    editor->SetWindowText(m_folders[folder]->m_name);
    editor->SetFocus();
}

void CKumCoolOutBarCtrl::BeginItemRename(int item) {
    CBarItem* entry = selectedItemAt(item);
    if (!entry)
        return;
    CRect place;
    GetLabelRect(m_selectedFolder, item, place);
    DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER;
    auto* editor = new CKumCoolGroupEdit;
    editor->m_code = kItemRenamed;
    editor->m_index = item;
    if (IsSmallIconView()) {
        style |= ES_AUTOHSCROLL;
        place.OffsetRect(GetItemSize(m_selectedFolder, item, 1).cx + 1, -6);
        editor->m_singleLine = true;
    } else {
        style |= ES_CENTER | ES_MULTILINE;
        CRect inside;
        GetInsideRect(inside);
        place.left = inside.left + 5;
        place.right = inside.right - 5;
        place.bottom += 5;
    }
    if (!editor->Create(style, place, this, 1)) {
        delete editor;
        return;
    }
    editor->SetWindowText(entry->m_label);
    editor->SetFocus();
}

LRESULT CKumCoolOutBarCtrl::OnEditorDone(WPARAM wParam, LPARAM lParam) {
    auto* editor = reinterpret_cast<CKumCoolGroupEdit*>(lParam);
    if (!editor)
        return 0;
    RenameRecord record{editor->m_index, editor->m_text};
    if (!notifyOwner(wParam, reinterpret_cast<LPARAM>(&record)))
        return 0;
    if (wParam == kFolderRenamed && validFolder(editor->m_index)) {
        m_folders[editor->m_index]->m_name = editor->m_text;
        CRect header;
        GetFolderRect(editor->m_index, header);
        InvalidateRect(&header, FALSE);
    } else if (wParam == kItemRenamed) {
        if (CBarItem* entry = selectedItemAt(editor->m_index)) {
            entry->m_label = editor->m_text;
            CRect inside;
            GetInsideRect(inside);
            InvalidateRect(&inside, TRUE);
        }
    }
    return 1;
}
