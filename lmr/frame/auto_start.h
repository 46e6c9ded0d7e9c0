#pragma once
// Starting the program at logon: the value "lumora" of the current user's run key in the registry
// store, holding the running program's full path. Nothing outside the program's own folders is
// touched.
#include "platform/base/win_types.h"

inline constexpr char kAutoStartKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Run\\";
inline constexpr char kAutoStartValue[] = "lumora";

// Sets (on) or removes the value; the error of opening the key, else the result of closing it.
LONG SetAutoStart(bool on);
