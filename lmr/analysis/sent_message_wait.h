#pragma once
// Waiting on the user-interface thread for a worker that may itself be waiting in a message it sent
// to this thread's windows: the sent messages are served while the wait lasts.
#include <functional>

void ServeSentMessagesUntil(const std::function<bool()>& done);
