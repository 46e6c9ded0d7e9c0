#pragma once
// The chat room's window that the chat page shows. It lives in the chat folder, above the pages;
// the program installs the maker that makes it.
#include "platform/base/win_types.h"

#include <functional>
#include <memory>

class IChatPageWindow {
public:
    virtual ~IChatPageWindow() = default;
    // A visible child of the page over the rectangle; null when it cannot be made.
    virtual HWND CreateInPage(HWND page, const RECT& rect) = 0;
    virtual HWND GetPageWindow() const = 0;
    // Logs in to the chat again (after the user signed in anew).
    virtual void Relogin() = 0;
};

using ChatPageWindowMaker = std::function<std::unique_ptr<IChatPageWindow>()>;
void SetChatPageWindowMaker(ChatPageWindowMaker maker);
// Null while no maker is installed.
std::unique_ptr<IChatPageWindow> MakeChatPageWindow();
