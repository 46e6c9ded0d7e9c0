#pragma once
// One step of the wait loops the library runs inside a notification or while its own dialog works:
// idle processing while the queue is empty, then one waiting message taken and dispatched.
#include "platform/base/win_types.h"

// 1 when a message was dispatched (the counter starts again from 0), else 0. The counter is the
// idle count handed to the application, increased each time.
int PumpOneMessage(LONG& idleCount);
