/*
 * Turns the colour template's name into a white flag and that flag into picture names and colours
 * for a skinned window. A window asks TakeNewScheme whether anything changed and passes the flag
 * it gets to the picture and list functions. Controls are looked up by name at the time of the
 * call, so the layout has to be built with BuildSkinnedWindow first; a name the layout lacks is
 * passed over. FoldInHostSplitter works apart from the skin and moves the divider of the splitter
 * that holds the host view.
 */
#include "lmr/info/news/tables/news_table_look.h"

#include "lmr/info/news/tables/news_table_settings.h"
#include "lmr/settings/public_data.h"

#include "platform/skin/button.h"
#include "platform/skin/dialog_builder.h"
#include "platform/skin/list.h"
#include "platform/skin/notify.h"
#include "platform/skin/paint_manager.h"
#include "platform/skin/scroll_bar.h"
#include "platform/skin/skin_log.h"
#include "platform/window/splitter_wnd.h"

#include <algorithm>

namespace {
constexpr char kWhiteScheme[] = "白色经典";

// The folder is relative to the resource path that BuildSkinnedWindow sets.
CString Picture(LPCSTR name) {
    return CString("NewTable\\") + name;
}

// Does nothing when the control is missing or when it does not offer the "Button" interface, so
// the cast is made on a real button or on null.
void SetButtonPictures(DuiLib::CPaintManagerUI& manager, LPCSTR name, LPCSTR normal, LPCSTR hot) {
    auto* button = static_cast<DuiLib::CButtonUI*>(
        manager.FindControl(name) == nullptr ? nullptr : manager.FindControl(name)->GetInterface("Button"));
    if (button == nullptr)
        return;
    button->SetNormalImage(Picture(normal));
    button->SetHotImage(Picture(hot));
}
} // namespace

// Empty when there is no settings object; IsWhiteScheme then answers false and the black set is
// used.
CString CurrentColourScheme() {
    CString colour, font, key;
    if (CPublicData* settings = GetPublicData())
        settings->GetCurrentTemplates(colour, font, key);
    return colour;
}

bool IsWhiteScheme(const CString& scheme) {
    return scheme == kWhiteScheme;
}

// Both outputs are written only when the answer is true. An empty `applied` forces a true answer,
// so a window's first call applies a scheme even if the template's name is empty as well.
bool TakeNewScheme(CString& applied, bool& white) {
    const CString scheme = CurrentColourScheme();
    if (scheme == applied && !applied.IsEmpty())
        return false;
    white = IsWhiteScheme(scheme);
    applied = scheme;
    return true;
}

void SetSchemePicture(DuiLib::CPaintManagerUI& manager, LPCSTR control, bool white, LPCSTR whitePicture,
                      LPCSTR blackPicture) {
    if (DuiLib::CControlUI* found = manager.FindControl(control))
        found->SetBkImage(Picture(white ? whitePicture : blackPicture));
}

// The pictures show what a click will do, not the present state: an unfolded window under the
// white scheme gets "侧收起_白.bmp" (collapse) and, when hot, "侧收起_down_白.bmp".
void SetFoldButtonPictures(DuiLib::CPaintManagerUI& manager, bool expanded, bool white) {
    const char* side = expanded ? "侧收起" : "侧展开";
    const char* fold = expanded ? "收起" : "展开";
    const char* tone = white ? "白" : "黑";
    CString normal, hot;
    normal.Format("%s_%s.bmp", side, tone);
    hot.Format("%s_down_%s.bmp", side, tone);
    SetButtonPictures(manager, "Showbtn", normal, hot);
    normal.Format("%s_%s.bmp", fold, tone);
    hot.Format("%s_down_%s.bmp", fold, tone);
    SetButtonPictures(manager, "ShowbtnEx", normal, hot);
}

// The arrows and the thumb are set through layout attributes, the track as the bar's background.
// These names carry their folder themselves because they do not go through Picture.
void SetListScrollPictures(DuiLib::CListUI* list, bool white) {
    if (list == nullptr || list->GetVerticalScrollBar() == nullptr)
        return;
    const char* tone = white ? "白" : "黑";
    DuiLib::CScrollBarUI* bar = list->GetVerticalScrollBar();
    CString name;
    name.Format("NewTable\\滚动条上箭头-%s.bmp", tone);
    bar->SetAttribute("button1normalimage", name);
    name.Format("NewTable\\滚动条下箭头-%s.bmp", tone);
    bar->SetAttribute("button2normalimage", name);
    name.Format("NewTable\\滚动条-%s.bmp", tone);
    bar->SetBkImage(name);
    name.Format("NewTable\\滚动条滑块-%s.bmp", tone);
    bar->SetAttribute("thumbnormalimage", name);
}

// Colours are 0xAARRGGBB. Hot and selected entries share one background, so the two states differ
// by text colour alone.
void ColourNewsList(DuiLib::CListUI* list, bool white, DWORD text, DWORD selectedText) {
    if (list == nullptr)
        return;
    list->SetItemTextColor(text);
    list->SetHotItemBkColor(white ? 0xFFFFFFFF : 0xFF030303);
    list->SetSelectedItemBkColor(white ? 0xFFFFFFFF : 0xFF030303);
    list->SetHotItemTextColor(white ? 0xFF0079D5 : 0xFFFFC832);
    list->SetSelectedItemTextColor(selectedText);
    SetListScrollPictures(list, white);
}

bool BuildSkinnedWindow(DuiLib::CPaintManagerUI& manager, HWND window, LPCSTR layout,
                        DuiLib::INotifyUI* notifier) {
    // The resource path comes before Create, which looks the layout file up under it.
    DuiLib::CPaintManagerUI::SetResourcePath(DuiLib::CPaintManagerUI::GetInstancePath() + "skin");
    manager.Init(window);
    DuiLib::CDialogBuilder builder;
    // A layout that fails to load is logged with the builder's message, and the notifier is left
    // unregistered.
    if (!manager.AttachDialog(builder.Create(layout, nullptr, &manager))) {
        DuiLib::SkinLog("%s: %s", layout, builder.GetLastErrorMessage().GetString());
        return false;
    }
    manager.AddNotifier(notifier);
    return true;
}

// The window must sit in the second column or row, as cell 1 gets the fixed size. With a client
// width of 1000, unfolding gives 800 and 200, folding 972 and 28.
void FoldInHostSplitter(CWnd* hostView, bool expanded) {
    if (hostView == nullptr || hostView->m_hWnd == nullptr)
        return;
    auto* splitter = dynamic_cast<CSplitterWnd*>(hostView->GetParent());
    if (splitter == nullptr)
        return;
    const int cell = expanded ? kNewsTableUnfoldedWidth : kNewsTableFoldedWidth;
    CRect whole;
    splitter->GetClientRect(&whole);
    // Columns are tested first, so a splitter with two of both is divided by width. The clamp to 0
    // covers a host narrower than the cell: 150 pixels would otherwise give -50.
    if (splitter->GetColumnCount() == 2) {
        splitter->SetColumnInfo(0, std::max(0, whole.Width() - cell), 0);
        splitter->SetColumnInfo(1, cell, 0);
    } else if (splitter->GetRowCount() == 2) {
        splitter->SetRowInfo(0, std::max(0, whole.Height() - cell), 0);
        splitter->SetRowInfo(1, cell, 0);
    } else {
        return;
    }
    // SetColumnInfo and SetRowInfo just store the sizes; the panes move here.
    splitter->RecalcLayout();
}

bool IsNotification(const DuiLib::TNotifyUI& msg, LPCSTR type) {
    return msg.sType.CompareNoCase(type) == 0;
}
