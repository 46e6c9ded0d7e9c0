#pragma once
// The chat library "sio.dll" of the program folder and its four entry points, process-wide. Every
// chat client binds it again when it is made; a missing entry point stays null and its caller skips
// the call. A library that cannot be loaded ends the program, which cannot chat without it.
#include "lmr/chat/chat_room.h"

struct ChatLibrary {
    ZovConnectProc connect = nullptr;
    ZovJoinRoomProc joinRoom = nullptr;
    ZovSetClientSetChatRoomProc setChatRoom = nullptr;
    ZovSendNewMessageProc sendNewMessage = nullptr;
};

// Loads the library (from the program folder only, never from the current folder) and binds it.
void BindChatLibrary();
const ChatLibrary& GetChatLibrary();
