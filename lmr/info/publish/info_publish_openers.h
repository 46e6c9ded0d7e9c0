#pragma once
// The two publishing dialogs as the page frame's commands open them: a new modeless compose dialog
// for each command, and the maintenance dialog for a user with a publishing right.
#include "platform/window/wnd.h"

// The compose dialog, or null when the user has no publishing right.
class CInfoSend* OpenInfoCompose(CWnd* parent);
// The maintenance dialog; a user without a publishing right is told so and gets none.
class CInfoModify* OpenInfoMaintenance(CWnd* parent);
