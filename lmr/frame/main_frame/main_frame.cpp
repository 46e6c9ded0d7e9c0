// The main frame object and its creation. The frame keeps itself as the process's main frame, sets
// the one-time start timer, puts up its decorations (hot keys, icons, status bar), takes the created
// style word, hands the formula engine the program's series memory, starts its workers and shows its
// tray icon. Creation never waits on the network: the workers ask the servers.
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/frame/ext_menu_control_bar.h"
#include "lmr/frame/page_tab_manager.h"

#include "lmr/chart/tables/draw_bit_but.h"
#include "lmr/frame/dialogs/dlg_tool_bar_status.h"
#include "lmr/frame/main_frame/main_frame_workers.h"
#include "lmr/frame/main_menu_keys.h"
#include "lmr/settings/public_data.h"

#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/controls/menu_xp.h"
#include "common/formula/formula_value.h"
#include "common/formula/host_memory.h"

#include "platform/window/class_library_exceptions.h"
#include "platform/window/message_map.h"
#include "platform/window/window_api.h"

IMPLEMENT_DYNCREATE(CMainFrame, CMDIFrameWnd)

namespace {
CMainFrame* g_mainFrameObject = nullptr;
bool g_startTimerSet = false;
} // namespace

CMainFrame* GetMainFrameObject() {
    return g_mainFrameObject;
}

LRESULT CallMainFrameCompileData(int kind, int data) {
    CMainFrame* frame = GetMainFrameObject();
    return frame != nullptr ? frame->OnCompileData(static_cast<WPARAM>(kind), static_cast<LPARAM>(data)) : 0;
}

void CMainFrame::ResetOncePerProcess() {
    g_startTimerSet = false;
}

CMainFrame::CMainFrame() {
    // The charts' latest-price line comes back as the user last left it with the page's button; it
    // shows until then.
    ShowLatestPriceLine = ReadIniIntDefault("最新价", "显示隐藏", 1,
                                            GetUserPath(kUserPathUserSettings, 0) + "UserSeting.ini") != 0
                              ? TRUE
                              : FALSE;
    LoadTitleButtons();
}

CMainFrame::~CMainFrame() {
    if (m_hAccelTable != nullptr)
        ::DestroyAcceleratorTable(m_hAccelTable);
    // A hidden bar's menu is nobody else's to free.
    if (m_hMenuBar != nullptr && m_hMenuBar != m_hMenuDefault && ::IsMenu(m_hMenuBar))
        ::DestroyMenu(m_hMenuBar);
    if (g_mainFrameObject == this)
        g_mainFrameObject = nullptr;
}

LPCTSTR CMainFrame::RegisterFrameClass() {
    static const bool registered = [] {
        WNDCLASS wc{};
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = ::DefWindowProc;
        wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = kFrameClassName;
        return ::RegisterClass(&wc) != 0;
    }();
    if (!registered)
        AfxThrowResourceException();
    return kFrameClassName;
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs) {
    if (cs.lpszClass == nullptr)
        cs.lpszClass = RegisterFrameClass();
    if (!CMDIFrameWnd::PreCreateWindow(cs))
        return FALSE;
    // The caption is the frame's own drawing unless a style word asks for the system's.
    if (DrawsOwnCaption()) {
        cs.style |= 0x3;
        cs.style &= ~static_cast<LONG>(FWS_PREFIXTITLE | WS_CAPTION);
    }
    return TRUE;
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    if (CMDIFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    g_mainFrameObject = this;
    if (!g_startTimerSet) {
        g_startTimerSet = true;
        SetTimer(reinterpret_cast<UINT_PTR>(this) + kStartTimerOffset, kStartTimerMillis, nullptr);
    }
    m_workers = std::make_unique<MainFrameWorkers>(m_hWnd);
    m_workers->Start();
    StartFrameTimers();
    m_hAccelTable = CreateMainMenuAccelerators();
    CMenuXP::SetXPLook(m_hWnd, true);
    // The title and menu row comes first: the bars made after it sit below it.
    CreateMenuBar();
    if (!InitFrameDecorations())
        return -1;
    SetFrameStyle(kCreatedFrameStyle);
    // Every series the formula engine makes from here on comes from the program's own heap.
    HostAlloc = &HostMemoryAlloc;
    HostFree = &HostMemoryFree;
    AddTrayIcon();
    if (PageTabManager* tabs = PageTabs.Get())
        tabs->AttachToMainFrame(this);
    return 0;
}
