// What the main window does with its page tabs' notices: a chosen tab opens or activates its
// layout's page frame (a layout that no longer opens is reported and taken out of the tab group), a
// right click shows the tab's layout-design menu or, on the bar beside the tabs, the menu of tab
// groups; and a layout's properties rename it in the page definitions, the group and its tab.
#include "lmr/info/web/tab_manager_wnd.h"
#include "lmr/info/web/work_man.h"

#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/zov_dlg_new_page.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/page_info_setting.h"
#include "lmr/views/skinned_popup_menu.h"
#include "lmr/views/view_cut_page/view_cut_page.h"
#include "lmr/views/zov_cool_tab.h"

#include "common/config/ini_file.h"
#include "common/messages/registered_messages.h"
#include "platform/window/input_api.h"
#include "platform/window/mdi_frame_wnd.h"
#include "platform/window/menu.h"
#include "platform/window/message_box.h"

namespace {

// Tab-bar buttons by kind: one that stands for the tabs already shown, one that lists them.
constexpr DWORD kShownTabsButton = 8192;
// A leading click on a button with this flag is the one that unrolls the list of tabs; a button
// with neither flag has its click ignored.
constexpr DWORD kTabListButton = 4096;
// Group choices are numbered from 1 upward in the same menu, so this id stays distinct only while
// there are fewer than 1000 groups.
constexpr UINT kManageWorkspacesChoice = 1000;
constexpr char kManageWorkspacesText[] = "管理工作区...";
constexpr char kBrokenLayoutText[] = " 抱歉！ \"%s\" 版面不存在或已经损坏,请重新建立。";
constexpr char kPropertiesCaption[] = "版面属性";

CPoint CursorPosition() {
    CPoint at;
    ::GetCursorPos(&at);
    return at;
}

} // namespace

// Takes notices of this manager's own bar only, since another bar's indexes would mean nothing
// here. Whatever is not the right-button message counts as a change of tab, so the caller must
// pass on tab messages alone: lParam is read as a TabNotifyInfo pointer without a further check.
LRESULT CTabManagerWnd::OnTabNotice(UINT message, WPARAM wParam, LPARAM lParam) {
    const auto* info = reinterpret_cast<const TabNotifyInfo*>(lParam);
    if (info == nullptr || m_coolTab == nullptr || info->bar != m_coolTab.get())
        return 0;
    if (message == messages::ActiveTabRightUpMessage())
        return OnTabRightButtonUp(wParam, *info);
    return OnChangeActiveTab(wParam, *info);
}

// Reads wParam in three ways, and the order of the tests decides which: an item pointer for a
// click on a leading button, the value kTabNotifySelect for the frame already active, otherwise a
// tab index. The result is 1 when a frame was activated or the shown-tabs button was hit; opening
// a layout for a tab gives 0.
int CTabManagerWnd::OnChangeActiveTab(WPARAM wParam, const TabNotifyInfo& info) {
    // A page frame does not agree to be hidden from its tab: the close request changes nothing.
    if (info.code == kTabNotifyHover || info.code == kTabNotifyClose || m_coolTab == nullptr)
        return 0;
    if (info.code == kTabNotifyLeadingClick || info.code == kTabNotifyLeadingRightClick) {
        const auto* button = reinterpret_cast<const ZovTCItem*>(wParam);
        if (button == nullptr)
            return 0;
        if ((button->flags & kShownTabsButton) != 0)
            return 1;
        if ((button->flags & kTabListButton) == 0)
            return 0;
        // The menu's answer counts from 1, so 3 stands for tab 2, and 0 or less means nothing was
        // chosen. A listed tab without a frame is not opened from here: ActivateTabFrame gets a
        // null handle and returns 0.
        const int chosen = m_coolTab->PopupItemMenu(-1, -1);
        CString text;
        CString key;
        HWND frame = nullptr;
        return chosen > 0 && GetTab(chosen - 1, &text, &key, &frame) ? ActivateTabFrame(frame) : 0;
    }
    if (static_cast<LONG_PTR>(wParam) == kTabNotifySelect) {
        CPageFrameBase* active = GetActiveChildFrame();
        return ActivateTabFrame(active != nullptr ? active->m_hWnd : nullptr);
    }
    const int index = static_cast<int>(wParam);
    CString text;
    CString key;
    HWND frame = nullptr;
    if (!GetTab(index, &text, &key, &frame))
        return 0;
    // A recorded handle can outlive its window, so it is tested as well as the null one. A double
    // click skips the opening and falls through to ActivateTabFrame, which does nothing for a tab
    // without a frame.
    if (info.code != kTabNotifyDoubleClick && (frame == nullptr || !::IsWindow(frame))) {
        OpenLayoutOfTab(index, text, key);
        return 0;
    }
    return ActivateTabFrame(frame);
}

void CTabManagerWnd::OpenLayoutOfTab(int index, const CString& text, const CString& key) {
    // Taken before the layout opens, because opening can change which page is active and so which
    // instrument would be read.
    const StockUserInfo* shown = ShownInstrument();
    if (CUOChildFrame* opened = OpenNamedLayout(text, TRUE)) {
        ShowInstrument(opened, shown);
        ::SendMessage(m_hWnd, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(opened->m_hWnd), 0);
        // With the frame recorded, the next click on the tab activates it instead of opening the
        // layout again. The null text leaves the caption alone.
        SetTabFrame(index, opened->m_hWnd, nullptr);
        return;
    }
    CString message;
    message.Format(kBrokenLayoutText, static_cast<const char*>(text));
    AfxMessageBox(message, MB_OK);
    // The group's entry is named by the tab's key, not its caption. Were it left, a layout that is
    // defined but does not open would come back as a tab when the group is next loaded.
    RemoveFromCurrentGroup(key);
    DeleteTab(index);
}

// A null handle, a window without a permanent object and a window that is no page frame all end as
// a null cast and return 0, so callers need not check the handle first.
int CTabManagerWnd::ActivateTabFrame(HWND window) {
    auto* frame = dynamic_cast<CPageFrameBase*>(CWnd::FromHandlePermanent(window));
    if (frame == nullptr || m_hWnd == nullptr)
        return 0;
    ::SendMessage(m_hWnd, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(window), 0);
    if (CPageFrameBase* active = GetActiveChildFrame())
        active->RequestPageData();
    return 1;
}

int CTabManagerWnd::OnTabRightButtonUp(WPARAM wParam, const TabNotifyInfo& info) {
    const auto tab = static_cast<LONG_PTR>(wParam);
    // A value equal to the code names no tab, so nothing is activated. With index 0 and the code
    // kTabNotifySelect, tab 0 is activated first and its layout menu shown after that.
    if (tab != info.code)
        OnChangeActiveTab(wParam, info);
    const CPoint at = CursorPosition();
    if (tab != kTabNotifyRightClickOutside || info.code != kTabNotifyRightClickOutside)
        return m_coolTab != nullptr ? m_coolTab->PopupTabLayoutMenu(at.x, at.y, static_cast<int>(tab)) : 0;
    return ShowGroupMenu(at);
}

int CTabManagerWnd::ShowGroupMenu(CPoint at) {
    CStringArray groups;
    if (ListIniSections(GroupFile(), groups) <= 0)
        return 0;
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return 0;
    const CString current = CurrentGroup();
    for (INT_PTR i = 0; i < groups.GetSize(); ++i) {
        CString caption;
        // Ids are the index plus one, which keeps 0 for a dismissed menu: group 0, "Alpha", reads
        // "1、Alpha" and answers 1.
        caption.Format("%i、%s", static_cast<int>(i + 1), static_cast<const char*>(groups[i]));
        const UINT checked = groups[i].CompareNoCase(current) == 0 ? MF_CHECKED : MF_UNCHECKED;
        menu.AppendMenu(MF_STRING | checked, static_cast<UINT_PTR>(i + 1), caption);
    }
    menu.AppendMenu(MF_SEPARATOR, 0, nullptr);
    menu.AppendMenu(MF_STRING, kManageWorkspacesChoice, kManageWorkspacesText);
    const UINT chosen = TrackSkinnedPopupMenu(m_coolTab.get(), &menu, at.x, at.y,
                                              TPM_RETURNCMD | TPM_LEFTALIGN | TPM_RIGHTBUTTON, 0);
    if (chosen == kManageWorkspacesChoice) {
        CWorkMan(m_mainFrame, this).DoModal();
        return 1;
    }
    if (chosen == 0 || chosen > static_cast<UINT>(groups.GetSize()))
        return 0;
    // TRUE also asks the open page frames to close and opens the group's first layout.
    OpenTabGroup(groups[chosen - 1], TRUE);
    return 1;
}

// Returns 1 only when the properties were applied. The page definitions are renamed first, and if
// they refuse, the group, the tab and the frame all keep the old name.
int CTabManagerWnd::EditLayoutProperties(CWnd* window) {
    auto* frame = dynamic_cast<CPageFrameBase*>(window);
    if (frame == nullptr)
        return 0;
    CZovDlgNewPage dialog(m_mainFrame);
    dialog.m_mode = CZovDlgNewPage::kProperties;
    dialog.m_title = kPropertiesCaption;
    dialog.m_page = frame->GetPageDefinition();
    dialog.m_openingName = dialog.m_page.name;
    if (dialog.DoModal() != IDOK)
        return 0;
    // Read from the frame, because the dialog has already edited its own copy of the definition.
    const CString oldName = frame->GetPageDefinition().name;
    const CString& newName = dialog.m_page.name;
    // A change of letter case alone, "abc" to "ABC", counts as the same name and takes the branch
    // that just writes the definition.
    if (oldName.CompareNoCase(newName) != 0) {
        if (GetPageInfoSetting().RenamePage(oldName, newName) == 0)
            return 0;
        RenameInCurrentGroup(oldName, newName);
        // The tab of a group's layout may not have heard of its frame yet: its key names it.
        int index = FindTabByFrame(frame->m_hWnd);
        if (index < 0)
            index = FindTabByKey(oldName);
        if (index >= 0)
            RenameTab(index, newName, frame->m_hWnd);
    } else {
        GetPageInfoSetting().WritePageInfo(&dialog.m_page, 1);
    }
    frame->GetPageDefinition() = dialog.m_page;
    return 1;
}

void CTabManagerWnd::RenameInCurrentGroup(const CString& oldName, const CString& newName) {
    const CString group = CurrentGroup();
    if (group.IsEmpty())
        return;
    // An entry's name is the layout name itself, so a rename has to remove one entry, by writing
    // null, and write another.
    WriteIniString(group, oldName, nullptr, GroupFile());
    WriteIniString(group, newName, newName, GroupFile());
}

// Caption and key must change together on the skinned bar, or later lookups by key would miss the
// tab. A plain tab control has no separate key: its caption serves as both.
void CTabManagerWnd::RenameTab(int index, const CString& name, HWND frame) {
    SetTabFrame(index, frame, &name);
    if (m_coolTab != nullptr) {
        if (ZovTCItem* item = m_coolTab->GetTCItem(index))
            item->text2 = name;
        m_coolTab->RecalcLayout(-1);
    }
}
