#pragma once
// The entries of message maps. Handlers are named as members of the class: ON_COMMAND(ID_X,
// &CMyWnd::OnX). The window-message forms (ON_WM_SIZE() and the rest) call the handler of the fixed
// name with the fixed signature.
#include "platform/window/cmd_ui.h"
#include "platform/window/wnd.h"

// Any message: LRESULT memberFxn(WPARAM, LPARAM).
#define ON_MESSAGE(message, memberFxn)                                                                       \
    LMR_MSG_ENTRY(message, 0, 0, 0, nullptr, d_.result = (p_->*(memberFxn))(d_.wParam, d_.lParam);           \
                  return TRUE;)
// A registered message held in a UINT variable: LRESULT memberFxn(WPARAM, LPARAM).
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn)                                                   \
    LMR_MSG_ENTRY(0, 0, 0, 0, &(nMessageVariable), d_.result = (p_->*(memberFxn))(d_.wParam, d_.lParam);     \
                  return TRUE;)
// Thread messages of a CWinThread: void memberFxn(WPARAM, LPARAM).
#define ON_THREAD_MESSAGE(message, memberFxn)                                                                \
    LMR_MSG_ENTRY(message, 0, 0, 0, nullptr, (p_->*(memberFxn))(d_.wParam, d_.lParam); return TRUE;)
#define ON_REGISTERED_THREAD_MESSAGE(nMessageVariable, memberFxn)                                            \
    LMR_MSG_ENTRY(0, 0, 0, 0, &(nMessageVariable), (p_->*(memberFxn))(d_.wParam, d_.lParam); return TRUE;)

// Commands: void memberFxn(); the _EX form BOOL memberFxn(UINT id) (FALSE routes on); the range form
// void memberFxn(UINT id).
#define ON_COMMAND(id, memberFxn)                                                                            \
    LMR_MSG_ENTRY(WM_COMMAND, CN_COMMAND, id, id, nullptr, (p_->*(memberFxn))(); return TRUE;)
#define ON_COMMAND_EX(id, memberFxn)                                                                         \
    LMR_MSG_ENTRY(WM_COMMAND, CN_COMMAND, id, id, nullptr, return (p_->*(memberFxn))(d_.nID);)
#define ON_COMMAND_RANGE(id, idLast, memberFxn)                                                              \
    LMR_MSG_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, nullptr, (p_->*(memberFxn))(d_.nID); return TRUE;)
#define ON_COMMAND_EX_RANGE(id, idLast, memberFxn)                                                           \
    LMR_MSG_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, nullptr, return (p_->*(memberFxn))(d_.nID);)

// Update handlers: void memberFxn(CCmdUI*). The item counts as handled unless the handler calls
// ContinueRouting.
#define LMR_UPDATE_BODY(memberFxn)                                                                           \
    auto* ui_ = static_cast<CCmdUI*>(d_.pExtra);                                                             \
    ui_->m_bContinueRouting = FALSE;                                                                         \
    (p_->*(memberFxn))(ui_);                                                                                 \
    return !ui_->m_bContinueRouting;
#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                                                  \
    LMR_MSG_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, id, nullptr, LMR_UPDATE_BODY(memberFxn))
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn)                                                    \
    LMR_MSG_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, idLast, nullptr, LMR_UPDATE_BODY(memberFxn))

// Control notifications through WM_COMMAND: void memberFxn(); the range form void memberFxn(UINT id).
#define ON_CONTROL(wNotifyCode, id, memberFxn)                                                               \
    LMR_MSG_ENTRY(WM_COMMAND, (WORD)(wNotifyCode), id, id, nullptr, (p_->*(memberFxn))(); return TRUE;)
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn)                                                 \
    LMR_MSG_ENTRY(WM_COMMAND, (WORD)(wNotifyCode), id, idLast, nullptr, (p_->*(memberFxn))(d_.nID);          \
                  return TRUE;)

// Notifications through WM_NOTIFY: void memberFxn(NMHDR*, LRESULT*); the range form
// void memberFxn(UINT id, NMHDR*, LRESULT*); the _EX forms return BOOL (FALSE routes on).
#define LMR_NOTIFY_ARGS                                                                                      \
    static_cast<AFX_NOTIFY*>(d_.pExtra)->pNMHDR, static_cast<AFX_NOTIFY*>(d_.pExtra)->pResult
#define ON_NOTIFY(wNotifyCode, id, memberFxn)                                                                \
    LMR_MSG_ENTRY(WM_NOTIFY, (WORD)(wNotifyCode), id, id, nullptr, (p_->*(memberFxn))(LMR_NOTIFY_ARGS);      \
                  return TRUE;)
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn)                                                  \
    LMR_MSG_ENTRY(WM_NOTIFY, (WORD)(wNotifyCode), id, idLast, nullptr,                                       \
                  (p_->*(memberFxn))(d_.nID, LMR_NOTIFY_ARGS);                                               \
                  return TRUE;)
#define ON_NOTIFY_EX(wNotifyCode, id, memberFxn)                                                             \
    LMR_MSG_ENTRY(WM_NOTIFY, (WORD)(wNotifyCode), id, id, nullptr,                                           \
                  return (p_->*(memberFxn))(d_.nID, LMR_NOTIFY_ARGS);)
#define ON_NOTIFY_EX_RANGE(wNotifyCode, id, idLast, memberFxn)                                               \
    LMR_MSG_ENTRY(WM_NOTIFY, (WORD)(wNotifyCode), id, idLast, nullptr,                                       \
                  return (p_->*(memberFxn))(d_.nID, LMR_NOTIFY_ARGS);)

// Notifications handled by the control that sent them (reflected from the parent):
// ON_NOTIFY_REFLECT void memberFxn(NMHDR*, LRESULT*); ON_NOTIFY_REFLECT_EX BOOL memberFxn(NMHDR*,
// LRESULT*) where FALSE lets the parent handle it too; ON_CONTROL_REFLECT void memberFxn();
// ON_CONTROL_REFLECT_EX BOOL memberFxn().
#define LMR_REFLECTED_NOTIFY reinterpret_cast<NMHDR*>(d_.lParam), &d_.result
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn)                                                            \
    LMR_MSG_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, (WORD)(wNotifyCode), 0, 0, nullptr,                           \
                  (p_->*(memberFxn))(LMR_REFLECTED_NOTIFY);                                                  \
                  return TRUE;)
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn)                                                         \
    LMR_MSG_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, (WORD)(wNotifyCode), 0, 0, nullptr,                           \
                  return (p_->*(memberFxn))(LMR_REFLECTED_NOTIFY);)
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn)                                                           \
    LMR_MSG_ENTRY(WM_REFLECT_BASE + WM_COMMAND, (WORD)(wNotifyCode), 0, 0, nullptr, (p_->*(memberFxn))();    \
                  return TRUE;)
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn)                                                        \
    LMR_MSG_ENTRY(WM_REFLECT_BASE + WM_COMMAND, (WORD)(wNotifyCode), 0, 0, nullptr,                          \
                  return (p_->*(memberFxn))();)

// Window messages with the class library's handler names and signatures.
#define ON_WM_CREATE()                                                                                       \
    LMR_MSG_ENTRY(WM_CREATE, 0, 0, 0, nullptr,                                                               \
                  d_.result = p_->OnCreate(reinterpret_cast<LPCREATESTRUCT>(d_.lParam)) == -1 ? -1 : 0;      \
                  return TRUE;)
#define ON_WM_DESTROY() LMR_MSG_ENTRY(WM_DESTROY, 0, 0, 0, nullptr, p_->OnDestroy(); return TRUE;)
#define ON_WM_NCDESTROY() LMR_MSG_ENTRY(WM_NCDESTROY, 0, 0, 0, nullptr, p_->OnNcDestroy(); return TRUE;)
#define ON_WM_CLOSE() LMR_MSG_ENTRY(WM_CLOSE, 0, 0, 0, nullptr, p_->OnClose(); return TRUE;)
#define ON_WM_SIZE()                                                                                         \
    LMR_MSG_ENTRY(WM_SIZE, 0, 0, 0, nullptr,                                                                 \
                  p_->OnSize(static_cast<UINT>(d_.wParam), LOWORD(d_.lParam), HIWORD(d_.lParam));            \
                  return TRUE;)
#define ON_WM_MOVE()                                                                                         \
    LMR_MSG_ENTRY(WM_MOVE, 0, 0, 0, nullptr, p_->OnMove(GET_X_LPARAM(d_.lParam), GET_Y_LPARAM(d_.lParam));   \
                  return TRUE;)
#define ON_WM_PAINT() LMR_MSG_ENTRY(WM_PAINT, 0, 0, 0, nullptr, p_->OnPaint(); return TRUE;)
#define ON_WM_NCPAINT() LMR_MSG_ENTRY(WM_NCPAINT, 0, 0, 0, nullptr, p_->OnNcPaint(); return TRUE;)
#define ON_WM_TIMER()                                                                                        \
    LMR_MSG_ENTRY(WM_TIMER, 0, 0, 0, nullptr, p_->OnTimer(static_cast<UINT_PTR>(d_.wParam)); return TRUE;)
#define ON_WM_SHOWWINDOW()                                                                                   \
    LMR_MSG_ENTRY(WM_SHOWWINDOW, 0, 0, 0, nullptr,                                                           \
                  p_->OnShowWindow(static_cast<BOOL>(d_.wParam), static_cast<UINT>(d_.lParam));              \
                  return TRUE;)
#define ON_WM_ACTIVATE()                                                                                     \
    LMR_MSG_ENTRY(WM_ACTIVATE, 0, 0, 0, nullptr,                                                             \
                  p_->OnActivate(LOWORD(d_.wParam), CWnd::FromHandle(reinterpret_cast<HWND>(d_.lParam)),     \
                                 static_cast<BOOL>(HIWORD(d_.wParam)));                                      \
                  return TRUE;)
#define ON_WM_ACTIVATEAPP()                                                                                  \
    LMR_MSG_ENTRY(WM_ACTIVATEAPP, 0, 0, 0, nullptr,                                                          \
                  p_->OnActivateApp(static_cast<BOOL>(d_.wParam), static_cast<DWORD>(d_.lParam));            \
                  return TRUE;)
#define ON_WM_NCACTIVATE()                                                                                   \
    LMR_MSG_ENTRY(WM_NCACTIVATE, 0, 0, 0, nullptr,                                                           \
                  d_.result = static_cast<LRESULT>(p_->OnNcActivate(static_cast<BOOL>(d_.wParam)));          \
                  return TRUE;)
#define ON_WM_SETFOCUS()                                                                                     \
    LMR_MSG_ENTRY(WM_SETFOCUS, 0, 0, 0, nullptr,                                                             \
                  p_->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(d_.wParam)));                       \
                  return TRUE;)
#define ON_WM_KILLFOCUS()                                                                                    \
    LMR_MSG_ENTRY(WM_KILLFOCUS, 0, 0, 0, nullptr,                                                            \
                  p_->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(d_.wParam)));                      \
                  return TRUE;)
#define ON_WM_ENABLE()                                                                                       \
    LMR_MSG_ENTRY(WM_ENABLE, 0, 0, 0, nullptr, p_->OnEnable(static_cast<BOOL>(d_.wParam)); return TRUE;)
#define ON_WM_LBUTTONDOWN()                                                                                  \
    LMR_MSG_ENTRY(WM_LBUTTONDOWN, 0, 0, 0, nullptr,                                                          \
                  p_->OnLButtonDown(static_cast<UINT>(d_.wParam), CPoint(d_.lParam));                        \
                  return TRUE;)
#define ON_WM_LBUTTONUP()                                                                                    \
    LMR_MSG_ENTRY(WM_LBUTTONUP, 0, 0, 0, nullptr,                                                            \
                  p_->OnLButtonUp(static_cast<UINT>(d_.wParam), CPoint(d_.lParam));                          \
                  return TRUE;)
#define ON_WM_LBUTTONDBLCLK()                                                                                \
    LMR_MSG_ENTRY(WM_LBUTTONDBLCLK, 0, 0, 0, nullptr,                                                        \
                  p_->OnLButtonDblClk(static_cast<UINT>(d_.wParam), CPoint(d_.lParam));                      \
                  return TRUE;)
#define ON_WM_RBUTTONDOWN()                                                                                  \
    LMR_MSG_ENTRY(WM_RBUTTONDOWN, 0, 0, 0, nullptr,                                                          \
                  p_->OnRButtonDown(static_cast<UINT>(d_.wParam), CPoint(d_.lParam));                        \
                  return TRUE;)
#define ON_WM_RBUTTONUP()                                                                                    \
    LMR_MSG_ENTRY(WM_RBUTTONUP, 0, 0, 0, nullptr,                                                            \
                  p_->OnRButtonUp(static_cast<UINT>(d_.wParam), CPoint(d_.lParam));                          \
                  return TRUE;)
#define ON_WM_RBUTTONDBLCLK()                                                                                \
    LMR_MSG_ENTRY(WM_RBUTTONDBLCLK, 0, 0, 0, nullptr,                                                        \
                  p_->OnRButtonDblClk(static_cast<UINT>(d_.wParam), CPoint(d_.lParam));                      \
                  return TRUE;)
#define ON_WM_MBUTTONDOWN()                                                                                  \
    LMR_MSG_ENTRY(WM_MBUTTONDOWN, 0, 0, 0, nullptr,                                                          \
                  p_->OnMButtonDown(static_cast<UINT>(d_.wParam), CPoint(d_.lParam));                        \
                  return TRUE;)
#define ON_WM_MBUTTONUP()                                                                                    \
    LMR_MSG_ENTRY(WM_MBUTTONUP, 0, 0, 0, nullptr,                                                            \
                  p_->OnMButtonUp(static_cast<UINT>(d_.wParam), CPoint(d_.lParam));                          \
                  return TRUE;)
#define ON_WM_MBUTTONDBLCLK()                                                                                \
    LMR_MSG_ENTRY(WM_MBUTTONDBLCLK, 0, 0, 0, nullptr,                                                        \
                  p_->OnMButtonDblClk(static_cast<UINT>(d_.wParam), CPoint(d_.lParam));                      \
                  return TRUE;)
#define ON_WM_MOUSEMOVE()                                                                                    \
    LMR_MSG_ENTRY(WM_MOUSEMOVE, 0, 0, 0, nullptr,                                                            \
                  p_->OnMouseMove(static_cast<UINT>(d_.wParam), CPoint(d_.lParam));                          \
                  return TRUE;)
#define ON_WM_MOUSEHOVER()                                                                                   \
    LMR_MSG_ENTRY(WM_MOUSEHOVER, 0, 0, 0, nullptr,                                                           \
                  p_->OnMouseHover(static_cast<UINT>(d_.wParam), CPoint(d_.lParam));                         \
                  return TRUE;)
#define ON_WM_MOUSEWHEEL()                                                                                   \
    LMR_MSG_ENTRY(WM_MOUSEWHEEL, 0, 0, 0, nullptr,                                                           \
                  d_.result = static_cast<LRESULT>(p_->OnMouseWheel(                                         \
                      LOWORD(d_.wParam), static_cast<short>(HIWORD(d_.wParam)), CPoint(d_.lParam)));         \
                  return TRUE;)
#define ON_WM_MOUSELEAVE() LMR_MSG_ENTRY(WM_MOUSELEAVE, 0, 0, 0, nullptr, p_->OnMouseLeave(); return TRUE;)
#define ON_WM_KEYDOWN()                                                                                      \
    LMR_MSG_ENTRY(WM_KEYDOWN, 0, 0, 0, nullptr,                                                              \
                  p_->OnKeyDown(static_cast<UINT>(d_.wParam), LOWORD(d_.lParam), HIWORD(d_.lParam));         \
                  return TRUE;)
#define ON_WM_KEYUP()                                                                                        \
    LMR_MSG_ENTRY(WM_KEYUP, 0, 0, 0, nullptr,                                                                \
                  p_->OnKeyUp(static_cast<UINT>(d_.wParam), LOWORD(d_.lParam), HIWORD(d_.lParam));           \
                  return TRUE;)
#define ON_WM_SYSKEYDOWN()                                                                                   \
    LMR_MSG_ENTRY(WM_SYSKEYDOWN, 0, 0, 0, nullptr,                                                           \
                  p_->OnSysKeyDown(static_cast<UINT>(d_.wParam), LOWORD(d_.lParam), HIWORD(d_.lParam));      \
                  return TRUE;)
#define ON_WM_SYSKEYUP()                                                                                     \
    LMR_MSG_ENTRY(WM_SYSKEYUP, 0, 0, 0, nullptr,                                                             \
                  p_->OnSysKeyUp(static_cast<UINT>(d_.wParam), LOWORD(d_.lParam), HIWORD(d_.lParam));        \
                  return TRUE;)
#define ON_WM_CHAR()                                                                                         \
    LMR_MSG_ENTRY(WM_CHAR, 0, 0, 0, nullptr,                                                                 \
                  p_->OnChar(static_cast<UINT>(d_.wParam), LOWORD(d_.lParam), HIWORD(d_.lParam));            \
                  return TRUE;)
#define ON_WM_SYSCHAR()                                                                                      \
    LMR_MSG_ENTRY(WM_SYSCHAR, 0, 0, 0, nullptr,                                                              \
                  p_->OnSysChar(static_cast<UINT>(d_.wParam), LOWORD(d_.lParam), HIWORD(d_.lParam));         \
                  return TRUE;)
#define ON_WM_SETCURSOR()                                                                                    \
    LMR_MSG_ENTRY(                                                                                           \
        WM_SETCURSOR, 0, 0, 0, nullptr,                                                                      \
        d_.result = static_cast<LRESULT>(p_->OnSetCursor(                                                    \
            CWnd::FromHandle(reinterpret_cast<HWND>(d_.wParam)), LOWORD(d_.lParam), HIWORD(d_.lParam)));     \
        return TRUE;)
#define ON_WM_MOUSEACTIVATE()                                                                                \
    LMR_MSG_ENTRY(                                                                                           \
        WM_MOUSEACTIVATE, 0, 0, 0, nullptr,                                                                  \
        d_.result = static_cast<LRESULT>(p_->OnMouseActivate(                                                \
            CWnd::FromHandle(reinterpret_cast<HWND>(d_.wParam)), LOWORD(d_.lParam), HIWORD(d_.lParam)));     \
        return TRUE;)
#define ON_WM_CAPTURECHANGED()                                                                               \
    LMR_MSG_ENTRY(WM_CAPTURECHANGED, 0, 0, 0, nullptr,                                                       \
                  p_->OnCaptureChanged(CWnd::FromHandle(reinterpret_cast<HWND>(d_.lParam)));                 \
                  return TRUE;)
#define ON_WM_HSCROLL()                                                                                      \
    LMR_MSG_ENTRY(WM_HSCROLL, 0, 0, 0, nullptr,                                                              \
                  p_->OnHScroll(LOWORD(d_.wParam), HIWORD(d_.wParam),                                        \
                                (CScrollBar*)CWnd::FromHandle(reinterpret_cast<HWND>(d_.lParam)));           \
                  return TRUE;)
#define ON_WM_VSCROLL()                                                                                      \
    LMR_MSG_ENTRY(WM_VSCROLL, 0, 0, 0, nullptr,                                                              \
                  p_->OnVScroll(LOWORD(d_.wParam), HIWORD(d_.wParam),                                        \
                                (CScrollBar*)CWnd::FromHandle(reinterpret_cast<HWND>(d_.lParam)));           \
                  return TRUE;)
#define ON_WM_CONTEXTMENU()                                                                                  \
    LMR_MSG_ENTRY(WM_CONTEXTMENU, 0, 0, 0, nullptr,                                                          \
                  p_->OnContextMenu(CWnd::FromHandle(reinterpret_cast<HWND>(d_.wParam)), CPoint(d_.lParam)); \
                  return TRUE;)
#define ON_WM_GETMINMAXINFO()                                                                                \
    LMR_MSG_ENTRY(WM_GETMINMAXINFO, 0, 0, 0, nullptr,                                                        \
                  p_->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(d_.lParam));                             \
                  return TRUE;)
#define ON_WM_WINDOWPOSCHANGING()                                                                            \
    LMR_MSG_ENTRY(WM_WINDOWPOSCHANGING, 0, 0, 0, nullptr,                                                    \
                  p_->OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(d_.lParam));                          \
                  return TRUE;)
#define ON_WM_WINDOWPOSCHANGED()                                                                             \
    LMR_MSG_ENTRY(WM_WINDOWPOSCHANGED, 0, 0, 0, nullptr,                                                     \
                  p_->OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(d_.lParam));                           \
                  return TRUE;)
#define ON_WM_SIZING()                                                                                       \
    LMR_MSG_ENTRY(WM_SIZING, 0, 0, 0, nullptr,                                                               \
                  p_->OnSizing(static_cast<UINT>(d_.wParam), reinterpret_cast<LPRECT>(d_.lParam));           \
                  return TRUE;)
#define ON_WM_MOVING()                                                                                       \
    LMR_MSG_ENTRY(WM_MOVING, 0, 0, 0, nullptr,                                                               \
                  p_->OnMoving(static_cast<UINT>(d_.wParam), reinterpret_cast<LPRECT>(d_.lParam));           \
                  return TRUE;)
#define ON_WM_NCHITTEST()                                                                                    \
    LMR_MSG_ENTRY(WM_NCHITTEST, 0, 0, 0, nullptr,                                                            \
                  d_.result = static_cast<LRESULT>(p_->OnNcHitTest(CPoint(d_.lParam)));                      \
                  return TRUE;)
#define ON_WM_NCLBUTTONDOWN()                                                                                \
    LMR_MSG_ENTRY(WM_NCLBUTTONDOWN, 0, 0, 0, nullptr,                                                        \
                  p_->OnNcLButtonDown(static_cast<UINT>(d_.wParam), CPoint(d_.lParam));                      \
                  return TRUE;)
#define ON_WM_NCMOUSEMOVE()                                                                                  \
    LMR_MSG_ENTRY(WM_NCMOUSEMOVE, 0, 0, 0, nullptr,                                                          \
                  p_->OnNcMouseMove(static_cast<UINT>(d_.wParam), CPoint(d_.lParam));                        \
                  return TRUE;)
#define ON_WM_COPYDATA()                                                                                     \
    LMR_MSG_ENTRY(                                                                                           \
        WM_COPYDATA, 0, 0, 0, nullptr,                                                                       \
        d_.result = static_cast<LRESULT>(p_->OnCopyData(CWnd::FromHandle(reinterpret_cast<HWND>(d_.wParam)), \
                                                        reinterpret_cast<COPYDATASTRUCT*>(d_.lParam)));      \
        return TRUE;)
#define ON_WM_SYSCOMMAND()                                                                                   \
    LMR_MSG_ENTRY(WM_SYSCOMMAND, 0, 0, 0, nullptr,                                                           \
                  p_->OnSysCommand(static_cast<UINT>(d_.wParam), d_.lParam);                                 \
                  return TRUE;)
#define ON_WM_SETTINGCHANGE()                                                                                \
    LMR_MSG_ENTRY(WM_SETTINGCHANGE, 0, 0, 0, nullptr,                                                        \
                  p_->OnSettingChange(static_cast<UINT>(d_.wParam), reinterpret_cast<LPCTSTR>(d_.lParam));   \
                  return TRUE;)
#define ON_WM_SYSCOLORCHANGE()                                                                               \
    LMR_MSG_ENTRY(WM_SYSCOLORCHANGE, 0, 0, 0, nullptr, p_->OnSysColorChange(); return TRUE;)
#define ON_WM_CANCELMODE() LMR_MSG_ENTRY(WM_CANCELMODE, 0, 0, 0, nullptr, p_->OnCancelMode(); return TRUE;)
#define ON_WM_GETDLGCODE()                                                                                   \
    LMR_MSG_ENTRY(WM_GETDLGCODE, 0, 0, 0, nullptr, d_.result = static_cast<LRESULT>(p_->OnGetDlgCode());     \
                  return TRUE;)
#define ON_WM_PARENTNOTIFY()                                                                                 \
    LMR_MSG_ENTRY(WM_PARENTNOTIFY, 0, 0, 0, nullptr, p_->OnParentNotify(LOWORD(d_.wParam), d_.lParam);       \
                  return TRUE;)
#define ON_WM_MEASUREITEM()                                                                                  \
    LMR_MSG_ENTRY(                                                                                           \
        WM_MEASUREITEM, 0, 0, 0, nullptr,                                                                    \
        p_->OnMeasureItem(static_cast<int>(d_.wParam), reinterpret_cast<LPMEASUREITEMSTRUCT>(d_.lParam));    \
        d_.result = TRUE; return TRUE;)
#define ON_WM_DRAWITEM()                                                                                     \
    LMR_MSG_ENTRY(                                                                                           \
        WM_DRAWITEM, 0, 0, 0, nullptr,                                                                       \
        p_->OnDrawItem(static_cast<int>(d_.wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(d_.lParam));          \
        d_.result = TRUE; return TRUE;)
