#pragma once
// What follows the user's signing in again through the login command besides the chat: pages of
// higher folders that show the session reload. The program installs the handler.
#include <functional>

void SetSignedInAgainHandler(std::function<void()> handler);
// Runs the installed handler; nothing without one.
void NotifySignedInAgain();
