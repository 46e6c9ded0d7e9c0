// The sprite window's keys: everything typed into its list or edit box arrives as message 1034, and
// the show request that types the first character.
#include "formix/sprite/wnd_keyboard.h"

#include "formix/sprite/keyboard_sprite_shared.h"

#include "common/formula/express_request.h"

#include "platform/base/gbk.h"
#include "platform/window/message_api.h"
#include "platform/window/window_api.h"

namespace {

constexpr UINT kEnterKey = 13;
constexpr UINT kEscapeKey = 27;
constexpr UINT kBackspaceKey = 8;

bool IsListNavigationKey(UINT key) {
    return (key >= VK_PRIOR && key <= VK_HOME) || key == VK_UP || key == VK_DOWN || key == 10 || key == 11;
}

// The text without its last character; a double-byte character goes whole.
CString WithoutLastCharacter(const CString& text) {
    const std::string bytes = text.GetString();
    size_t last = 0;
    for (size_t pos = 0; pos < bytes.size(); pos += platform::GbkCharLength(bytes, pos))
        last = pos;
    return bytes.empty() ? CString() : CString(bytes.substr(0, last).c_str());
}

} // namespace

LRESULT CWndKeyboard::OnKey(WPARAM keyParam, LPARAM sender) {
    const UINT key = static_cast<UINT>(keyParam);
    if (key == kEscapeKey) {
        Escape();
        return 1;
    }
    auto* from = reinterpret_cast<CWnd*>(sender);
    if (from == &m_edit)
        return KeyFromEdit(key);
    if (from == &m_list)
        return KeyFromList(key);
    return 0;
}

void CWndKeyboard::Escape() {
    m_edit.SetWindowText("");
    KeyboardShared().lastMatched.Empty();
    FocusMainWindow();
    if (IsPinned())
        m_edit.SetFocus();
    else
        ShowWindow(SW_HIDE);
}

LRESULT CWndKeyboard::KeyFromEdit(UINT key) {
    if (key == kEnterKey) {
        m_list.FinishPass();
        m_edit.GetWindowText(m_edit.m_savedText);
        m_edit.SetWindowText("");
        m_list.SendMessage(WM_KEYDOWN, VK_RETURN, 0);
        return 1;
    }
    if (key == VK_PRIOR || key == VK_NEXT || key == VK_UP || key == VK_DOWN) {
        if (m_list.GetCount() == 0)
            return 0;
        m_list.SetFocus();
        m_list.SendMessage(WM_KEYDOWN, key, 0);
        return 1;
    }
    return 1;
}

LRESULT CWndKeyboard::KeyFromList(UINT key) {
    if (key == kEnterKey) {
        m_list.FinishPass();
        m_edit.GetWindowText(m_edit.m_savedText);
        m_edit.SetWindowText("");
        return 1;
    }
    if (IsListNavigationKey(key))
        return 0;
    if (key == VK_LEFT || key == VK_RIGHT) {
        m_edit.SetFocus();
        return 0;
    }
    TypeIntoEdit(key);
    return 1;
}

void CWndKeyboard::TypeIntoEdit(UINT character) {
    CString text;
    m_edit.GetWindowText(text);
    const auto byte = static_cast<BYTE>(character);
    if (character == kBackspaceKey) {
        text = WithoutLastCharacter(text);
    } else if (byte > 0x7F && !m_leadByte) {
        m_leadByte = byte;
        return;
    } else if (byte > 0x7F) {
        const char pair[] = {static_cast<char>(m_leadByte), static_cast<char>(byte), 0};
        m_leadByte = 0;
        text += pair;
    } else {
        text += static_cast<char>(byte);
    }
    m_edit.SetWindowText(text);
    m_edit.SetFocus();
    m_edit.SetSel(text.GetLength(), text.GetLength());
}

BOOL CWndKeyboard::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE && pMsg->hwnd == m_hWnd) {
        if (IsPinned()) {
            m_edit.SetWindowText("");
            KeyboardShared().lastMatched.Empty();
            m_edit.SetFocus();
        } else {
            FocusMainWindow();
            ShowWindow(SW_HIDE);
        }
        return TRUE;
    }
    if (pMsg->message == WM_CHAR && pMsg->hwnd == m_hWnd) {
        OnKey(pMsg->wParam, reinterpret_cast<LPARAM>(&m_list));
        return TRUE;
    }
    return CWnd::PreTranslateMessage(pMsg);
}

INT_PTR CWndKeyboard::OnShowRequest(int command, ExpressRequest* request) {
    if (!GetSafeHwnd() || !request)
        return 0;
    const auto* placement = static_cast<const ExpressWindowPos*>(request->owner);
    if (placement)
        KeyboardShared().placement = *placement;
    const char* text = request->data ? *static_cast<const char* const*>(request->data) : nullptr;
    const bool typed = text && *text;
    const auto key = static_cast<signed char>(typed ? text[0] : 0);
    if (command == SW_SHOW && !IsWindowVisible() && key >= 0) {
        m_edit.SetWindowText("");
        m_edit.SetFocus();
        KeyboardShared().lastMatched.Empty();
    }
    if (const auto mask = static_cast<WORD>(request->args[0]))
        m_list.SetSearchMask(mask);
    if (typed)
        SendMessage(kKeyboardKeyMessage, static_cast<BYTE>(key), reinterpret_cast<LPARAM>(&m_list));
    if (placement) {
        if (auto* owner = static_cast<CWnd*>(placement->window))
            KeyboardShared().owner = owner->GetSafeHwnd();
        PlaceAt(*placement);
    }
    Show(command);
    return reinterpret_cast<INT_PTR>(m_hWnd);
}

void CWndKeyboard::PlaceAt(const ExpressWindowPos& placement) {
    const CRect reference(placement.rect);
    if (IsPinned() || (reference.left == 0 && reference.top == 0))
        return;
    CRect current;
    GetWindowRect(&current);
    const int width = current.Width();
    const int height = current.Height();
    CRect wanted = reference;
    if (placement.flags & ExpressWindowPos::KeepLeft)
        wanted.right = wanted.left + width;
    if (placement.flags & ExpressWindowPos::KeepTop)
        wanted.bottom = wanted.top + height;
    if (placement.flags & ExpressWindowPos::KeepRight)
        wanted.left = wanted.right - width;
    if (placement.flags & ExpressWindowPos::KeepBottom)
        wanted.top = wanted.bottom - height;
    if (wanted.left < 0)
        wanted.SetRect(0, wanted.top, width, wanted.bottom);
    if (wanted.top < 0)
        wanted.SetRect(wanted.left, 0, wanted.right, height);
    if (wanted != current)
        MoveWindow(&wanted);
}
