// What a button does: hover and tips, and the click by the button's kind — a market menu, a layout
// (with its close box), a message to the receiving window, a more button's menu, a notice from the
// skin folder, a tab group of the page tabs, a drag onto the receiving window, or a page command.
#include "lmr/ui/main_frm_top_title.h"
#include "lmr/ui/market_tab_menu.h"
#include "lmr/ui/self_button.h"
#include "lmr/ui/self_button_group.h"

#include "lmr/chart/framework/bitmap_pictures.h"
#include "lmr/frame/info_menu_commands.h"
#include "lmr/frame/page_tab_manager.h"
#include "lmr/frame/uo_child_frame/uo_child_frame.h"
#include "lmr/frame/uo_control_app.h"
#include "lmr/info/web/tab_manager_wnd.h"
#include "lmr/settings/public_data.h"
#include "lmr/tables/command_ids.h"
#include "lmr/tools/prompt/dlg_prompt.h"
#include "lmr/views/command_runners.h"
#include "lmr/views/page_frame_base.h"
#include "lmr/views/skinned_popup_menu.h"
#include "lmr/views/view_cut_page/view_cut_page.h"

#include "common/config/file_name_check.h"
#include "common/config/ini_file.h"
#include "common/config/user_path.h"
#include "common/controls/gbk_text_cut.h"
#include "common/messages/registered_messages.h"

#include "platform/base/resting_state.h"
#include "platform/controls/image_list_drag.h"
#include "platform/gdi/image_list.h"
#include "platform/window/frame_wnd.h"
#include "platform/window/input_api.h"
#include "platform/window/menu.h"
#include "platform/window/message_api.h"
#include "platform/window/win_app.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kTipKind = 1000;
// The button's own command: it shows the information tree itself and never sends the number, which
// the page frame knows as the information menu's first item.
constexpr int kInfoTreeUnlessChartCommand = 28514;
constexpr UINT kInfoTreeBarId = 4101;
// Item numbers start at 1 because ShowMoreQuotesMenu reads a result of 0 as a dismissed menu;
// subtracting this base from a choice gives the index into subButtons.
constexpr int kFirstMoreQuotesItem = 1;
// It must differ from the quotes menu's base, since FillMenu tells the two menus apart by it.
constexpr int kFirstMoreLinksItem = 32;
// The entries of the K-line period buttons carry these numbers; the set is the buttons' own (the page
// frame routes the same numbers as information menu items).
constexpr int kFirstKLineCommand = 28518;
// The range includes both ends.
constexpr int kLastKLineCommand = 28541;
// Counted from 0, so a line needs at least six fields: in "a,0,1,,,Title" the caption is "Title".
constexpr int kCaptionField = 5;
constexpr COLORREF kDragMask = RGB(0, 128, 128);
constexpr int kDarkMenuStyle = 1;
constexpr int kLightMenuStyle = 2;

// The one notice window of the bars; it clears the pointer itself when it closes.
CDlgPrompt* g_noticeWindow = nullptr;
// The first callback describes the state while a notice is up, the second brings it back to rest
// by closing the notice.
const platform::RestingState noticeState(
    "tool bar notice window", [] { return g_noticeWindow != nullptr ? std::string("open") : std::string(); },
    [] {
        if (g_noticeWindow != nullptr && ::IsWindow(g_noticeWindow->m_hWnd))
            g_noticeWindow->DestroyWindow();
        // Cleared even when the window had already gone, because ShowNotice opens nothing while
        // this pointer is set.
        g_noticeWindow = nullptr;
    });

// Null when there is no active frame or it is of another class, so callers test the result before
// use.
CUOChildFrame* ActivePageFrame() {
    return dynamic_cast<CUOChildFrame*>(GetActiveChildFrame());
}

// The info tree bar of the main window shown on the tab; 1 when it already existed.
int ShowInfoTreeTab(int) {
    // The argument is ignored: whatever number a caller passes, the same steps run.
    auto* main = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    CControlBar* bar = main != nullptr ? main->GetControlBar(kInfoTreeBarId) : nullptr;
    if (bar == nullptr)
        return 0;
    // The last argument asks for no delay, so the visibility read again below already reflects
    // this call.
    if (!bar->IsWindowVisible())
        main->ShowControlBar(bar, TRUE, FALSE);
    // Posted rather than sent, so the bar handles it after the click has returned.
    if (bar->IsWindowVisible())
        bar->PostMessage(messages::CommDataMessage(), messages::CommDataMessage(), 0);
    // Reports that the bar exists, even if it could not be made visible.
    return 1;
}

// Sub-button i's caption from the i-th line of the section, when that line has a caption field.
void ApplyMenuCaptions(std::vector<std::unique_ptr<CSelfButton>>& subs, const char* section,
                       const CString& file) {
    // Lines and sub-buttons are matched by position alone; the key names only serve to read the
    // values. With three lines and two sub-buttons the third line is ignored, and sub-buttons
    // beyond the last line keep their captions.
    CStringArray keys;
    ReadIniKeyNames(section, keys, file);
    for (INT_PTR i = 0; i < keys.GetSize() && static_cast<size_t>(i) < subs.size(); ++i) {
        CString value;
        ReadIniString(section, keys[i], value, file, "");
        CStringArray fields;
        SplitButtonLine(value, fields);
        // A shorter line leaves the present caption as it is.
        if (fields.GetSize() > kCaptionField)
            subs[static_cast<size_t>(i)]->caption = fields[kCaptionField];
    }
}

// A K-line period entry is checked while the user's K-line list carries it.
UINT MoreQuotesItemState(const CSelfButton& entry) {
    // Both conditions count: an id such as 30000 stays unchecked even when the user's list
    // contains it, because it lies outside the period range.
    const bool kLine = entry.commandId >= kFirstKLineCommand && entry.commandId <= kLastKLineCommand;
    return kLine && SelfButtonGroup::IsInKLineList(entry.commandId) ? MF_CHECKED : MF_UNCHECKED;
}

void FillMenu(CMenu& menu, const CSelfButton& more, int firstId) {
    menu.CreatePopupMenu();
    // The item number follows the sub-button's index, not its place in the menu. If the second of
    // three has no menu item, the quotes menu shows numbers 1 and 3, and 3 still leads back to
    // index 2.
    for (size_t j = 0; j < more.subButtons.size(); ++j)
        if (j < more.menuItems.size() && more.menuItems[j] != nullptr) {
            const CSelfButton& entry = *more.subButtons[j];
            const UINT state = firstId == kFirstMoreQuotesItem ? MoreQuotesItemState(entry) : MF_UNCHECKED;
            menu.AppendMenu(MF_STRING | state, static_cast<UINT_PTR>(firstId) + j,
                            ShortButtonCaption(entry.caption));
        }
}

} // namespace

// Returns 1 only on the move that turns a cold button hot. Moving on within a hot button and
// leaving it both give 0, though leaving also clears the flag and repaints.
int CSelfButton::OnMouseMove(int x, int y, CWnd* window) {
    if (window == nullptr)
        return 0;
    const bool inside = rect.PtInRect(CPoint(x, y)) != FALSE;
    if (inside) {
        ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
        // This comes before the early return for a hot button, so the tip is sent again on each
        // move inside. The rectangle is in the owner's client coordinates and goes out in screen
        // coordinates.
        if (!tip.IsEmpty() && owner != nullptr) {
            CRect screen = rect;
            owner->ClientToScreen(&screen);
            GetPublicData()->SendToMainFrame(owner, kTipKind, tip, "", screen.left, screen.top, screen.right,
                                             screen.bottom);
        }
    } else if (IsHot()) {
        flags &= ~kSelfButtonHot;
        window->InvalidateRect(&rect, TRUE);
    }
    if (IsHot() || !inside)
        return 0;
    flags |= kSelfButtonHot;
    window->InvalidateRect(&rect, TRUE);
    return 1;
}

// The kinds are tested in a fixed order and the first match wins, so the order matters for a
// button that carries several flags. A button with none of these flags ends in RunCommand. Without
// a receiver the market menu test is passed over and the later tests still apply.
int CSelfButton::OnClick(CWnd* receiver, int x, int y, const POINT* point) {
    if (receiver != nullptr && (flags & kSelfButtonMarketMenu))
        return ShowMarketTabMenu(receiver, POINT{x, y}, commandId, 0, CString());
    if (flags & kSelfButtonUrlPage) {
        // The page's address opens through the active page frame, as the information menus' do.
        if (auto* frame = dynamic_cast<CUOChildFrame*>(GetActiveChildFrame()))
            ExpandUrlTemplate(frame, target, CString(), CString());
        return 0;
    }
    if (flags & kSelfButtonLayout)
        return ClickLayout(point);
    if (flags & kSelfButtonTabGroup) {
        auto* tabs = dynamic_cast<CTabManagerWnd*>(PageTabs.Get());
        if (tabs == nullptr)
            return 0;
        tabs->OpenTabGroup(target, TRUE);
        // The tree bar needs both the command and the flag; any other tab group answers 0 although
        // it has just been opened.
        return commandId == kInfoTreeCommand && (flags & kSelfButtonInfoTreeTab)
                   ? ShowInfoTreeTab(std::atoi(param))
                   : 0;
    }
    if (flags & kSelfButtonLink)
        return 1;
    // The answer is the receiver's own, so the call waits until the receiver has handled the
    // message.
    if (flags & kSelfButtonMessage)
        return receiver != nullptr ? static_cast<int>(receiver->SendMessage(kSelfButtonMessageId, 0,
                                                                            static_cast<LPARAM>(commandId)))
                                   : 0;
    if (flags & kSelfButtonMoreLinks)
        return ShowMoreLinksMenu(receiver, x, y);
    if (flags & kSelfButtonMoreQuotes)
        return ShowMoreQuotesMenu(receiver, x, y);
    if (flags & kSelfButtonNotice) {
        // The target comes from an editable file: it names a notice below the Face folder only.
        if (IsPathBelowFolder(target))
            ShowNotice(GetFaceFolder(1, commandId) + target);
        // The answer is 1 whether a notice appeared or the target was refused.
        return 1;
    }
    if (flags & kSelfButtonDrag)
        return RunDrag(receiver);
    return RunCommand(receiver);
}

int CSelfButton::ClickLayout(const POINT* point) {
    CUOChildFrame* frame = ActivePageFrame();
    if (frame == nullptr)
        return 0;
    // closeRect is empty unless DrawCodeDrawn last drew this button as the selected layout, and an
    // empty rectangle contains no point. The point must be in the same coordinates as the
    // rectangles given to Draw.
    if (point != nullptr && closeRect.PtInRect(*point)) {
        CUOChildFrame* shown = frame->OpenLayout(target, FALSE);
        if (shown == nullptr)
            return 0;
        // The command goes to the frame that OpenLayout returned for this layout, not to the frame
        // that was active at the click.
        shown->SendMessage(WM_COMMAND, kCloseLayoutCommand, 0);
        closeRect.SetRectEmpty();
        // The group may delete this button: nothing of it is used afterwards.
        if (group != nullptr)
            group->RemoveButton(this);
        return 0;
    }
    return frame->OpenLayout(target, TRUE) != nullptr ? 1 : 0;
}

int CSelfButton::RunCommand(CWnd* receiver) {
    // The two tree commands are handled before the general path, so neither is sent to the
    // receiver as WM_COMMAND.
    if (commandId == kInfoTreeCommand)
        return ShowInfoTreeTab(1);
    if (commandId == kInfoTreeUnlessChartCommand) {
        CPageFrameBase* frame = GetActiveChildFrame();
        CViewCutPage* page = frame != nullptr ? frame->GetCurrentPage() : nullptr;
        // A missing frame or page counts as kind 0, which lies outside 24 to 26, so the tree is
        // shown then as well.
        const int type = page != nullptr ? page->GetPageKind() : 0;
        return type >= 24 && type <= 26 ? 0 : ShowInfoTreeTab(0);
    }
    if (commandId == 0 || receiver == nullptr)
        return 0;
    // The report page is opened first, so that it is there when the command arrives below.
    if (kQuoteListCommands.Contains(static_cast<UINT>(commandId)) ||
        commandId == static_cast<int>(kFinancialFuturesQuotesCommand))
        OpenPageFrame(kReportPageId, 1);
    return static_cast<int>(receiver->SendMessage(WM_COMMAND, static_cast<WPARAM>(commandId), 0));
}

// Runs its own message loop until the drag ends, so the caller does not go on before that. The
// result is the receiver's answer, or 0 when nothing was sent.
int CSelfButton::RunDrag(CWnd* receiver) {
    if (receiver == nullptr)
        return 0;
    // The hot picture is preferred. If neither is loaded the image list stays empty and the drag
    // goes on without a picture.
    CBitmap* picture = ImageWhiteHot.m_hObject != nullptr ? &ImageWhiteHot : &ImageWhiteNormal;
    CImageList images;
    // An image list needs a positive size, while the rectangle may still be empty; each side is
    // therefore at least 1.
    if (!images.Create(std::max(rect.Width(), 1), std::max(rect.Height(), 1), ILC_COLOR32, 1, 1))
        return 0;
    if (picture->m_hObject != nullptr)
        images.Add(picture, kDragMask);
    CRect client;
    receiver->GetClientRect(&client);
    // With the capture, mouse moves keep arriving while the button is held outside the window; the
    // loop also treats the loss of it as the end of the drag.
    receiver->SetCapture();
    ImageList_DragShowNolock(TRUE);
    ImageList_BeginDrag(images.m_hImageList, 0, 0, 0);
    // True from the start, so a release without any move counts as ending over the window.
    bool inside = true;
    MSG msg{};
    while (::GetMessage(&msg, nullptr, 0, 0)) {
        if (::GetCapture() != receiver->m_hWnd)
            break;
        if (msg.message == WM_MOUSEMOVE) {
            // The comparison is exact: the left button held together with Shift, Ctrl or another
            // button also ends the drag, and no command is sent.
            if (msg.wParam != MK_LBUTTON) {
                inside = false;
                break;
            }
            // The cursor is asked directly because the loop takes messages for every window of the
            // thread, so the message's own coordinates may belong to another window.
            POINT at{};
            ::GetCursorPos(&at);
            receiver->ScreenToClient(&at);
            ImageList_DragMove(at.x, at.y);
            ImageList_DragEnter(receiver->m_hWnd, at.x, at.y);
            // Only the latest move decides; the right and bottom edges of the client area count as
            // outside.
            inside = client.PtInRect(at) != FALSE;
            continue;
        }
        if (msg.message == WM_LBUTTONUP || msg.message == WM_RBUTTONDOWN ||
            (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE)) {
            ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
            break;
        }
        // Other keys are dropped, so no window acts on typing during the drag.
        if (msg.message == WM_KEYDOWN)
            continue;
        ::DispatchMessage(&msg);
    }
    ::ReleaseCapture();
    // Each way out of the loop passes through this clean-up, and the command is sent only after
    // the picture and the capture are gone.
    ImageList_DragLeave(receiver->m_hWnd);
    ImageList_EndDrag();
    images.DeleteImageList();
    // Command 0 is sent here, unlike in RunCommand; a negative one is not.
    if (inside && commandId >= 0)
        return static_cast<int>(
            receiver->SendMessage(kSelfButtonMessageId, 0, static_cast<LPARAM>(commandId)));
    return 0;
}

int CSelfButton::ShowMoreQuotesMenu(CWnd*, int x, int y) {
    if (subButtons.empty() || owner == nullptr)
        return 0;
    // The captions are read from the file at each opening, before the menu copies them, so an
    // edited file shows its effect the next time.
    ApplyMenuCaptions(subButtons, "更多行情", GetUserPath(kUserPathSettings, 0) + "Resources.cfg");
    CMenu menu;
    FillMenu(menu, *this, kFirstMoreQuotesItem);
    const int style = IsBlackSkin() ? kDarkMenuStyle : kLightMenuStyle;
    const UINT chosen = TrackSkinnedPopupMenu(owner, &menu, x, y, TPM_LEFTALIGN, style);
    // With three sub-buttons the numbers 1 to 3 pass and become the indexes 0 to 2.
    if (chosen == 0 || chosen - kFirstMoreQuotesItem >= subButtons.size())
        return 0;
    // The last entry is the placeholder "自定义": the user customises the strip's markets.
    if (chosen - kFirstMoreQuotesItem == subButtons.size() - 1)
        return CustomiseMarkets();
    CSelfButton* sub = subButtons[chosen - kFirstMoreQuotesItem].get();
    if (sub->flags & kSelfButtonLayout) {
        CUOChildFrame* frame = ActivePageFrame();
        // The strip gets a button for the layout only after the layout has really opened.
        if (frame != nullptr && frame->OpenLayout(sub->target, TRUE) != nullptr && group != nullptr)
            group->AddLayoutButton(sub);
    } else if (sub->flags & kSelfButtonLink) {
        // Sent, not posted: the sub-button travels as a bare pointer, which has to stay valid
        // while the owner handles it.
        owner->SendMessage(messages::HtmlClickUrlMessage(), kClickUrlButtonRecord,
                           reinterpret_cast<LPARAM>(sub));
    }
    return 1;
}

// The owner is used without a test, so the caller has to make sure there is one, as
// ShowMoreQuotesMenu does at its start.
int CSelfButton::CustomiseMarkets() {
    CommandContext context;
    context.id = kTitleMarketsSettingsCommand;
    context.frame = GetActiveChildFrame();
    context.source.kind = CommandSource::Kind::Control;
    context.source.control = owner->m_hWnd;
    if (RunCommandRunner(context) != CommandResult::Taken)
        return 1;
    // Posted, so the owner reloads the strip only after this click has unwound and the button is
    // no longer in use.
    owner->PostMessage(CMainFrmTopTitle::kReloadButtonsMessage, 0, 0);
    return 1;
}

int CSelfButton::ShowMoreLinksMenu(CWnd*, int x, int y) {
    if (subButtons.empty() || owner == nullptr)
        return 0;
    ApplyMenuCaptions(subButtons, "更多链接", TopTitleButtonPath());
    CMenu menu;
    FillMenu(menu, *this, kFirstMoreLinksItem);
    const int style = IsBlackSkin() ? kDarkMenuStyle : kLightMenuStyle;
    // The result is not read here: the 1 below says that the menu was shown, not that an item was
    // picked.
    TrackSkinnedPopupMenu(owner, &menu, x, y, TPM_LEFTALIGN, style);
    return 1;
}

int CSelfButton::ShowNotice(const CString& text) {
    CString notice = text;
    notice.Trim();
    if (notice.IsEmpty())
        return 0;
    // While one notice is open, a further click leaves it alone and reports success.
    if (g_noticeWindow != nullptr)
        return 1;
    CWnd* main = AfxGetMainWnd();
    if (main == nullptr)
        return 0;
    g_noticeWindow = new CDlgPrompt(main, notice, &g_noticeWindow, CDlgPrompt::kTemplateId, 1);
    CRect place = rect;
    // The rectangle is taken as client coordinates of the main window. A button at (10, 20)-(50,
    // 40) in a window whose client area starts at (100, 100) puts the notice at (110, 140): the
    // button's left edge, directly below it.
    main->ClientToScreen(&place);
    g_noticeWindow->SetWindowPos(nullptr, place.right - rect.Width(), place.bottom, 0, 0,
                                 SWP_NOSIZE | SWP_NOZORDER);
    g_noticeWindow->ShowPrompt(SW_SHOW);
    return 1;
}
