#pragma once
// The row of page tabs over the main window's page frames. It takes over the main window's MDI
// client: a layout opened gets a tab, the active frame's tab is selected, a closed frame's tab goes
// (unless the tab belongs to the tab group, which keeps it without a frame) and a renamed frame's
// tab follows, all one second after the last change. Tab groups are named sets of layouts kept in
// "WindowTab.ini" that reopen together; the current one is remembered in the application profile.
#include "lmr/frame/page_tab_manager.h"

#include "platform/window/wnd.h"

#include <memory>

class CTabCtrl;
class CUOChildFrame;
struct StockUserInfo;
struct TabNotifyInfo;
class CZovCoolTab;

class CTabManagerWnd : public CWnd, public PageTabManager {
public:
    static constexpr UINT kRefreshMillis = 1000;
    // Tabs of the group's layouts stay when their frame closes.
    static constexpr DWORD kKeepTabFlag = 0x1;
    static constexpr DWORD kNoDuplicateFlag = 0x1;
    static constexpr int kSideStripWidth = 24;
    static constexpr int kStripExtraHeight = 12;
    static constexpr COLORREF kOuterBorder = RGB(212, 208, 200);
    // The settings' colour of the inner border line: the border of the pages' units.
    static constexpr short kInnerBorderColourId = 135;
    static constexpr char kGroupSection[] = "TAB页面分组";
    static constexpr char kDefaultGroup[] = "当前打开分组";
    static constexpr char kNamePrefix[] = "页面管理-";

    CTabManagerWnd();
    ~CTabManagerWnd() override;

    // FALSE for a missing frame, one that is not an MDI frame, a manager already attached or an MDI
    // client that cannot be taken over. With a tab control the manager keeps its tabs there; without
    // one and with relayout the cool tab bar is made.
    BOOL Attach(CMDIFrameWnd* mainFrame, CTabCtrl* tabControl, BOOL relayout);
    BOOL Detach();
    void AddTab(const CString& text, const CString& groupKey, HWND frame, DWORD flags, int remember);
    void OpenTabGroup(const CString& group, BOOL openFirst);
    void AddToCurrentGroup(const CString& name);
    void RemoveFromCurrentGroup(const CString& name);
    void RecordFrameInGroup(CWnd* frame);
    // Brings the tabs in step with the frames; nothing while a frame is opened or closed.
    void Refresh();

    BOOL AttachToMainFrame(CMDIFrameWnd* mainFrame) override { return Attach(mainFrame, nullptr, TRUE); }
    void DetachFromMainFrame() override { Detach(); }
    void AddLayoutTab(const CString& layout, HWND frame) override;
    void SetBusy(bool busy) override;
    LRESULT OnTabNotice(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The tab bar's notices. A chosen tab activates its page frame, opening its layout first when
    // it has none (1 when a frame was activated); a right click shows the tab's layout-design menu,
    // or beside the tabs the menu of tab groups (1 when something was chosen).
    int OnChangeActiveTab(WPARAM wParam, const TabNotifyInfo& info);
    int OnTabRightButtonUp(WPARAM wParam, const TabNotifyInfo& info);
    int ShowGroupMenu(CPoint at);
    // The properties of the frame's layout ("版面属性"); a new name renames the page definition,
    // its key in the current tab group and its tab. 1 when confirmed and applied.
    int EditLayoutProperties(CWnd* frame);

    // "WindowTab.ini" of the settings folder: one section per tab group.
    static CString GroupFile();
    // The bar style the tab options of "AdvanceFile.cfg" give.
    static DWORD ReadBarStyle();
    static CString CurrentGroup();
    CZovCoolTab* GetCoolTab() const { return m_coolTab.get(); }
    CTabCtrl* GetTabControl() const { return m_tabControl; }
    CMDIFrameWnd* GetMainFrame() const { return m_mainFrame; }
    int IsRefreshPending() const { return m_refreshTimer; }
    int TabCount() const;
    // The tab's text, group key and frame; false past the end.
    bool GetTab(int index, CString* text, CString* groupKey, HWND* frame, DWORD* flags = nullptr) const;
    int GetSelectedTab() const;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    int FindTabByKey(const CString& key) const;
    int FindTabByFrame(HWND frame) const;
    void SelectTab(int index);
    void RemoveAllTabs();
    void DeleteTab(int index);
    void SetTabFrame(int index, HWND frame, const CString* text);
    void RestartRefreshTimer();
    void StopRefreshTimer();
    void CreateCoolTab();
    // Shrinks the client's new place by the bar's strip and moves the bar into it.
    void ReserveStrip(WINDOWPOS* place);
    // The layout keeps the client where it is when the bar is new: it is placed again, leaving the
    // bar's strip.
    void PlaceAgain();
    void OnMdiDestroy(HWND frame);
    // Two lines around the pages; the client area is left alone.
    void PaintBorder();
    void OpenLayoutOfTab(int index, const CString& text, const CString& key);
    // A layout opens on the instrument the user was looking at: the active frame's page's, taken
    // before anything closes (the record is the stock table's own, so it outlives its frame), and
    // shown in the opened frame's page.
    static const StockUserInfo* ShownInstrument();
    static void ShowInstrument(CUOChildFrame* frame, const StockUserInfo* shown);
    // A page frame's window made the MDI client's active one, which then asks for its data; 0 for
    // any other window.
    int ActivateTabFrame(HWND window);
    void RenameInCurrentGroup(const CString& oldName, const CString& newName);
    // Both texts of the tab become the name; the tab shows the frame.
    void RenameTab(int index, const CString& name, HWND frame);

    CTabCtrl* m_tabControl = nullptr;
    std::unique_ptr<CZovCoolTab> m_coolTab;
    CMDIFrameWnd* m_mainFrame = nullptr;
    int m_refreshTimer = 0;
    int m_busy = 0;
};
