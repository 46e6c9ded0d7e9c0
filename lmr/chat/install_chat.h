#pragma once
// What the program hands the folders below the chat: the chat page's window, and the video
// player that the main window shows again when it is minimised.
class ServiceSet;

void InstallChat(ServiceSet& services);
