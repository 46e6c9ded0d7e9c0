/*
 * Registers two chat functions in the caller's service set, so other folders can call them without
 * including the chat's headers.
 */
#include "lmr/chat/install_chat.h"

#include "lmr/chat/chat_page_window.h"
#include "lmr/chat/video_windows.h"
#include "lmr/frame/main_frame/main_frame.h"
#include "lmr/views/view_chat.h"

void InstallChat(ServiceSet& services) {
    services.Fill(ChatWindowMaker, &CChatPageWindow::Make);
    services.Fill(CMainFrame::ReshowVideoPlayer, &ReshowOpenVideoWindow);
}
