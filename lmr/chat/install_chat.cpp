#include "lmr/chat/install_chat.h"

#include "lmr/chat/chat_page_window.h"
#include "lmr/views/view_chat.h"

void InstallChat(ServiceSet& services) {
    services.Fill(ChatWindowMaker, &CChatPageWindow::Make);
}
