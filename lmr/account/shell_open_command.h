#pragma once
// Whether the desktop has a program that opens files of a name's type. On this system that is the
// default application the desktop names for the type of the name's extension.
#include "platform/base/win_types.h"

// A file name or an extension with its leading dot; 1 when a program opens such files.
int HasShellOpenCommand(LPCSTR name);
