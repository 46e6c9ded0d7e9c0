#pragma once
// The pop-up list of one palette group's tools. A click on an item hides the list and hands the
// item's caption to the palette (message kPickMessage: wParam the group, lParam the caption, valid
// during the call); the current tool's item carries a tick.
#include "platform/base/cstring.h"
#include "platform/skin/dialog_builder.h"
#include "platform/skin/notify.h"
#include "platform/skin/paint_manager.h"
#include "platform/skin/window_wnd.h"

namespace DuiLib {
class CListUI;
}

class CDrawLineList : public DuiLib::CWindowWnd, public DuiLib::INotifyUI {
public:
    static constexpr UINT kPickMessage = WM_USER + 70;
    static constexpr int kItemHeight = 30;

    // Stores the owner and the group, adds the group's tools as items and sizes the window to the
    // layout's width and kItemHeight per item.
    void FillTools(HWND owner, int group);
    // Ticks the item whose name is the caption and clears the others' ticks.
    void MarkCurrent(const CString& caption);
    bool IsShown() const { return m_hWnd != nullptr && ::IsWindowVisible(m_hWnd); }
    void Hide() { ShowWindow(false); }
    SIZE GetInitSize() const { return m_pm.GetInitSize(); }
    int GetGroup() const { return m_group; }
    DuiLib::CPaintManagerUI& GetManager() { return m_pm; }

    void Notify(DuiLib::TNotifyUI& msg) override;

protected:
    LPCSTR GetWindowClassName() const override { return "CDrawLineList"; }
    UINT GetClassStyle() const override { return CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS; }
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    DuiLib::CPaintManagerUI m_pm;
    DuiLib::CDialogBuilder m_itemBuilder;
    DuiLib::CListUI* m_list = nullptr;
    int m_group = 0;
    HWND m_owner = nullptr;
};
