#pragma once
#include "lmr/services/service_slot.h"
// What follows the user's signing in again through the login command besides the chat: pages of
// higher folders that show the session reload. The program installs the handler.

inline ServiceSlot<void()> SignedInAgainHandler{"SignedInAgainHandler"};
// Runs the installed handler; nothing without one.
void NotifySignedInAgain();
