#pragma once
// The keyboard sprite: a small pop-up tool window with a caption strip ("键盘精灵"), a pin and a
// close button, the list of matches and the edit box with the typed text. The main program shows it
// when the user types into one of its windows; it hides after a choice, on Esc, when the focus
// leaves it or the main window is minimised, unless it is pinned.
#include "formix/sprite/in_place_edit.h"
#include "formix/sprite/keyboard_data_list.h"

#include "common/controls/zov_button.h"

#include "platform/gdi/gdi_classes.h"
#include "platform/window/wnd.h"

struct ExpressRequest;
struct ExpressWindowPos;

class CWndKeyboard : public CWnd, public IKeyboardSpriteWindow {
    DECLARE_DYNAMIC(CWndKeyboard)
public:
    // Mode flags.
    static constexpr int kNoDocking = 0x20;
    static constexpr int kKeyboardMode = 0x200;
    static constexpr int kPinned = 0x400;
    static constexpr int kHideOnFocusLoss = 0x800;

    static constexpr int kCaptionHeight = 15;
    static constexpr int kCloseWidth = 15;
    static constexpr int kEditHeight = 21;
    static constexpr int kEditBand = 22;

    CWndKeyboard();
    ~CWndKeyboard() override;

    // Made once, hidden, owned by the main window.
    BOOL CreateSprite(HWND mainWindow);
    void Show(int command);
    // Request 0x600: the typed text, the placement and the search mask; the window's handle.
    INT_PTR OnShowRequest(int command, ExpressRequest* request);

    bool IsPinned() const override { return (m_flags & kPinned) != 0; }
    void HideSprite() override { ShowWindow(SW_HIDE); }
    CString SavedEditText() const override { return m_edit.m_savedText; }

    CKeyboardDataList& List() { return m_list; }
    CKeyboardInputEdit& Edit() { return m_edit; }
    int m_flags = kHideOnFocusLoss;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnPin();
    afx_msg void OnClose();
    afx_msg void OnEditChange();
    afx_msg LRESULT OnKey(WPARAM key, LPARAM sender);
    BOOL PreTranslateMessage(MSG* pMsg) override;
    DECLARE_MESSAGE_MAP()

private:
    LRESULT KeyFromEdit(UINT key);
    LRESULT KeyFromList(UINT key);
    void TypeIntoEdit(UINT character);
    void Escape();
    void FocusMainWindow();
    void PlaceAt(const ExpressWindowPos& placement);

    CBrush m_background;
    CKeyboardDataList m_list;
    CKeyboardInputEdit m_edit;
    CZovButton m_pin;
    CZovButton m_close;
    bool m_dragging = false;
    // The first byte of a double-byte character typed into the list.
    BYTE m_leadByte = 0;
};
