#pragma once
// The row of page tabs that follows the main window's page frames. It lives above the frames: the
// program installs it, the main window attaches it when it is made and detaches it before it goes,
// and opening or closing a layout holds its update lock (so the tabs refresh once, after the change)
// and reports the layout opened.
#include "lmr/services/service_slot.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

class CMDIFrameWnd;
class CUOChildFrame;

class PageTabManager {
public:
    virtual ~PageTabManager() = default;
    virtual BOOL AttachToMainFrame(CMDIFrameWnd* mainFrame) = 0;
    virtual void DetachFromMainFrame() = 0;
    // A layout opened in the frame: its tab, and its place in the current tab group.
    virtual void AddLayoutTab(const CString& layout, HWND frame) = 0;
    virtual void SetBusy(bool busy) = 0;
    // A tab bar's notice to the main window ("BCGM_ONCHANGE_ACTIVE_TAB", "BCGM_ONRBUP_ACTIVE_TAB"); 0
    // for a bar that is not the manager's.
    virtual LRESULT OnTabNotice(UINT message, WPARAM wParam, LPARAM lParam) = 0;
};

// Null uninstalls.
inline ServiceSlot<PageTabManager> PageTabs{"PageTabs"};
// Tells the installed manager that the frame shows the layout.
void ReportLayoutTab(const CString& layout, HWND frame);
// The layout of the page definitions in a new page frame that asks for its data; null when there is
// no such layout or it does not open.
CUOChildFrame* OpenNamedLayout(LPCSTR name, BOOL activate);

// Holds the installed manager busy while a page frame is opened or closed.
class CTabBarUpdateLock {
public:
    CTabBarUpdateLock();
    ~CTabBarUpdateLock();
    CTabBarUpdateLock(const CTabBarUpdateLock&) = delete;
    CTabBarUpdateLock& operator=(const CTabBarUpdateLock&) = delete;

private:
    PageTabManager* m_manager;
};
