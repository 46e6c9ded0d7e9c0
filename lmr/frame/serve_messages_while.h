#pragma once
// Waiting for a worker whose reports are sent to windows of this thread: the thread's messages are
// served while the worker is busy.
#include <atomic>

void ServeMessagesWhile(const std::atomic<bool>& busy);
