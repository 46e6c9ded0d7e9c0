/*
 * Ties CWnd objects to native windows and carries each window's messages to the object's handlers.
 * A permanent object sits in a process-wide, locked handle map; a handle without one gets a
 * temporary wrapper that belongs to the calling thread. CreateEx sets a hook that attaches the
 * object before its window's first message. From then on AfxWndProc looks the object up and passes
 * the message through WindowProc and OnWndMsg to the message map, then to the control it concerns
 * or to the replaced procedure. WM_NCDESTROY undoes the attachment, and PostNcDestroy is the last
 * call the object gets. The rest is mostly thin forwarding to the window API on m_hWnd, plus a
 * modal loop steered by flags in m_nFlags.
 */
#include "platform/window/wnd.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>

#include "platform/base/last_error.h"
#include "platform/base/locked_map.h"
#include "platform/base/threads.h"
#include "platform/gdi/cdc.h"
#include "platform/gdi/gdi_classes.h"
#include "platform/window/cmd_ui.h"
#include "platform/window/control_messages.h"
#include "platform/window/dialog_manager.h"
#include "platform/window/menu.h"
#include "platform/window/message_box.h"
#include "platform/window/message_map.h"
#include "platform/window/thread_queue.h"
#include "platform/window/win_app.h"
#include "platform/window/win_thread.h"

namespace {

// Permanent objects of the process, by handle.
using HandleMap = platform::LockedMap<HWND, CWnd*>;

// The map is allocated once and never freed, so a CWnd with static storage can still detach itself
// while the process shuts down.
HandleMap& handleMap() {
    static HandleMap* m = new HandleMap;
    return *m;
}

// What each thread keeps for itself, without a lock: its temporary wrappers, the creation in
// progress and the message being handled.
struct ThreadWindowState {
    // Wrappers that FromHandle made for handles with no permanent object; the map owns them, but
    // they do not own the windows.
    std::map<HWND, std::unique_ptr<CWnd>> temporary;
    // The object waiting for its window; set by AfxHookWindowCreate and emptied by the hook as
    // soon as it takes the object.
    CWnd* windowInit = nullptr;
    HHOOK createHook = nullptr;
    // The message now being handled on this thread, which CWnd::Default passes on.
    MSG lastSent{};
    // With its handle cleared first, a wrapper's destructor returns at once and leaves the window
    // alone.
    ~ThreadWindowState() {
        for (auto& [h, w] : temporary)
            w->m_hWnd = nullptr;
    }
};

thread_local ThreadWindowState threadState;

// Attaches the window being created to its object before the window's first message, and routes its
// messages through AfxWndProc from then on.
LRESULT CALLBACK createHookProc(int code, WPARAM wParam, LPARAM lParam) {
    CWnd* pWnd = threadState.windowInit;
    if (code == HCBT_CREATEWND && pWnd) {
        // Emptied before subclassing, so that a window created from PreSubclassWindow is not
        // attached to the same object. AfxUnhookWindowCreate also reads the null as "attached".
        threadState.windowInit = nullptr;
        auto hWnd = reinterpret_cast<HWND>(wParam);
        pWnd->SubclassWindow(hWnd);
    }
    return CallNextHookEx(threadState.createHook, code, wParam, lParam);
}

// Messages about a control that go back to the control's own object when the parent's map has no
// handler (owner-drawn items have handlers in every map: OnDrawItem and OnMeasureItem reflect).
bool isReflectable(UINT message) {
    switch (message) {
    case WM_DELETEITEM:
    case WM_COMPAREITEM:
    case WM_HSCROLL:
    case WM_VSCROLL:
        return true;
    default:
        return platform::IsCtlColorMessage(message);
    }
}

// The control a reflectable message is about.
HWND reflectionSource(HWND parent, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DELETEITEM:
    case WM_COMPAREITEM:
        // An item id of 0 names no control here, so there is nothing to reflect to.
        return wParam ? GetDlgItem(parent, static_cast<int>(wParam)) : nullptr;
    default:
        // Scroll and colour messages carry the control's handle in lParam. It is null for the
        // window's own scroll bars, and such a message then goes on to the default procedure.
        return reinterpret_cast<HWND>(lParam);
    }
}

// Offers a message from a control to its parent back to the control's own object first.
BOOL reflectToControl(HWND parent, HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                      LRESULT* pResult) {
    // Only a permanent object can have handlers of its own; a temporary wrapper is a plain CWnd.
    // The test against parent keeps a window from reflecting a message to itself.
    CWnd* child = control && control != parent ? CWnd::FromHandlePermanent(control) : nullptr;
    return child && child->OnChildNotify(message, wParam, lParam, pResult);
}

} // namespace

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
ON_WM_NCDESTROY()
ON_WM_MEASUREITEM()
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

CWnd::CWnd() = default;

// By now the derived part of the object is gone, so messages sent by the destruction reach only
// CWnd's own handlers. A derived class that wants its WM_DESTROY handler or its PostNcDestroy to
// run must destroy the window before its destructor ends.
CWnd::~CWnd() {
    if (!m_hWnd)
        return;
    // Copied because OnNcDestroy clears m_hWnd while the window is being destroyed.
    HWND hWnd = m_hWnd;
    // The window goes while this object is still attached, so the procedure it replaced (a
    // control's own) still sees WM_NCDESTROY and frees what it keeps for the window.
    if (FromHandlePermanent(hWnd) == this &&
        ::GetWindowThreadProcessId(hWnd, nullptr) == GetCurrentThreadId())
        ::DestroyWindow(hWnd);
    // Still set when the window belongs to another thread or to another object; then only the link
    // is dropped and the window lives on.
    if (m_hWnd)
        Detach();
}

// Returns the object attached to the handle, whichever thread attached it, or null. A null handle
// is never found, since Attach refuses it.
CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
    auto& m = handleMap();
    std::lock_guard lock(m.mutex);
    auto it = m.entries.find(hWnd);
    return it == m.entries.end() ? nullptr : it->second;
}

// Looks for the permanent object first and otherwise makes or reuses this thread's wrapper, so
// null comes back only for a handle that is no window. A wrapper lives until DeleteTempMap or the
// end of the thread: use the pointer at once and do not store it.
CWnd* CWnd::FromHandle(HWND hWnd) {
    if (!hWnd || !::IsWindow(hWnd))
        return nullptr;
    if (CWnd* p = FromHandlePermanent(hWnd))
        return p;
    auto& slot = threadState.temporary[hWnd];
    if (!slot) {
        slot = std::make_unique<CWnd>();
        slot->m_hWnd = hWnd;
    }
    return slot.get();
}

// Ends every wrapper that FromHandle gave out on this thread, so no such pointer may be in use
// when this is called. The handles are cleared first so that the destructors leave the windows as
// they are.
void CWnd::DeleteTempMap() {
    for (auto& [h, w] : threadState.temporary)
        w->m_hWnd = nullptr;
    threadState.temporary.clear();
}

// Offers a message to the objects from its target window up through the parents, until one takes
// it. hWndStop is itself still asked: for an edit in a dialog in a frame, with the dialog as the
// stop, the edit and the dialog see the message and the frame does not. Windows without a
// permanent object are passed over, and a message with no window gives FALSE.
BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg) {
    for (HWND hWnd = pMsg->hwnd; hWnd; hWnd = ::GetParent(hWnd)) {
        CWnd* pWnd = FromHandlePermanent(hWnd);
        if (pWnd && pWnd->PreTranslateMessage(pMsg))
            return TRUE;
        if (hWnd == hWndStop)
            break;
    }
    return FALSE;
}

// Keeps the link one to one: it refuses a null handle, an object that already has a window and a
// window that already has an object. The window's procedure is left alone, so messages reach the
// object only after SubclassWindow.
BOOL CWnd::Attach(HWND hWndNew) {
    if (!hWndNew || m_hWnd)
        return FALSE;
    auto& m = handleMap();
    std::lock_guard lock(m.mutex);
    if (m.entries.count(hWndNew))
        return FALSE;
    m.entries[hWndNew] = this;
    m_hWnd = hWndNew;
    return TRUE;
}

// Breaks the link and hands back the handle of a window that goes on existing. It does not put the
// old procedure back; UnsubclassWindow does that before calling here.
HWND CWnd::Detach() {
    HWND hWnd = m_hWnd;
    if (hWnd) {
        auto& m = handleMap();
        std::lock_guard lock(m.mutex);
        auto it = m.entries.find(hWnd);
        // A temporary wrapper may hold the same handle as a permanent object, and its Detach must
        // not remove that object's entry.
        if (it != m.entries.end() && it->second == this)
            m.entries.erase(it);
    }
    m_hWnd = nullptr;
    return hWnd;
}

// Attaches the object if it does not hold the handle yet, then puts AfxWndProc in place of the
// window's procedure and keeps the old one for default handling.
BOOL CWnd::SubclassWindow(HWND hWnd) {
    if (m_hWnd != hWnd && !Attach(hWnd))
        return FALSE;
    // Runs with m_hWnd already valid but the old procedure still in place, so messages sent from
    // here do not reach this object's handlers yet.
    PreSubclassWindow();
    auto old = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtr(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AfxWndProc)));
    // If AfxWndProc was already in place, storing it as the procedure to fall back on would make
    // default handling call itself without end.
    if (old != AfxWndProc)
        m_pfnSuper = old;
    return TRUE;
}

// FALSE without a parent object or when the parent has no such child, as well as when the
// attachment is refused.
BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
    HWND hWnd = pParent ? ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID)) : nullptr;
    return hWnd && SubclassWindow(hWnd);
}

// The old procedure goes back first, because Detach clears the handle needed for it. If none was
// stored, AfxWndProc stays in place and, finding no object, uses the system's default handling.
HWND CWnd::UnsubclassWindow() {
    if (m_pfnSuper)
        ::SetWindowLongPtr(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    return Detach();
}

// Names the object that the next window created on this thread will belong to. Follow it with the
// creation and then AfxUnhookWindowCreate; otherwise an unrelated window could be attached to
// pWnd.
void AfxHookWindowCreate(CWnd* pWnd) {
    if (!threadState.createHook)
        threadState.createHook = SetWindowsHookEx(WH_CBT, createHookProc, nullptr, 0);
    threadState.windowInit = pWnd;
}

// The hook lives only while an object's window is being made, so the thread's hooks hold nothing of
// the class library's between creations.
BOOL AfxUnhookWindowCreate() {
    // A nested creation, such as a child made while its parent handles WM_CREATE, may have removed
    // the hook already. The outer object is attached by then, so nothing is lost.
    if (threadState.createHook) {
        UnhookWindowsHookEx(threadState.createHook);
        threadState.createHook = nullptr;
    }
    // A null here means that the hook took the object. If creation failed before that, the pointer
    // is cleared below so that a later window does not pick up this object.
    bool attached = threadState.windowInit == nullptr;
    threadState.windowInit = nullptr;
    return attached;
}

// Builds the class name from the arguments, so equal arguments share one class: style 8 with
// cursor 0x10 and no brush or icon gives "Afx:8:10:0:0". The returned pointer stays good after the
// call because entries are never erased and map nodes do not move.
LPCTSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon) {
    static std::mutex mutex;
    static std::map<std::string, std::string> names;
    // Long enough for 64-bit handles: 4 characters of prefix, 8 of style and three times 17 for a
    // colon and a handle make 63, plus the terminator.
    char name[96];
    std::snprintf(name, sizeof name, "Afx:%x:%lx:%lx:%lx", nClassStyle,
                  reinterpret_cast<unsigned long>(hCursor), reinterpret_cast<unsigned long>(hbrBackground),
                  reinterpret_cast<unsigned long>(hIcon));
    std::lock_guard lock(mutex);
    auto it = names.find(name);
    if (it != names.end())
        return it->second.c_str();
    WNDCLASS wc{};
    wc.style = nClassStyle;
    // The class itself knows nothing of CWnd. When the creation hook subclasses the window, this
    // procedure becomes the one that default handling falls back on.
    wc.lpfnWndProc = ::DefWindowProc;
    wc.hCursor = hCursor;
    wc.hbrBackground = hbrBackground;
    wc.hIcon = hIcon;
    wc.lpszClassName = name;
    ::RegisterClass(&wc);
    return names.emplace(name, name).first->second.c_str();
}

// Notes the message for Default while the object handles it. A handler often causes further
// messages, each passing through here, so the earlier note is put back afterwards; otherwise
// Default in the outer handler would pass on the inner message. The object may delete itself
// during WindowProc, so pWnd is not touched after that call.
LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    MSG saved = threadState.lastSent;
    threadState.lastSent = MSG{hWnd, message, wParam, lParam, 0, {}};
    LRESULT result = pWnd->WindowProc(message, wParam, lParam);
    threadState.lastSent = saved;
    return result;
}

// The procedure of every subclassed window. A window whose object has been detached still comes
// here and gets the system's default handling.
LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (!pWnd)
        return ::DefWindowProc(hWnd, message, wParam, lParam);
    return AfxCallWndProc(pWnd, hWnd, message, wParam, lParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x,
                    int y, int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam) {
    // The values are positional, and CREATESTRUCT puts height before width and y before x.
    // Gathering them here lets PreCreateWindow change each of them, and the creation below reads
    // only this structure.
    CREATESTRUCT cs{lpParam,
                    nullptr,
                    nIDorHMenu,
                    hWndParent,
                    nHeight,
                    nWidth,
                    y,
                    x,
                    static_cast<LONG>(dwStyle),
                    lpszWindowName,
                    lpszClassName,
                    dwExStyle};
    if (!PreCreateWindow(cs)) {
        // A refused creation ends as a destroyed window does, so an object that deletes itself in
        // PostNcDestroy is released here too. The caller must not assume that such an object
        // survives a FALSE.
        PostNcDestroy();
        return FALSE;
    }
    AfxHookWindowCreate(this);
    HWND hWnd =
        ::CreateWindowEx(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y,
                         cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    AfxUnhookWindowCreate();
    // Answers from the local handle, not from m_hWnd: the object may already be gone if its window
    // was destroyed during creation.
    return hWnd != nullptr;
}

// Turns the rectangle into a position and a size: (10, 20, 110, 50) becomes x 10, y 20, width 100
// and height 30. A child window's id travels in the menu parameter.
BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam) {
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

// Makes child windows only, since WS_CHILD is added whatever dwStyle holds; other windows go
// through CreateEx.
BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext) {
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, pContext);
}

BOOL CWnd::DestroyWindow() {
    if (!m_hWnd)
        return FALSE;
    HWND hWnd = m_hWnd;
    // Asked beforehand because a permanent object may delete itself in PostNcDestroy during the
    // call below. The later test looks at this local first, so such an object's members are not
    // read again.
    bool permanent = FromHandlePermanent(hWnd) == this;
    BOOL result = ::DestroyWindow(hWnd);
    // A temporary object or one whose window went without WM_NCDESTROY reaching it lets go here.
    if (!permanent && m_hWnd == hWnd && !::IsWindow(hWnd))
        Detach();
    return result;
}

// Last chance to change the creation parameters; an override returns FALSE to call the creation
// off. A caller that named no class gets one with double clicks, a full repaint on resizing and
// the arrow cursor.
BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs) {
    if (!cs.lpszClass)
        cs.lpszClass =
            AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, LoadCursor(nullptr, IDC_ARROW));
    return TRUE;
}

void CWnd::PreSubclassWindow() {}

// FALSE lets WalkPreTranslateTree go on to the parent; an override returns TRUE to keep the
// message from being dispatched.
BOOL CWnd::PreTranslateMessage(MSG*) {
    return FALSE;
}

// Runs when the handle is already detached, and the callers here touch no member afterwards, so an
// override may delete the object.
void CWnd::PostNcDestroy() {}

// The order matters. Default needs the replaced procedure and the handle, and EndModalLoop needs
// the handle to wake the loop, so both come before UnsubclassWindow clears them. PostNcDestroy
// comes last because it may delete the object.
void CWnd::OnNcDestroy() {
    Default();
    if (m_nFlags & WF_CONTINUEMODAL)
        EndModalLoop(-1);
    UnsubclassWindow();
    PostNcDestroy();
}

// The message map has the first say; what it leaves unhandled goes to the procedure that the
// object replaced.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

// Finds the handler for a message and returns whether it was handled; on FALSE WindowProc falls
// back on default handling. Commands and notifications are routed by id through OnCommand and
// OnNotify, the rest through this object's message map. pResult may be null, as it is when
// OnCommand reflects to a control.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    LRESULT result = 0;
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        if (pResult)
            *pResult = 1;
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        auto* nmhdr = reinterpret_cast<NMHDR*>(lParam);
        // OnNotify reads the header without testing it, so a notification with no header or no
        // sender stops here.
        if (!nmhdr || !nmhdr->hwndFrom || !OnNotify(wParam, lParam, &result))
            return FALSE;
        if (pResult)
            *pResult = result;
        return TRUE;
    }
    // Only reflected commands and notifications are matched by code as well. A reflected
    // WM_COMMAND with wParam 0x03000005 comes from control 5 with code 0x0300 (EN_CHANGE). Of a
    // notification's code the low 16 bits count, so NM_CLICK (-2) becomes 0xFFFE.
    UINT code = 0;
    if (message == WM_REFLECT_BASE + WM_COMMAND)
        code = HIWORD(wParam);
    else if (message == WM_REFLECT_BASE + WM_NOTIFY && lParam)
        code = LOWORD(reinterpret_cast<NMHDR*>(lParam)->code);
    const AFX_MSGMAP_ENTRY* e = FindMessageEntry(message, code, 0);
    if (!e) {
        // Reflection is tried only when the map has no entry at all; a handler that is there but
        // declines the message sends it to default handling instead.
        return isReflectable(message) &&
               reflectToControl(m_hWnd, reflectionSource(m_hWnd, message, wParam, lParam), message, wParam,
                                lParam, pResult);
    }
    AFX_DISPATCH d{message, wParam, lParam, 0, code, nullptr, 0};
    // The handler may end with this object deleted, as OnNcDestroy can, so only locals are used
    // from here on.
    BOOL handled = e->pfn(this, d);
    if (handled && pResult)
        *pResult = d.result;
    return handled;
}

// Default handling for this window: the replaced procedure, such as a control's own, or the
// system's when none was stored.
LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (m_pfnSuper)
        return ::CallWindowProc(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProc(m_hWnd, message, wParam, lParam);
}

// Repeats the message noted by AfxCallWndProc with its original parameters, so it makes sense only
// while a handler is running. Reflection calls OnWndMsg directly and notes nothing: in a handler
// reached that way, the note still holds the message the parent was sent.
LRESULT CWnd::Default() {
    const MSG& m = threadState.lastSent;
    return DefWindowProc(m.message, m.wParam, m.lParam);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    UINT nID = LOWORD(wParam);
    int nCode = HIWORD(wParam);
    auto control = reinterpret_cast<HWND>(lParam);
    // The control's own handler (reflection) goes first.
    if (reflectToControl(m_hWnd, control, WM_COMMAND, wParam, lParam, nullptr))
        return TRUE;
    // Without a control the message is a command, whether a menu item (code 0) or an accelerator
    // key (code 1) gave it.
    if (control == nullptr)
        nCode = CN_COMMAND;
    // The code stays as the control sent it when there is a control, so handlers can tell one
    // notification of an id from another.
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

// Offers the notification to the sending control's object first, then to this window's handlers by
// id and code. The header must not be null.
BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) {
    auto* nmhdr = reinterpret_cast<NMHDR*>(lParam);
    if (reflectToControl(m_hWnd, nmhdr->hwndFrom, WM_NOTIFY, 0, lParam, pResult))
        return TRUE;
    AFX_NOTIFY notify{pResult, nmhdr};
    // Message and code share one number: NM_CLICK gives 0x004EFFFE, with WM_NOTIFY (0x4E) in the
    // high word and the code's low 16 bits below.
    return OnCmdMsg(static_cast<UINT>(nmhdr->idFrom), MAKELONG(nmhdr->code, WM_NOTIFY), &notify, nullptr);
}

// Runs on the control's object, not the parent's. An override can take a message before the
// parent's handlers see it by returning TRUE.
BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

// The shift by WM_REFLECT_BASE keeps a message about the control apart from the same message sent
// to the control, so its map can hold handlers for both.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    return OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, pResult);
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessage(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::PostMessage(m_hWnd, message, wParam, lParam);
}

// Each child gets the message before its own descendants do. The next sibling is looked up from
// the current child after the send, so handlers should not destroy or reorder the children during
// the walk.
void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep) {
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        ::SendMessage(child, message, wParam, lParam);
        // FromHandle supplies a wrapper where there is no object, so the walk also goes below
        // plain windows. It gives null if the child went away while handling the message.
        if (bDeep)
            if (CWnd* w = FromHandle(child))
                w->SendMessageToDescendants(message, wParam, lParam, TRUE);
    }
}

LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessage(::GetDlgItem(m_hWnd, nID), message, wParam, lParam);
}

DWORD CWnd::GetStyle() const {
    return static_cast<DWORD>(::GetWindowLong(m_hWnd, GWL_STYLE));
}
DWORD CWnd::GetExStyle() const {
    return static_cast<DWORD>(::GetWindowLong(m_hWnd, GWL_EXSTYLE));
}

namespace {

// Removes bits before adding, so a bit named in both ends up set: 0x5 with 0x4 removed and 0x2
// added becomes 0x3. FALSE means that the style already had the wanted value and nothing was done.
BOOL modifyLong(HWND hWnd, int index, DWORD remove, DWORD add, UINT nFlags) {
    DWORD style = static_cast<DWORD>(::GetWindowLong(hWnd, index));
    DWORD newStyle = (style & ~remove) | add;
    if (style == newStyle)
        return FALSE;
    ::SetWindowLong(hWnd, index, static_cast<LONG>(newStyle));
    // Some style changes show only after a SetWindowPos call with a flag such as SWP_FRAMECHANGED.
    // The fixed flags keep size, place, order and activation as they are.
    if (nFlags)
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

} // namespace

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    return modifyLong(m_hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}
BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    return modifyLong(m_hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}
int CWnd::GetDlgCtrlID() const {
    return ::GetDlgCtrlID(m_hWnd);
}
// Returns the id that the window had before.
int CWnd::SetDlgCtrlID(int nID) {
    return static_cast<int>(::SetWindowLongPtr(m_hWnd, GWLP_ID, nID));
}
CWnd* CWnd::GetDlgItem(int nID) const {
    return FromHandle(::GetDlgItem(m_hWnd, nID));
}
void CWnd::SetDlgItemText(int nID, LPCTSTR lpszString) {
    ::SetWindowText(::GetDlgItem(m_hWnd, nID), lpszString);
}
int CWnd::GetDlgItemText(int nID, CString& rString) const {
    CWnd* item = GetDlgItem(nID);
    // Emptied first, so a missing item gives an empty string and length 0, not the caller's old
    // text.
    rString.Empty();
    if (item)
        item->GetWindowText(rString);
    return rString.GetLength();
}
int CWnd::GetDlgItemText(int nID, LPTSTR lpStr, int nMaxCount) const {
    return static_cast<int>(::GetDlgItemText(m_hWnd, nID, lpStr, nMaxCount));
}
UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const {
    return ::GetDlgItemInt(m_hWnd, nID, lpTrans, bSigned);
}
void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned) {
    ::SetDlgItemInt(m_hWnd, nID, nValue, bSigned);
}
void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) {
    ::CheckDlgButton(m_hWnd, nIDButton, nCheck);
}
UINT CWnd::IsDlgButtonChecked(int nIDButton) const {
    return ::IsDlgButtonChecked(m_hWnd, nIDButton);
}
void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton) {
    ::CheckRadioButton(m_hWnd, nIDFirstButton, nIDLastButton, nIDCheckButton);
}
// Both ends of the range are included. 0 means that none is checked, so 0 cannot serve as one of
// the ids.
int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const {
    for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
        if (::IsDlgButtonChecked(m_hWnd, id))
            return id;
    return 0;
}
CWnd* CWnd::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const {
    return FromHandle(::GetNextDlgTabItem(m_hWnd, pWndCtl ? pWndCtl->m_hWnd : nullptr, bPrevious));
}
CWnd* CWnd::GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious) const {
    return FromHandle(::GetNextDlgGroupItem(m_hWnd, pWndCtl ? pWndCtl->m_hWnd : nullptr, bPrevious));
}
int CWnd::MessageBox(LPCTSTR lpszText, LPCTSTR lpszCaption, UINT nType) {
    // Without a caption the program's name is used, or an empty one when there is no program
    // object or it has no name.
    if (!lpszCaption) {
        CWinApp* app = AfxGetApp();
        lpszCaption = app && app->m_pszAppName ? app->m_pszAppName : "";
    }
    return ::MessageBox(m_hWnd, lpszText, lpszCaption, nType);
}
CWnd* CWnd::GetParent() const {
    return FromHandle(::GetParent(m_hWnd));
}
CWnd* CWnd::SetParent(CWnd* pWndNewParent) {
    return FromHandle(::SetParent(m_hWnd, pWndNewParent ? pWndNewParent->m_hWnd : nullptr));
}
// A window without an owner, such as a child, answers with its parent instead.
CWnd* CWnd::GetOwner() const {
    HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
    return owner ? FromHandle(owner) : GetParent();
}
void CWnd::SetOwner(CWnd* pOwnerWnd) {
    ::SetWindowLongPtr(m_hWnd, GWLP_HWNDPARENT,
                       reinterpret_cast<LONG_PTR>(pOwnerWnd ? pOwnerWnd->m_hWnd : nullptr));
}
CWnd* CWnd::GetTopLevelParent() const {
    return FromHandle(::GetAncestor(m_hWnd, GA_ROOT));
}
CWnd* CWnd::GetWindow(UINT nCmd) const {
    return FromHandle(::GetWindow(m_hWnd, nCmd));
}
CWnd* CWnd::GetNextWindow(UINT nFlag) const {
    return FromHandle(::GetWindow(m_hWnd, nFlag));
}
CWnd* CWnd::GetTopWindow() const {
    return FromHandle(::GetTopWindow(m_hWnd));
}
// Searches depth first: a child, then everything below it, then the next sibling. With bOnlyPerm a
// match without a permanent object is passed over, but the search still goes on inside it.
CWnd* CWnd::GetDescendantWindow(int nID, BOOL bOnlyPerm) const {
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (::GetDlgCtrlID(child) == nID) {
            CWnd* w = bOnlyPerm ? FromHandlePermanent(child) : FromHandle(child);
            if (w)
                return w;
        }
        CWnd* inner = FromHandle(child);
        if (CWnd* found = inner ? inner->GetDescendantWindow(nID, bOnlyPerm) : nullptr)
            return found;
    }
    return nullptr;
}
BOOL CWnd::IsChild(const CWnd* pWnd) const {
    return pWnd && ::IsChild(m_hWnd, pWnd->m_hWnd);
}

BOOL CWnd::ShowWindow(int nCmdShow) {
    return ::ShowWindow(m_hWnd, nCmdShow);
}
BOOL CWnd::IsWindowVisible() const {
    return ::IsWindowVisible(m_hWnd);
}
BOOL CWnd::IsWindowEnabled() const {
    return ::IsWindowEnabled(m_hWnd);
}
BOOL CWnd::EnableWindow(BOOL bEnable) {
    return ::EnableWindow(m_hWnd, bEnable);
}
BOOL CWnd::IsIconic() const {
    return ::IsIconic(m_hWnd);
}
BOOL CWnd::IsZoomed() const {
    return ::IsZoomed(m_hWnd);
}
void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
    ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}
void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint) {
    MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top,
               bRepaint);
}
BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
    // The special places (HWND_TOP, HWND_TOPMOST...) arrive as pointers carrying the handle value.
    HWND after = reinterpret_cast<HWND>(const_cast<CWnd*>(pWndInsertAfter));
    auto raw = reinterpret_cast<intptr_t>(pWndInsertAfter);
    // HWND_TOP (0), HWND_BOTTOM (1), HWND_TOPMOST (-1) and HWND_NOTOPMOST (-2) are no objects and
    // must not be read through; they are passed on as they came.
    if (pWndInsertAfter && raw > 1 && raw != -1 && raw != -2)
        after = pWndInsertAfter->m_hWnd;
    return ::SetWindowPos(m_hWnd, after, x, y, cx, cy, nFlags);
}
void CWnd::BringWindowToTop() {
    ::BringWindowToTop(m_hWnd);
}
void CWnd::GetWindowRect(LPRECT lpRect) const {
    ::GetWindowRect(m_hWnd, lpRect);
}
void CWnd::GetClientRect(LPRECT lpRect) const {
    ::GetClientRect(m_hWnd, lpRect);
}
void CWnd::ClientToScreen(LPPOINT lpPoint) const {
    ::ClientToScreen(m_hWnd, lpPoint);
}
// A RECT is laid out as two points, its top left and bottom right corners, hence the count of 2.
void CWnd::ClientToScreen(LPRECT lpRect) const {
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(lpRect), 2);
}
void CWnd::ScreenToClient(LPPOINT lpPoint) const {
    ::ScreenToClient(m_hWnd, lpPoint);
}
void CWnd::ScreenToClient(LPRECT lpRect) const {
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(lpRect), 2);
}
void CWnd::MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const {
    ::MapWindowPoints(m_hWnd, pwndTo ? pwndTo->m_hWnd : nullptr, lpPoint, nCount);
}
void CWnd::MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const {
    ::MapWindowPoints(m_hWnd, pwndTo ? pwndTo->m_hWnd : nullptr, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::SetWindowText(LPCTSTR lpszString) {
    ::SetWindowText(m_hWnd, lpszString);
}
int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const {
    return ::GetWindowText(m_hWnd, lpszStringBuf, nMaxCount);
}
void CWnd::GetWindowText(CString& rString) const {
    int length = ::GetWindowTextLength(m_hWnd);
    // One more than the length for the terminator: "abc" needs 4 bytes.
    std::string buffer(static_cast<size_t>(length) + 1, '\0');
    int n = ::GetWindowText(m_hWnd, buffer.data(), length + 1);
    // Takes the count actually copied, which can be smaller than the length asked for, so no
    // padding gets into the string.
    rString = CString(buffer.data(), n);
}
int CWnd::GetWindowTextLength() const {
    return ::GetWindowTextLength(m_hWnd);
}

void CWnd::Invalidate(BOOL bErase) {
    ::InvalidateRect(m_hWnd, nullptr, bErase);
}

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) {
    ::InvalidateRect(m_hWnd, lpRect, bErase);
}

void CWnd::ValidateRect(LPCRECT lpRect) {
    ::ValidateRect(m_hWnd, lpRect);
}

// TRUE says only that a structure was given; the position that the system call returns is dropped.
BOOL CWnd::SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw) {
    if (!lpScrollInfo)
        return FALSE;
    ::SetScrollInfo(m_hWnd, nBar, lpScrollInfo, bRedraw);
    return TRUE;
}

BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask) {
    if (!lpScrollInfo)
        return FALSE;
    // Size and mask are filled in here, so the caller need not set them; nMask picks the fields to
    // be read.
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    lpScrollInfo->fMask = nMask;
    return ::GetScrollInfo(m_hWnd, nBar, lpScrollInfo);
}

int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw) {
    return ::SetScrollPos(m_hWnd, nBar, nPos, bRedraw);
}

int CWnd::GetScrollPos(int nBar) const {
    return ::GetScrollPos(m_hWnd, nBar);
}

void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw) {
    ::SetScrollRange(m_hWnd, nBar, nMinPos, nMaxPos, bRedraw);
}

void CWnd::GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const {
    ::GetScrollRange(m_hWnd, nBar, lpMinPos, lpMaxPos);
}

void CWnd::ShowScrollBar(UINT nBar, BOOL bShow) {
    ::ShowScrollBar(m_hWnd, static_cast<int>(nBar), bShow);
}

BOOL CWnd::EnableScrollBar(int nSBFlags, UINT nArrowFlags) {
    return ::EnableScrollBar(m_hWnd, static_cast<UINT>(nSBFlags), nArrowFlags);
}

void CWnd::EnableScrollBarCtrl(int nBar, BOOL bEnable) {
    // The window's own bars appear when enabled and go when not.
    ::ShowScrollBar(m_hWnd, nBar, bEnable);
}

int CWnd::GetScrollLimit(int nBar) {
    SCROLLINFO info{};
    if (!GetScrollInfo(nBar, &info, SIF_RANGE | SIF_PAGE))
        return 0;
    // The highest position that still shows a full page. Range 0 to 99 with a page of 10 gives 90;
    // a page of 200 would give -100 and is held at the minimum, 0. With a page of 0 or 1 the
    // maximum itself can be reached.
    return info.nPage > 1 ? std::max(info.nMin, info.nMax - static_cast<int>(info.nPage) + 1) : info.nMax;
}

void CWnd::ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect, LPCRECT lpClipRect) {
    ::ScrollWindow(m_hWnd, xAmount, yAmount, lpRect, lpClipRect);
}

int CWnd::ScrollWindowEx(int dx, int dy, LPCRECT lpRectScroll, LPCRECT lpRectClip, CRgn* prgnUpdate,
                         LPRECT lpRectUpdate, UINT flags) {
    HRGN update = prgnUpdate ? static_cast<HRGN>(prgnUpdate->GetSafeHandle()) : nullptr;
    return ::ScrollWindowEx(m_hWnd, dx, dy, lpRectScroll, lpRectClip, update, lpRectUpdate, flags);
}

void CWnd::UpdateWindow() {
    ::UpdateWindow(m_hWnd);
}

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, HRGN prgnUpdate, UINT flags) {
    return ::RedrawWindow(m_hWnd, lpRectUpdate, prgnUpdate, flags);
}

// Hand the context back with ReleaseDC on this same window when done.
CDC* CWnd::GetDC() {
    return CDC::FromHandle(::GetDC(m_hWnd));
}

CDC* CWnd::GetWindowDC() {
    return CDC::FromHandle(::GetWindowDC(m_hWnd));
}

// A null context is accepted and gives 0, as nothing was released.
int CWnd::ReleaseDC(CDC* pDC) {
    return pDC ? ::ReleaseDC(m_hWnd, pDC->m_hDC) : 0;
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer) {
    return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}
BOOL CWnd::KillTimer(UINT_PTR nIDEvent) {
    return ::KillTimer(m_hWnd, nIDEvent);
}
// Returns the window that had the focus before, or null if there was none.
CWnd* CWnd::SetFocus() {
    return FromHandle(::SetFocus(m_hWnd));
}
CWnd* CWnd::GetFocus() {
    return FromHandle(::GetFocus());
}
CWnd* CWnd::SetCapture() {
    return FromHandle(::SetCapture(m_hWnd));
}
CWnd* CWnd::GetCapture() {
    return FromHandle(::GetCapture());
}
CWnd* CWnd::SetActiveWindow() {
    return FromHandle(::SetActiveWindow(m_hWnd));
}
CWnd* CWnd::GetActiveWindow() {
    return FromHandle(::GetActiveWindow());
}
BOOL CWnd::SetForegroundWindow() {
    return ::SetForegroundWindow(m_hWnd);
}

namespace {

// Only a button the program clicks on the user's behalf is greyed for want of a handler: other
// children (a window a bar holds, an edit, a list) and the buttons the user sets himself (check
// boxes, radio buttons, group boxes that change their own state) keep taking input.
bool DisabledForWantOfAHandler(HWND child) {
    // Asks the control what it is instead of comparing class names, so a button of another class
    // counts too if it answers as one.
    if ((::SendMessage(child, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON) == 0)
        return false;
    // The low four bits of a button's style hold its type. BS_CHECKBOX and BS_RADIOBUTTON, which
    // leave their state to the program, fall to the default case along with push buttons.
    switch (::GetWindowLong(child, GWL_STYLE) & 0x0F) {
    case BS_AUTOCHECKBOX:
    case BS_AUTO3STATE:
    case BS_GROUPBOX:
    case BS_AUTORADIOBUTTON:
        return false;
    default:
        return true;
    }
}

} // namespace

// Lets pTarget set the state of each direct child, by the child's id. One CCmdUI serves all of
// them, so id and window are set afresh on each round.
void CWnd::UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
    CCmdUI state;
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        state.m_nID = static_cast<UINT>(::GetDlgCtrlID(child));
        state.m_pOther = FromHandle(child);
        // The child is questioned only when greying was asked for at all.
        state.DoUpdate(pTarget, bDisableIfNoHndler && DisabledForWantOfAHandler(child));
    }
}

// Pumps this thread's messages until EndModalLoop is called, the window goes or a quit request
// arrives, and returns the modal result. Each round does idle work while the queue is empty, then
// waits for one message and handles it.
int CWnd::RunModalLoop(DWORD dwFlags) {
    m_nFlags |= WF_MODALLOOP | WF_CONTINUEMODAL;
    bool idle = true;
    LONG idleCount = 0;
    // A window that is still hidden is shown once the queue first runs empty, after its pending
    // messages have been handled, or earlier on a key press.
    bool showOnIdle = (dwFlags & MLF_SHOWONIDLE) && !(GetStyle() & WS_VISIBLE);
    HWND parent = ::GetParent(m_hWnd);
    MSG msg;
    for (;;) {
        while (idle && !::PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (showOnIdle) {
                ShowWindow(SW_SHOWNORMAL);
                showOnIdle = false;
            }
            // The parent is told once per idle spell, while the count is still 0.
            if (!(dwFlags & MLF_NOIDLEMSG) && parent && idleCount == 0)
                ::SendMessage(parent, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(m_hWnd));
            // WM_KICKIDLE goes out with counts 0, 1, 2 and so on for as long as it is answered
            // with nonzero and no message arrives; a zero answer ends the spell.
            if ((dwFlags & MLF_NOKICKIDLE) || !SendMessage(WM_KICKIDLE, MSGF_DIALOGBOX, idleCount++))
                idle = false;
            // Idle handlers may end the loop. This leaves only the inner loop; the same test below
            // leaves the outer one, before the pump could block.
            if (!ContinueModal())
                break;
        }
        if (!ContinueModal())
            break;
        if (!AfxPumpMessage()) {
            ::PostQuitMessage(static_cast<int>(AfxGetCurrentMessage()->wParam)); // the outer loop ends too
            m_nModalResult = -1;
            break;
        }
        // A copy, so the tests below do not depend on the thread's current message staying the
        // same.
        msg = *AfxGetCurrentMessage();
        if (showOnIdle && (msg.message == WM_SYSKEYDOWN || msg.message == WM_KEYDOWN)) {
            ShowWindow(SW_SHOWNORMAL);
            showOnIdle = false;
        }
        if (!ContinueModal())
            break;
        // Timers, mouse moves and WM_NULL do not start a new idle spell; otherwise a steady stream
        // of them would repeat the idle work each time.
        if (msg.message != WM_TIMER && msg.message != WM_MOUSEMOVE && msg.message != WM_NULL) {
            idle = true;
            idleCount = 0;
        }
    }
    // Cleared so that the object can run another loop later. The object is still used here, so one
    // that runs a modal loop must not delete itself in PostNcDestroy.
    m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
    return m_nModalResult;
}

// Runs the loop with the owner closed to input. An owner that was already disabled, say by an
// outer modal window, is left disabled, so only the call that disabled it enables it again.
int platform::RunModal(CWnd& wnd, HWND owner, DWORD dwFlags) {
    bool disable = owner && ::IsWindowEnabled(owner);
    if (disable)
        ::EnableWindow(owner, FALSE);
    int result = wnd.RunModalLoop(dwFlags);
    if (disable)
        ::EnableWindow(owner, TRUE);
    // The owner may have been destroyed during the loop. It is enabled before it is made active,
    // so that it can take input at once.
    if (owner && ::IsWindow(owner))
        ::SetActiveWindow(owner);
    return result;
}

// FALSE once EndModalLoop has cleared the flag or the window's handle has gone.
BOOL CWnd::ContinueModal() {
    return (m_nFlags & WF_CONTINUEMODAL) && m_hWnd;
}

// Stores the result even when no loop is running. The flag is cleared on the first call, so a
// window destroyed after that does not get its result replaced by the -1 from OnNcDestroy.
void CWnd::EndModalLoop(int nResult) {
    m_nModalResult = nResult;
    if (m_nFlags & WF_CONTINUEMODAL) {
        m_nFlags &= ~WF_CONTINUEMODAL;
        // The loop may be waiting for a message in an empty queue and would not look at the flag
        // until one came.
        platform::WakeLoopServing(m_hWnd);
    }
}

// This and the plain handlers below are what an override calls for the default behaviour. They
// ignore their arguments and pass on the message as it arrived, so calling one with changed values
// has no effect on what the default procedure sees.
int CWnd::OnCreate(LPCREATESTRUCT) {
    return static_cast<int>(Default());
}
void CWnd::OnDestroy() {
    Default();
}
void CWnd::OnClose() {
    Default();
}
void CWnd::OnSize(UINT, int, int) {
    Default();
}
void CWnd::OnMove(int, int) {
    Default();
}
void CWnd::OnPaint() {
    Default();
}
void CWnd::OnNcPaint() {
    Default();
}
void CWnd::OnTimer(UINT_PTR) {
    Default();
}
void CWnd::OnShowWindow(BOOL, UINT) {
    Default();
}
void CWnd::OnActivate(UINT, CWnd*, BOOL) {
    Default();
}
void CWnd::OnActivateApp(BOOL, DWORD) {
    Default();
}
// Where the message's answer matters, the default procedure's result is handed back, cut to the
// handler's return type.
BOOL CWnd::OnNcActivate(BOOL) {
    return static_cast<BOOL>(Default());
}
void CWnd::OnSetFocus(CWnd*) {
    Default();
}
void CWnd::OnKillFocus(CWnd*) {
    Default();
}
void CWnd::OnEnable(BOOL) {
    Default();
}
void CWnd::OnLButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonDblClk(UINT, CPoint) {
    Default();
}
void CWnd::OnRButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnRButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnRButtonDblClk(UINT, CPoint) {
    Default();
}
void CWnd::OnMButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnMButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnMButtonDblClk(UINT, CPoint) {
    Default();
}
void CWnd::OnMouseMove(UINT, CPoint) {
    Default();
}
void CWnd::OnMouseHover(UINT, CPoint) {
    Default();
}
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) {
    return static_cast<BOOL>(Default());
}
void CWnd::OnMouseLeave() {
    Default();
}
void CWnd::OnKeyDown(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnKeyUp(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnSysKeyDown(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnSysKeyUp(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnChar(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnSysChar(UINT, UINT, UINT) {
    Default();
}
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) {
    return static_cast<BOOL>(Default());
}
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) {
    return static_cast<int>(Default());
}
void CWnd::OnCaptureChanged(CWnd*) {
    Default();
}
// Passes the message on without reflecting it. A parent whose map takes WM_HSCROLL therefore keeps
// it from the scroll bar's own object, unless its handler forwards it; the same holds for
// OnVScroll.
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) {
    Default();
}
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) {
    Default();
}
void CWnd::OnContextMenu(CWnd*, CPoint) {
    Default();
}
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) {
    Default();
}
void CWnd::OnWindowPosChanging(WINDOWPOS*) {
    Default();
}
void CWnd::OnWindowPosChanged(WINDOWPOS*) {
    Default();
}
void CWnd::OnSizing(UINT, LPRECT) {
    Default();
}
void CWnd::OnMoving(UINT, LPRECT) {
    Default();
}
LRESULT CWnd::OnNcHitTest(CPoint) {
    return static_cast<LRESULT>(Default());
}
void CWnd::OnNcLButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnNcMouseMove(UINT, CPoint) {
    Default();
}
BOOL CWnd::OnCopyData(CWnd*, COPYDATASTRUCT*) {
    return static_cast<BOOL>(Default());
}
void CWnd::OnSysCommand(UINT, LPARAM) {
    Default();
}
void CWnd::OnSettingChange(UINT, LPCTSTR) {
    Default();
}
void CWnd::OnSysColorChange() {
    Default();
}
void CWnd::OnCancelMode() {
    Default();
}
UINT CWnd::OnGetDlgCode() {
    return static_cast<UINT>(Default());
}
void CWnd::OnParentNotify(UINT, LPARAM) {
    Default();
}
// Tries a menu item first, then the control with the given id, then default handling. An id of 0
// names no control, so nothing is reflected for it.
void CWnd::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
    if (platform::MeasureMenuItem(lpMeasureItemStruct))
        return;
    HWND control = nIDCtl ? ::GetDlgItem(m_hWnd, nIDCtl) : nullptr;
    if (!reflectToControl(m_hWnd, control, WM_MEASUREITEM, static_cast<WPARAM>(nIDCtl),
                          reinterpret_cast<LPARAM>(lpMeasureItemStruct), nullptr))
        Default();
}
void CWnd::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) {
    if (platform::DrawMenuItem(lpDrawItemStruct))
        return;
    // For a menu hwndItem holds a menu handle, not a window, so it must not be looked up as a
    // control.
    HWND control =
        lpDrawItemStruct && lpDrawItemStruct->CtlType != ODT_MENU ? lpDrawItemStruct->hwndItem : nullptr;
    if (!reflectToControl(m_hWnd, control, WM_DRAWITEM, static_cast<WPARAM>(nIDCtl),
                          reinterpret_cast<LPARAM>(lpDrawItemStruct), nullptr))
        Default();
}
