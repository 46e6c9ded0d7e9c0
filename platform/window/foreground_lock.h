#pragma once
// The keyboard stays where the user works. A window the program activates on its own (a timer, a
// socket, another thread) while the user is typing or clicking in another of its windows shows but
// does not take the activation: the thread is not handling the user's input, and the last key or
// click, a short while ago, went to another window that still has the activation. Whatever the
// thread does while it works off a key or a click, until its queue runs dry or a timer comes, counts
// as the user's doing, so a window opened from a command that key posted still comes to the front.
#include "platform/window/win_messages.h"

namespace platform {

// How long after the user's last key or click an activation the user did not cause is held back.
constexpr uint64_t kForegroundLockMs = 3000;

// A message the thread has just taken from its queue.
void NoteMessageTaken(const MSG& msg);
// The thread found its queue empty.
void NoteQueueDrained();
// Whether activating top now would take the keyboard from the window the user works in.
bool ActivationHeldBack(HWND top);

} // namespace platform
