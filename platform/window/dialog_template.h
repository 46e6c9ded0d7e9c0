#pragma once
// Dialog templates without a resource compiler: C++ tables registered by template id, and the
// in-memory binary form (DLGTEMPLATE and DLGITEMTEMPLATE, or their extended form) that code builds
// byte by byte. Dialog units map to pixels through base units pinned per font face and size.
#include <string>
#include <vector>

#include "platform/window/win_styles.h"

// Dialog styles.
#define DS_ABSALIGN 0x01L
#define DS_SYSMODAL 0x02L
#define DS_LOCALEDIT 0x20L
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_NOIDLEMSG 0x100L
#define DS_SETFOREGROUND 0x200L
#define DS_3DLOOK 0x0004L
#define DS_FIXEDSYS 0x0008L
#define DS_NOFAILCREATE 0x0010L
#define DS_CONTROL 0x0400L
#define DS_CENTER 0x0800L
#define DS_CENTERMOUSE 0x1000L
#define DS_CONTEXTHELP 0x2000L
#define DS_SHELLFONT (DS_SETFONT | DS_FIXEDSYS)

#pragma pack(push, 2)
struct DLGTEMPLATE {
    DWORD style;
    DWORD dwExtendedStyle;
    WORD cdit;
    short x;
    short y;
    short cx;
    short cy;
};
struct DLGITEMTEMPLATE {
    DWORD style;
    DWORD dwExtendedStyle;
    short x;
    short y;
    short cx;
    short cy;
    WORD id;
};
#pragma pack(pop)
static_assert(sizeof(DLGTEMPLATE) == 18 && sizeof(DLGITEMTEMPLATE) == 18);
typedef DLGTEMPLATE* LPDLGTEMPLATE;
typedef const DLGTEMPLATE* LPCDLGTEMPLATE;
typedef DLGITEMTEMPLATE* LPDLGITEMTEMPLATE;

// The base units of the system font: LOWORD horizontal, HIWORD vertical.
LONG GetDialogBaseUnits();

namespace platform {

// The class atoms a binary template may name a control class by.
enum : WORD {
    kAtomButton = 0x0080,
    kAtomEdit = 0x0081,
    kAtomStatic = 0x0082,
    kAtomListBox = 0x0083,
    kAtomScrollBar = 0x0084,
    kAtomComboBox = 0x0085,
};
// The class name of an atom ("BUTTON" ...), or null for another number.
LPCSTR ClassNameOfAtom(WORD atom);

struct DialogItem {
    int id = 0;
    std::string className{}; // "BUTTON", "EDIT", "SysListView32" ...
    std::string text{};      // GBK; "#123" names a resource by number
    DWORD style = 0;         // WS_CHILD is implied
    short x = 0, y = 0, cx = 0, cy = 0;
    DWORD exStyle = 0;
};

struct DialogTemplate {
    UINT id = 0;
    std::string caption{}; // GBK
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    std::string face{}; // empty: the system font
    WORD pointSize = 0;
    std::vector<DialogItem> items{};
    std::string className{}; // empty: the dialog class
    WORD weight = 0;         // extended form only
    BYTE italic = 0;
};

// Registers a table under its id (a namespace-scope object beside the code that uses it) for the
// library the object lives in; a later table of the same id and library replaces the earlier one,
// and the table goes when the object does (its library unloaded).
struct DialogResource {
    explicit DialogResource(DialogTemplate table);
    ~DialogResource();
    DialogResource(const DialogResource&) = delete;
    DialogResource& operator=(const DialogResource&) = delete;
};
// The table registered under the id: the library's own first (null: the program's), then the
// program's, then any other; null when there is none.
const DialogTemplate* FindDialogTemplate(UINT id, const void* library);
// The same for the library of the code that calls it.
const DialogTemplate* FindDialogTemplate(UINT id);

// The binary template: DLGTEMPLATE, then DWORD-aligned items; DS_SETFONT is set when a face is given.
std::vector<BYTE> BuildDialogTemplate(const DialogTemplate& table);
// Reads a binary template of either form. Returns false on a template it cannot read.
bool ParseDialogTemplate(const void* bytes, DialogTemplate* out);

// Base units for a face and point size, pinned to the values the layouts were designed with;
// an empty face gives the system font's.
SIZE DialogBaseUnits(const std::string& face, int pointSize);

} // namespace platform
