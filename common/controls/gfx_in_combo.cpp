/*
 * An in-place editor laid over one list cell, made of a text part, a drop button and a drop-down
 * list box. The text part is a rich edit when the combo is editable and a static otherwise; the
 * drop-down is a child of the list control, not of the combo. Typing, arrow keys and the drop-down
 * change the text part, and Commit reports the result to the list when it differs from the last
 * known text. Focus decides the lifetime: the focus handlers ask KeepsFocusIn whether focus stays
 * among the parts, and otherwise end the editing.
 */
#include "common/controls/gfx_in_combo.h"

#include <algorithm>
#include <cctype>

#include "common/controls/gfx_editor_menu.h"
#include "common/controls/gfx_in_edit.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_api.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/sys_metrics.h"
#include "platform/gdi/text_api.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"
#include "platform/window/paint_dc.h"
#include "platform/window/window_api.h"

namespace {

bool ShiftHeld() {
    // The high bit of GetKeyState means the key is down; the low bit is the toggle state and is
    // masked out.
    return (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
}

// The arrow of a combo box's button, centred in the rectangle.
void DrawDropArrow(CDC& dc, const CRect& button) {
    const int middle = (button.left + button.right) / 2;
    const int top = (button.top + button.bottom) / 2 - 2;
    CPen pen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNTEXT));
    CPen* old = dc.SelectObject(&pen);
    // LineTo leaves out its end point, so the four rows are 7, 5, 3 and 1 pixels wide: the first
    // covers middle - 3 to middle + 3, the last just middle.
    for (int row = 0; row < 4; ++row) {
        dc.MoveTo(middle - 3 + row, top + row);
        dc.LineTo(middle + 4 - row, top + row);
    }
    dc.SelectObject(old);
}

} // namespace

CGfxInCombo::CGfxInCombo(int row, int column, const CString& text, CStringArray* items, bool editable,
                         bool clickAtCaret)
    : m_editable(editable), m_clickAtCaret(clickAtCaret), m_buttonWidth(::GetSystemMetrics(SM_CXHSCROLL)),
      m_row(row), m_column(column), m_text(text), m_items(items),
      m_textColour(::GetSysColor(COLOR_WINDOWTEXT)) {}

CGfxInCombo::~CGfxInCombo() = default;

BOOL CGfxInCombo::CreateOver(const RECT& rect, CWnd* list, HFONT font) {
    // Stored before any window is created, because the text parts ask the combo for this font.
    m_font = font;
    if (!Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, list, kGfxEditorId)) {
        // On failure the object deletes itself, so the caller must not touch it after a FALSE
        // result.
        delete this;
        return FALSE;
    }
    for (int i = 0; i < ItemCount(); ++i) {
        // Empty items are skipped, so an empty cell matches none and leaves m_position as it was.
        // Among duplicates the first one wins.
        if (!Item(i).IsEmpty() && Item(i) == m_text) {
            m_position = i;
            break;
        }
    }
    CRect client;
    GetClientRect(&client);
    const CRect part(0, 0, client.Width() - m_buttonWidth, client.Height());
    if (m_editable) {
        m_edit.CreatePart(part, m_clickAtCaret);
    } else {
        m_static.Create(m_text, WS_CHILD | WS_VISIBLE, part, this, kGfxComboTextId);
        m_static.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_font), TRUE);
    }
    // Focus comes last, when the text part exists: WM_SETFOCUS passes it on to the edit if there
    // is one.
    SetFocus();
    return TRUE;
}

BOOL CGfxInComboEdit::CreatePart(const RECT& rect, bool clickAtCaret) {
    if (!Create(WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, rect, &m_combo, kGfxComboTextId))
        return FALSE;
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_combo.Font()), TRUE);
    CHARFORMAT format{};
    format.cbSize = sizeof(format);
    format.dwMask = CFM_COLOR;
    format.crTextColor = m_combo.TextColour();
    SetDefaultCharFormat(format);
    SetWindowText(m_combo.TextPartText());
    SetSel(0, -1);
    if (clickAtCaret)
        ReplayClickAtCursor(*this);
    // Change notifications are switched on after the text has been set, so filling the edit does
    // not trigger completion.
    SetEventMask(GetEventMask() | ENM_CHANGE | ENM_KEYEVENTS);
    return TRUE;
}

CWnd& CGfxInCombo::TextPart() {
    return m_editable ? static_cast<CWnd&>(m_edit) : static_cast<CWnd&>(m_static);
}

CString CGfxInCombo::TextPartText() const {
    // Until one of the text windows exists, the cell's own text is the answer.
    if (!m_edit.m_hWnd && !m_static.m_hWnd)
        return m_text;
    CString text;
    (m_editable ? static_cast<const CWnd&>(m_edit) : static_cast<const CWnd&>(m_static)).GetWindowText(text);
    return text;
}

CRect CGfxInCombo::ButtonRect() const {
    CRect client;
    GetClientRect(&client);
    return CRect(client.right - m_buttonWidth, client.top, client.right, client.bottom);
}

void CGfxInCombo::TellDoubleClick() {
    // The list and the list's own parent are both handed over, since the editor covers the cell
    // and takes the click itself.
    const HWND list = ::GetParent(m_hWnd);
    SendListDoubleClick(list, ::GetParent(list));
}

void CGfxInCombo::RepaintButton() {
    if (m_hWnd == nullptr)
        return;
    const CRect button = ButtonRect();
    InvalidateRect(&button, FALSE);
}

void CGfxInCombo::PaintCombo() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, ::GetSysColor(COLOR_WINDOW));
    CRect button = ButtonRect();
    dc.FillSolidRect(&button, ::GetSysColor(COLOR_BTNFACE));
    DrawDropArrow(dc, button);
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE), shadow = ::GetSysColor(COLOR_BTNSHADOW),
                   light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    // The open state swaps shadow and light so the button looks pressed in. The flat style leaves
    // out the second edge in both states.
    if (IsDropped()) {
        dc.Draw3dRect(&button, shadow, light);
        if (!m_flat) {
            button.DeflateRect(1, 1);
            dc.Draw3dRect(&button, RGB(0, 0, 0), face);
        }
        return;
    }
    if (!m_flat) {
        dc.Draw3dRect(&button, face, RGB(0, 0, 0));
        button.DeflateRect(1, 1);
    }
    dc.Draw3dRect(&button, light, shadow);
}

int CGfxInCombo::ItemHeight() {
    CWnd* list = GetParent();
    CClientDC dc(list);
    // Measured with the list's font because the drop-down is given that same font; a text height
    // of 12 makes rows of 15.
    const HGDIOBJ old = dc.SelectObject(reinterpret_cast<HGDIOBJ>(list->SendMessage(WM_GETFONT)));
    SIZE size{};
    ::GetTextExtentPoint32(dc, "X", 1, &size);
    dc.SelectObject(old);
    return size.cy + 3;
}

void CGfxInCombo::DropDown() {
    const int itemHeight = ItemHeight();
    CRect drop;
    GetWindowRect(&drop);
    CWnd* list = GetParent();
    list->ScreenToClient(&drop);
    // The list box is created one row taller than its items and then cut down to them: five items
    // of 15 pixels give 90, then 75, both limited by kLongestDrop.
    const int dropHeight = std::min((ItemCount() + 1) * itemHeight, kLongestDrop);
    drop = CRect(drop.left, drop.bottom, drop.right, drop.bottom + dropHeight);
    // The parent is the list control, since a child of the combo would be clipped to the cell.
    // EndEditing must therefore destroy the drop-down itself.
    if (!m_drop.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_SORT, drop, list,
                       kGfxComboListId))
        return;
    for (int i = 0; i < ItemCount(); ++i)
        m_drop.AddString(Item(i));
    m_drop.SetWindowPos(nullptr, 0, 0, drop.Width(), std::min(itemHeight * ItemCount(), kLongestDrop),
                        SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_drop.SendMessage(WM_SETFONT, list->SendMessage(WM_GETFONT), TRUE);
    // LBS_SORT may order the rows differently from the items, so the current row is looked up by
    // its text and not by m_position.
    const CString shown = TextPartText();
    for (int i = 0; i < m_drop.GetCount(); ++i) {
        CString text;
        m_drop.GetText(i, text);
        if (text == shown) {
            m_drop.SetCurSel(i);
            break;
        }
    }
    // This takes focus from the text part or the combo; their focus handlers find the drop-down
    // through KeepsFocusIn and keep the editor open.
    m_drop.SetFocus();
}

void CGfxInCombo::PressAt(CPoint point) {
    if (ButtonRect().PtInRect(point) && ItemCount() > 0) {
        // The close is posted, not sent, so the drop-down goes away after this press has been
        // dealt with.
        if (IsDropped())
            m_drop.PostMessage(WM_CLOSE);
        else
            DropDown();
    } else if (IsDropped()) {
        m_drop.PostMessage(WM_CLOSE);
    }
    RepaintButton();
}

void CGfxInCombo::ShowChoice(int position) {
    m_position = position;
    TextPart().SetWindowText(Item(position));
    TextPart().Invalidate();
}

void CGfxInCombo::StepItem(int step) {
    const int next = m_position + step;
    // There is no wrapping: with three items, Down at position 2 and Up at position 0 change
    // nothing.
    if (next >= 0 && next < ItemCount())
        ShowChoice(next);
}

// The first choice beginning with the letter, from the current one round to it again.
void CGfxInCombo::SearchLetter(char letter) {
    const int count = ItemCount();
    const int start = std::max(m_position, 0);
    for (int i = 0; i < count; ++i) {
        // With five items and the current one at 3 the order is 3, 4, 0, 1, 2. An empty list never
        // enters the loop, so the remainder by zero is not reached.
        const int at = (start + i) % count;
        const CString item = Item(at);
        if (!item.IsEmpty() && item[0] == letter) {
            ShowChoice(at);
            return;
        }
    }
}

void CGfxInCombo::TakeChoice(int position, const CString& text) {
    TextPart().SetWindowText(text);
    TextPart().Invalidate();
    if (position >= 0)
        m_position = position;
}

// Takes the given text if there is one, the edit's saved text if its window is already gone, and
// otherwise what the text part shows.
void CGfxInCombo::Commit(const CString* text) {
    CString committed;
    if (text != nullptr)
        committed = *text;
    else if (m_editable && m_edit.m_hWnd == nullptr)
        committed = m_edit.LastText();
    else
        committed = TextPartText();
    // Unchanged text sends nothing. As m_text is updated before the message goes out, a second
    // Commit with the same text, such as the one on losing focus after Enter, stays silent too.
    if (committed == m_text)
        return;
    m_text = committed;
    // After Escape the list receives a null text in place of the changed one.
    SendEndOfEdit(GetParent(), m_row, m_column, m_cancelled ? nullptr : static_cast<LPCTSTR>(m_text));
}

void CGfxInCombo::EndEditing() {
    // Destroying a focused window brings another WM_KILLFOCUS, whose handler could come back here.
    // The flag is set before anything is destroyed, so the work is done once.
    if (m_ending)
        return;
    m_ending = true;
    if (IsDropped())
        m_drop.DestroyWindow();
    DestroyWindow();
}

// Commits first, while the text part still exists. The list handle and cell position are copied to
// locals so that nothing is read from the combo after its window is destroyed.
void CGfxInCombo::Leave(int direction) {
    Commit();
    HWND list = ::GetParent(m_hWnd);
    const int row = m_row, column = m_column;
    EndEditing();
    SendNextCell(list, direction, row, column);
}

bool CGfxInCombo::KeepsFocusIn(HWND window) const {
    // A null window, as when focus leaves the program, counts as leaving. The drop-down needs its
    // own test because IsChild finds only the combo's descendants.
    return window != nullptr &&
           ((m_drop.m_hWnd != nullptr && window == m_drop.m_hWnd) || ::IsChild(m_hWnd, window) != FALSE);
}

bool CGfxInCombo::OnComboKey(UINT message, WPARAM key) {
    if (message == WM_CHAR) {
        if (key == VK_RETURN) {
            const CString text = TextPartText();
            Commit(&text);
            // Giving focus to the list is what ends the editing: the WM_KILLFOCUS it causes leads
            // to EndEditing, so nothing of the combo is used after this call.
            GetParent()->SetFocus();
            return true;
        }
        if (key == VK_ESCAPE) {
            // Set before focus moves, because the Commit run by the focus change reads it to send
            // a null text.
            m_cancelled = true;
            GetParent()->SetFocus();
            return true;
        }
        if (key == VK_TAB) {
            Leave(ShiftHeld() ? kGfxPreviousCell : kGfxNextCell);
            return true;
        }
    } else if (message == WM_KEYDOWN) {
        if (key == VK_UP || key == VK_DOWN) {
            StepItem(key == VK_UP ? -1 : 1);
            return true;
        }
        if (key == VK_LEFT || key == VK_RIGHT) {
            Leave(key == VK_LEFT ? kGfxLeftCell : kGfxRightCell);
            return true;
        }
    }
    // The limit of 0x80 keeps the argument of isalnum in range and shuts out the bytes of
    // double-byte characters. The result stays false, so the base class gets the key as well.
    if (!m_editable && key < 0x80 && std::isalnum(static_cast<unsigned char>(key)))
        SearchLetter(static_cast<char>(key));
    return false;
}

BOOL CGfxInCombo::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    switch (message) {
    case WM_PAINT:
        PaintCombo();
        return TRUE;
    case WM_ERASEBKGND:
        if (pResult)
            *pResult = 1;
        return TRUE;
    case WM_SIZE:
        // WM_SIZE also arrives while the combo is being created, before the text part has a
        // window.
        if (TextPart().m_hWnd != nullptr)
            TextPart().MoveWindow(0, 0, LOWORD(lParam) - m_buttonWidth, HIWORD(lParam));
        return TRUE;
    case WM_LBUTTONDOWN:
        // The casts to short keep the sign, so a point left of or above the window is negative and
        // not near 65535.
        PressAt(CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
        return TRUE;
    case WM_LBUTTONDBLCLK:
        TellDoubleClick();
        return TRUE;
    case WM_SETFOCUS:
        if (m_editable && m_edit.m_hWnd != nullptr)
            m_edit.SetFocus();
        return TRUE;
    case WM_KILLFOCUS:
        // A focus loss caused by our own destruction is ignored; a move to the edit or the
        // drop-down keeps the editor alive unless the user has cancelled.
        if (m_ending)
            return TRUE;
        if (!m_cancelled && KeepsFocusIn(reinterpret_cast<HWND>(wParam)))
            return TRUE;
        Commit();
        EndEditing();
        return TRUE;
    case WM_GETDLGCODE:
        if (pResult)
            *pResult = DLGC_WANTALLKEYS;
        return TRUE;
    case WM_KEYDOWN:
    case WM_CHAR:
        if (OnComboKey(message, wParam))
            return TRUE;
        break;
    case kGfxComboChoiceMessage:
        TakeChoice(static_cast<int>(wParam), reinterpret_cast<LPCTSTR>(lParam));
        return TRUE;
    case WM_COMMAND:
        if (HIWORD(wParam) == EN_CHANGE && LOWORD(wParam) == kGfxComboTextId && m_edit.m_hWnd != nullptr) {
            m_edit.OnTextChanged();
            return TRUE;
        }
        break;
    default:
        break;
    }
    return CWnd::OnWndMsg(message, wParam, lParam, pResult);
}

void CGfxInComboEdit::OnTextChanged() {
    // SetWindowText below raises another change notification; the flag keeps the completion from
    // running on its own result.
    if (m_completing)
        return;
    // After Delete or Backspace one change passes without completion, otherwise the tail just
    // removed would come straight back.
    if (m_skipCompletion) {
        m_skipCompletion = false;
        return;
    }
    if (!m_combo.AutoCompletes())
        return;
    CString typed;
    GetWindowText(typed);
    if (typed.IsEmpty())
        return;
    for (int i = 0; i < m_combo.ItemCount(); ++i) {
        const CString item = m_combo.Item(i);
        if (item.GetLength() < typed.GetLength() || item.Left(typed.GetLength()).CompareNoCase(typed) != 0)
            continue;
        if (item != typed) {
            m_completing = true;
            SetWindowText(item);
            // Selects the added tail so that the next key replaces it. With items "Beijing" and
            // "Berlin", typing "be" shows "Beijing" with characters 2 to 7 selected, and a
            // following "r" leaves "Ber", which becomes "Berlin".
            SetSel(typed.GetLength(), item.GetLength());
            m_completing = false;
        }
        // The first match ends the search, even when it equals the typed text and nothing needs
        // changing.
        return;
    }
}

BOOL CGfxInComboEdit::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    switch (message) {
    case WM_KEYDOWN:
        if (wParam == VK_UP || wParam == VK_DOWN) {
            // Up and Down step through the choices and do not reach the rich edit. Left and Right
            // are not caught here, so they still move the caret.
            m_combo.StepItem(wParam == VK_UP ? -1 : 1);
            return TRUE;
        }
        if (wParam == VK_DELETE || wParam == VK_BACK)
            m_skipCompletion = true;
        break;
    case WM_CHAR:
        // Enter, Escape and Tab end or move the editing, which the combo decides.
        if (wParam == VK_RETURN || wParam == VK_ESCAPE || wParam == VK_TAB) {
            // Tab destroys this window inside the call, and Enter and Escape can do so through the
            // focus change, so the handler returns without going on to the base class.
            m_combo.SendMessage(WM_CHAR, wParam, lParam);
            return TRUE;
        }
        break;
    case WM_GETDLGCODE:
        if (pResult)
            *pResult = DLGC_WANTALLKEYS;
        return TRUE;
    case WM_RBUTTONDOWN: {
        CPoint at(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        ClientToScreen(&at);
        TrackEditorMenu(*this, at);
        return TRUE;
    }
    case WM_LBUTTONDBLCLK:
        // The rich edit handles the double click first; the list hears of it afterwards.
        CRichEditCtrl::OnWndMsg(message, wParam, lParam, pResult);
        m_combo.TellDoubleClick();
        return TRUE;
    case WM_KILLFOCUS: {
        const HWND to = reinterpret_cast<HWND>(wParam);
        // Nothing is committed when the editor is already closing or when focus goes to the combo,
        // one of its children or the drop-down.
        if (m_combo.IsEnding() || m_combo.KeepsFocusIn(to) || to == m_combo.m_hWnd)
            break;
        // The text is saved while the window still exists; Commit falls back on it once the edit
        // is destroyed.
        GetWindowText(m_lastText);
        m_combo.TakeChoice(0, m_lastText);
        m_combo.Commit(&m_lastText);
        m_combo.EndEditing();
        return TRUE;
    }
    default:
        break;
    }
    return CRichEditCtrl::OnWndMsg(message, wParam, lParam, pResult);
}

BOOL CGfxInComboStatic::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    switch (message) {
    case WM_PAINT: {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(&client, ::GetSysColor(COLOR_WINDOW));
        dc.SetBkMode(TRANSPARENT);
        const HGDIOBJ old = dc.SelectObject(m_combo.Font());
        CString text;
        GetWindowText(text);
        ::TextOut(dc, 0, 0, text, text.GetLength());
        dc.SelectObject(old);
        return TRUE;
    }
    case WM_ERASEBKGND:
        if (pResult)
            *pResult = 1;
        return TRUE;
    case WM_KILLFOCUS: {
        const HWND to = reinterpret_cast<HWND>(wParam);
        // This handler ends the editing without a Commit of its own.
        if (to != m_combo.m_hWnd && !m_combo.KeepsFocusIn(to))
            m_combo.EndEditing();
        break;
    }
    default:
        break;
    }
    return CStatic::OnWndMsg(message, wParam, lParam, pResult);
}

void CGfxInComboList::Remember() {
    // With no row selected GetCurSel is negative. The remembered text then stays as it was, and
    // Choose sends no choice.
    m_rememberedRow = GetCurSel();
    if (m_rememberedRow >= 0)
        GetText(m_rememberedRow, m_rememberedText);
}

void CGfxInComboList::ReturnFocus() {
    // Set before focus moves, so the WM_KILLFOCUS that follows does not start a second Close.
    m_closing = true;
    m_combo.SetFocus();
    m_combo.RepaintButton();
}

void CGfxInComboList::Close() {
    ReturnFocus();
    DestroyWindow();
}

void CGfxInComboList::Choose() {
    if (m_hWnd != nullptr)
        Remember();
    // Copied before focus changes hands. The message below is sent, not posted, so the pointer to
    // the local text stays valid until TakeChoice has used it.
    const int row = m_rememberedRow;
    const CString text = m_rememberedText;
    ReturnFocus();
    if (row >= 0)
        m_combo.SendMessage(kGfxComboChoiceMessage, static_cast<WPARAM>(row),
                            reinterpret_cast<LPARAM>(text.GetString()));
    DestroyWindow();
}

BOOL CGfxInComboList::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    switch (message) {
    case WM_LBUTTONUP:
        // The list box finishes the click first, so its selection is settled and its mouse
        // tracking over before Choose destroys the window.
        CListBox::OnWndMsg(message, wParam, lParam, pResult);
        Choose();
        return TRUE;
    case WM_KEYDOWN:
        if (wParam == VK_RETURN) {
            Choose();
            return TRUE;
        }
        if (wParam == VK_ESCAPE) {
            Close();
            return TRUE;
        }
        break;
    case WM_GETDLGCODE:
        if (pResult)
            *pResult = DLGC_WANTALLKEYS;
        return TRUE;
    case WM_KILLFOCUS:
        CListBox::OnWndMsg(message, wParam, lParam, pResult);
        if (m_closing)
            return TRUE;
        // Focus lost in another way closes the drop-down without sending a choice, and Close puts
        // focus back on the combo.
        Remember();
        Close();
        return TRUE;
    case WM_CLOSE:
        Close();
        return TRUE;
    case WM_NCDESTROY:
        // The same object is created again at the next drop, so the flag is cleared as the window
        // goes; left set, it would keep the next drop-down from closing when it loses focus.
        m_closing = false;
        break;
    default:
        break;
    }
    return CListBox::OnWndMsg(message, wParam, lParam, pResult);
}
