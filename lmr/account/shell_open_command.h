#pragma once
// Whether the desktop's registry names a program that opens files of a name's type: the type of
// the extension and an "open" verb of that type with a command.
#include "platform/base/win_types.h"

// A file name or an extension with its leading dot; 1 when an opening command is registered.
int HasShellOpenCommand(LPCSTR name);
