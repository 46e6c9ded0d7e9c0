#pragma once
// Accelerator tables: keys that become commands. Tables are registered beside the code that owns
// them, as menus and string tables are, and loaded by id or name.
#include <initializer_list>

#include "platform/window/win_messages.h"

#define FVIRTKEY 0x01
#define FNOINVERT 0x02
#define FSHIFT 0x04
#define FCONTROL 0x08
#define FALT 0x10

struct ACCEL {
    BYTE fVirt;
    WORD key;
    WORD cmd;
};
typedef ACCEL* LPACCEL;

HACCEL CreateAcceleratorTable(LPACCEL entries, int count);
BOOL DestroyAcceleratorTable(HACCEL table);
// Copies up to count entries (all when entries is null: then returns the table's size).
int CopyAcceleratorTable(HACCEL table, LPACCEL entries, int count);
// By id (MAKEINTRESOURCE) or name; the instance is ignored. Null when no table has the name.
HACCEL LoadAccelerators(HINSTANCE instance, LPCSTR name);
// A key message matching an entry is sent to hwnd as WM_COMMAND (the command, 1 in the high word)
// and TRUE returned; the message is then not to be dispatched.
int TranslateAccelerator(HWND hwnd, HACCEL table, LPMSG msg);

namespace platform {

// Registers an accelerator table under a numeric id or a name:
//   static const platform::AcceleratorTableRegistrar s_keys(IDR_MAIN, {{FVIRTKEY | FCONTROL, 'O', ID_OPEN}});
struct AcceleratorTableRegistrar {
    AcceleratorTableRegistrar(UINT id, std::initializer_list<ACCEL> entries);
    AcceleratorTableRegistrar(const char* name, std::initializer_list<ACCEL> entries);
};

} // namespace platform
