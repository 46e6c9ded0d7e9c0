#pragma once
// What the program hands the folders below the chat: the chat page's window.
class ServiceSet;

void InstallChat(ServiceSet& services);
