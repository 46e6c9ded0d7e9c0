// The chat window's life: creation, the workers and their queues, the messages it is sent, its
// timers and the input box.
#include "lmr/chat/duilib_dialog.h"

#include "lmr/chat/at_dlg.h"
#include "lmr/chat/chat_emoji_table.h"
#include "lmr/chat/chat_lists.h"
#include "lmr/chat/chat_msg_dlg.h"
#include "lmr/chat/chat_popup.h"
#include "lmr/chat/chat_text.h"
#include "lmr/chat/ex_pression.h"
#include "lmr/chat/list_select.h"
#include "lmr/info/web/video_content.h"
#include "lmr/views/view_chat.h"

#include "platform/base/native_path.h"
#include "platform/skin/dialog_builder.h"
#include "platform/skin/edit.h"
#include "platform/skin/list.h"
#include "platform/window/input_api.h"
#include "platform/window/message_api.h"
#include "platform/window/window_api.h"

#include <filesystem>

namespace {

// The row built from this layout is recognised later by its control name "WaitItem".
constexpr const char* kWaitItemLayout = "WaitChatItem.xml";

} // namespace

CDuiLib_Dialog::CDuiLib_Dialog() = default;

// DestroyWindow sends WM_DESTROY before it returns, so OnDestroy ends the workers while the
// members they use still exist. A window already gone leaves nothing to do.
CDuiLib_Dialog::~CDuiLib_Dialog() {
    if (m_hWnd != nullptr)
        ::DestroyWindow(m_hWnd);
}

HWND CDuiLib_Dialog::CreateInPage(HWND page, const RECT& rect) {
    return Create(page, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, 0, rect);
}

// Cases that return have consumed the message; those that break, WM_DESTROY among them, still pass
// it to the skin.
LRESULT CDuiLib_Dialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
        return OnCreate() ? 0 : -1;
    case WM_DESTROY:
        OnDestroy();
        break;
    case WM_TIMER:
        if (wParam == kScrollToEndTimer || wParam == kKeepTopTimer || wParam == kReloginTimer) {
            OnTimer(wParam);
            return 0;
        }
        break;
    case WM_KEYDOWN:
        if (wParam == VK_SPACE && m_input != nullptr && m_input->IsFocused()) {
            InsertText(" ", false);
            return 0;
        }
        break;
    case WM_COMMAND:
        // The page frame's relogin after the user signed in anew.
        if (LOWORD(wParam) == CViewChat::kChatLoginCommand) {
            Relogin();
            return 0;
        }
        break;
    // The brackets are the form ConvertEmojiCodes looks for when the message is sent.
    case chat::kEmojiPickedMessage:
        if (lParam != 0)
            InsertText("[" + CString(reinterpret_cast<LPCSTR>(lParam)) + "]", false);
        return 0;
    case chat::kEventMessage: {
        // The message hands over ownership of the event, so it is freed here whatever OnEvent
        // does. The avatar reply below works the same way.
        const std::unique_ptr<ChatEvent> event(reinterpret_cast<ChatEvent*>(lParam));
        if (event != nullptr)
            OnEvent(*event);
        return 0;
    }
    case chat::kAvatarMessage: {
        const std::unique_ptr<AvatarRequest> reply(reinterpret_cast<AvatarRequest*>(lParam));
        if (reply != nullptr)
            OnAvatar(*reply);
        return 0;
    }
    case chat::kLoginStateMessage:
        OnLoginState(wParam);
        return 0;
    // The blank after the nick is what makes ResolveMentions count it as a mention.
    case chat::kMentionPickedMessage:
        if (lParam != 0)
            InsertText("@" + CString(reinterpret_cast<LPCSTR>(lParam)) + " ", true);
        return 0;
    case chat::kHidePopupsMessage:
        HidePopups();
        return 0;
    case chat::kHistoryWaitMessage:
        OnHistoryWait();
        return 0;
    // The id is only borrowed for the call, unlike the event and the avatar reply: the sender
    // keeps it and must keep it alive until this returns.
    case chat::kDeleteMessage:
        if (lParam != 0)
            OnDeleteMessage(*reinterpret_cast<const CString*>(lParam));
        return 0;
    default:
        break;
    }
    return HandleThroughSkin(m_pm, message, wParam, lParam);
}

bool CDuiLib_Dialog::OnCreate() {
    // Failing here makes WM_CREATE return -1, which cancels the window before a worker has been
    // started.
    if (!BuildChatSkin(m_pm, m_hWnd, "ChatMain.xml", this))
        return false;
    // Both handlers use this object from another thread, so the workers must have ended before it
    // goes; OnDestroy sees to that.
    m_commands.Start([this](ChatCommand& command) { RunChatCommand(m_client, m_hWnd, command); });
    m_avatars.Start([this](AvatarRequest& request) { RunAvatarRequest(m_hWnd, request); });
    // With an error code the call does not throw for a file system error, so the window still
    // opens without the folder.
    std::error_code ignored;
    std::filesystem::create_directories(
        platform::NativePath(static_cast<LPCSTR>(DuiLib::CPaintManagerUI::GetResourcePath() + "portrait")),
        ignored);
    // Registered before the first command is queued, because the worker may run that command at
    // once.
    m_client.AddNotifyWindow(m_hWnd);
    // One worker takes these from the front of its queue, so the login call is made before the
    // join and the join before the first history page.
    Queue(chat::kLogin);
    Queue(chat::kJoin);
    Queue(chat::kHistory, 0);
    LoadEmojiTable();
    DuiLib::CPaintManagerUI::SetEmojiTable(&GetChatEmojiTable());
    m_defaultAvatar = DuiLib::CPaintManagerUI::GetResourcePath() + "Default_Grayjpg.jpg";
    m_userNum = m_pm.FindControl("UserNum");
    // The casts are unchecked: the layout must define "ChatList" and "ContactList" as lists and
    // "InputBox" as a rich edit. The pointers may be null, which is why later code tests them.
    m_chatList = static_cast<DuiLib::CListUI*>(m_pm.FindControl("ChatList"));
    m_input = static_cast<DuiLib::CRichEditUI*>(m_pm.FindControl("InputBox"));
    m_sendButton = m_pm.FindControl("SendBtn");
    m_contactList = static_cast<DuiLib::CListUI*>(m_pm.FindControl("ContactList"));
    m_tip = m_pm.FindControl("Tip");
    m_expression = m_pm.FindControl("Expression");
    if (m_chatList != nullptr)
        InsertWaitItem();
    return true;
}

// The workers may be waiting for this window; they are served while they end.
void CDuiLib_Dialog::OnDestroy() {
    m_commands.Stop();
    m_avatars.Stop();
    for (UINT_PTR timer : {kScrollToEndTimer, kKeepTopTimer, kReloginTimer})
        ::KillTimer(m_hWnd, timer);
    m_emoji.reset();
    m_mentions.reset();
    m_notice.reset();
    m_menu.reset();
    FreeChatLists();
    DuiLib::CPaintManagerUI::SetEmojiTable(nullptr);
    // Both workers have been joined, so they post no more replies. Those still queued for this
    // window own heap copies that no handler will receive, so they are freed here.
    MSG pending;
    while (::PeekMessage(&pending, m_hWnd, chat::kAvatarMessage, chat::kAvatarMessage, PM_REMOVE))
        delete reinterpret_cast<AvatarRequest*>(pending.lParam);
}

void CDuiLib_Dialog::Relogin() {
    Queue(chat::kLogin);
}

// Runs on the window's thread. The command is complete before Push, since the worker may take it
// immediately afterwards.
void CDuiLib_Dialog::Queue(WORD kind, LONG value, const CString& text) {
    auto command = std::make_unique<ChatCommand>();
    command->kind = kind;
    command->value = value;
    command->text = text;
    // Mentions are resolved here, where the online users live.
    if (kind == chat::kSend)
        command->mentionIds = ResolveMentions(text);
    m_commands.Push(std::move(command));
}

void CDuiLib_Dialog::OnTimer(UINT_PTR id) {
    if (m_chatList == nullptr) {
        ::KillTimer(m_hWnd, id);
        return;
    }
    // The scroll range is read only after the layout has been brought up to date, so that it
    // counts rows added since the last tick.
    m_pm.UpdateLayout();
    const SIZE range = m_chatList->GetScrollRange();
    // Both scroll timers wait for the range to differ from a height noted earlier; until it does,
    // the timer keeps running and looks again at its next tick.
    if (id == kScrollToEndTimer && range.cy != m_scrollSnapshot.cy) {
        ::KillTimer(m_hWnd, id);
        m_chatList->EndDown();
    } else if (id == kKeepTopTimer && range.cy != m_savedScrollHeight) {
        ::KillTimer(m_hWnd, id);
        // Moves down by the height that was added, so the rows seen before stay in view: a range
        // grown from 400 to 1000 scrolls to 600.
        m_chatList->SetScrollPos(SIZE{0, range.cy - m_savedScrollHeight});
    } else if (id == kReloginTimer) {
        // This timer is not stopped here. It repeats login and join until OnLoginState sees
        // kLoggedIn.
        Queue(chat::kLogin);
        Queue(chat::kJoin);
    }
}

void CDuiLib_Dialog::OnLoginState(WPARAM state) {
    if (m_tip == nullptr)
        return;
    if (state == chat::kLoggedIn) {
        m_tip->SetVisible(false);
        ::KillTimer(m_hWnd, kReloginTimer);
    } else if (state == chat::kLoginFailed) {
        // Setting a timer whose id is already running replaces it, so repeated failures restart
        // the one wait of 5000 ms and do not add timers.
        m_tip->SetText("登录失败,正在重新登录...");
        m_tip->SetVisible(true);
        ::SetTimer(m_hWnd, kReloginTimer, kReloginMs, nullptr);
    } else if (state == chat::kConnectionLost) {
        // Only the status line changes for a lost connection; no login is queued from here.
        m_tip->SetText("正在重连...");
        m_tip->SetVisible(true);
    } else if (state == chat::kConnectionRestored) {
        m_tip->SetVisible(false);
    }
}

void CDuiLib_Dialog::InsertText(const CString& text, bool focus) {
    if (m_input == nullptr)
        return;
    if (focus)
        m_input->SetFocus();
    long start = 0, end = 0;
    m_input->GetSel(start, end);
    // Collapses the selection to its end, because ReplaceSel would otherwise overwrite the
    // selected text. With 2 to 5 selected, the new text goes in at 5.
    m_input->SetSel(end, end);
    m_input->ReplaceSel(text);
}

void CDuiLib_Dialog::SendInput() {
    if (m_input == nullptr)
        return;
    const CString text = m_input->GetText();
    // Tested before the blank is added, since the text is never empty after that.
    if (text.IsEmpty())
        return;
    // The added blank completes a mention at the very end: "hi @Bo" alone would name nobody.
    Queue(chat::kSend, 0, text + " ");
    m_input->SetText("");
}

void CDuiLib_Dialog::FetchOlderMessages() {
    if (m_historyAllowed == 0 || GetChatMessages().empty())
        return;
    // Cleared as the page is queued, so further calls while it is 0 do not ask for the same page
    // again.
    m_historyAllowed = 0;
    Queue(chat::kHistory, GetChatMessages().front()->time);
    // The height before the older messages arrive, which the kKeepTopTimer branch of OnTimer
    // compares with and subtracts.
    if (m_chatList != nullptr)
        m_savedScrollHeight = m_chatList->GetScrollRange().cy;
}

bool CDuiLib_Dialog::StartsWithWaitItem() const {
    // The count is tested first, so the first row is looked at only when there is one.
    return m_chatList != nullptr && m_chatList->GetCount() > 0 &&
           m_chatList->GetItemAt(0)->GetName() == "WaitItem";
}

// The caller must have checked m_chatList. If the layout cannot be built, the list simply has no
// wait row, and StartsWithWaitItem keeps OnHistoryWait from touching another row.
void CDuiLib_Dialog::InsertWaitItem() {
    DuiLib::CDialogBuilder builder;
    if (DuiLib::CControlUI* wait = builder.Create(kWaitItemLayout, nullptr, &m_pm))
        m_chatList->AddAt(wait, 0);
}

// The chat worker sends this message and stays blocked until it returns, so the work here should
// stay short.
void CDuiLib_Dialog::OnHistoryWait() {
    if (!StartsWithWaitItem())
        return;
    if (DuiLib::CControlUI* gif = m_chatList->GetItemAt(0)->FindSubControl("WaiteGif"))
        gif->SetVisible(true);
}
