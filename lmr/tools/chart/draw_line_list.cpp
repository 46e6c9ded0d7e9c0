/*
 * Runs a skinned pop-up list of drawing tools and reports the picked one to its owner window.
 * WM_CREATE loads the layout and finds the list control, so the window must exist before FillTools
 * can add items. The tooltip doubles as data: FillTools writes the tool's caption there, and
 * Notify reads it from the clicked control to tell the owner what was picked.
 */
#include "lmr/tools/chart/draw_line_list.h"

#include "lmr/tools/chart/draw_line_tools.h"

#include "platform/skin/list.h"
#include "platform/skin/skin_log.h"
#include "platform/window/message_api.h"

namespace {

constexpr const char* kListLayout = "DrawLineList.xml";
constexpr const char* kItemLayout = "DrawLineListItem.xml";
constexpr const char* kItemName = "DrawLineListItem";
constexpr const char* kTick = "√";

void SetTip(DuiLib::CPaintManagerUI& pm, DuiLib::CControlUI* item, const char* name, const CString& caption) {
    if (DuiLib::CControlUI* control = pm.FindSubControlByName(item, name))
        control->SetToolTip(caption);
}

} // namespace

LRESULT CDrawLineList::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        m_pm.Init(m_hWnd);
        DuiLib::CDialogBuilder builder;
        if (!m_pm.AttachDialog(builder.Create(kListLayout, nullptr, &m_pm))) {
            DuiLib::SkinLog("%s: %s", kListLayout, builder.GetLastErrorMessage().GetString());
            // Returning -1 from WM_CREATE makes the window creation fail.
            return -1;
        }
        m_pm.AddNotifier(this);
        m_list = static_cast<DuiLib::CListUI*>(m_pm.FindControl("DrawLineList"));
        // The static_cast checks nothing, so GetInterface confirms that the named control is a
        // list. Otherwise the pointer becomes null and no items are added or ticked.
        if (m_list != nullptr && m_list->GetInterface("List") == nullptr)
            m_list = nullptr;
        return 0;
    }
    // A list that loses the focus to another window closes, as a drop-down does.
    if (message == WM_KILLFOCUS && reinterpret_cast<HWND>(wParam) != m_hWnd)
        ShowWindow(false);
    return HandleThroughSkin(m_pm, message, wParam, lParam);
}

// Appends to whatever the list already holds, while the height counts only the items of this call,
// so it expects a list not yet filled. Owner and group are stored even when there is no list.
void CDrawLineList::FillTools(HWND owner, int group) {
    m_owner = owner;
    m_group = group;
    if (m_list == nullptr)
        return;
    int count = 0;
    for (const DrawLineToolEntry& tool : DrawLineGroupTools(group)) {
        DuiLib::CControlUI* item = m_itemBuilder.Create(kItemLayout, nullptr, &m_pm);
        if (item == nullptr) {
            DuiLib::SkinLog("%s: %s", kItemLayout, m_itemBuilder.GetLastErrorMessage().GetString());
            // The items added so far remain, and the window is sized for them alone.
            break;
        }
        const CString caption = tool.caption;
        CString command;
        command.Format("%u", tool.command);
        item->SetToolTip(caption);
        item->SetUserData(command);
        if (DuiLib::CControlUI* picture = m_pm.FindSubControlByName(item, "MsgHeaderGif")) {
            picture->SetBkImage(DrawLineToolImage(caption));
            picture->SetVisible(true);
            picture->SetToolTip(caption);
        }
        if (DuiLib::CControlUI* name = m_pm.FindSubControlByName(item, "LineName"))
            name->SetText(caption);
        // The click may land on a child control instead of the item itself, so the children carry
        // the caption too.
        SetTip(m_pm, item, "LineName", caption);
        SetTip(m_pm, item, "Select", caption);
        if (DuiLib::CControlUI* select = m_pm.FindSubControlByName(item, "Select"))
            select->SetText("");
        m_list->Add(item);
        ++count;
    }
    // Five tools give a height of 5 * 30 = 150; the width stays that of the layout.
    m_pm.SetInitSize(m_pm.GetInitSize().cx, kItemHeight * count);
}

void CDrawLineList::MarkCurrent(const CString& caption) {
    // Group 0 is the value before FillTools has set one.
    if (m_group == 0 || m_list == nullptr)
        return;
    for (int i = 0; i < m_list->GetCount(); ++i) {
        DuiLib::CControlUI* item = m_list->GetItemAt(i);
        if (item == nullptr || item->GetName() != kItemName)
            continue;
        DuiLib::CControlUI* name = m_pm.FindSubControlByName(item, "LineName");
        DuiLib::CControlUI* select = m_pm.FindSubControlByName(item, "Select");
        if (select != nullptr)
            select->SetText(name != nullptr && name->GetText() == caption ? kTick : "");
    }
}

void CDrawLineList::Notify(DuiLib::TNotifyUI& msg) {
    if (msg.sType != DuiLib::kNotifyClick || msg.pSender == nullptr)
        return;
    // The caption is copied: the palette may rebuild the lists while it handles the pick.
    const CString caption = msg.pSender->GetToolTip();
    // A control without a tooltip stands for no tool, so a click on it leaves the list open.
    if (caption.IsEmpty())
        return;
    // The list is hidden before the owner reacts. SendMessage returns only after the owner has
    // handled the pick, which keeps the local caption valid for the whole call.
    ShowWindow(false);
    if (m_owner != nullptr)
        ::SendMessage(m_owner, kPickMessage, static_cast<WPARAM>(m_group),
                      reinterpret_cast<LPARAM>(caption.GetString()));
}
