#include "lmr/chat/install_chat.h"

#include "lmr/chat/duilib_dialog.h"
#include "lmr/views/chat_page_window.h"

void InstallChat() {
    SetChatPageWindowMaker([] { return std::make_unique<CDuiLib_Dialog>(); });
}
