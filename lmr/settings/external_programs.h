#pragma once
// The outside programs the user listed in the application profile, section "外部程序": one value
// per menu command (28902 to 28912, the key being the command in decimal), six fields joined by
// ";": title, command, parameters, identifier, start folder, type. The program only reads them; up
// to ten appear as menu commands, and pages start programs described the same way.
#include "lmr/tables/command_ids.h"
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

class CMenu;

struct ExternalProgramEntry {
    static constexpr int kNewEntryType = 0x30;
    // Type bit of an entry that stays out of the menu.
    static constexpr int kHiddenFromMenu = 2;

    ExternalProgramEntry() { Normalize(); }
    // Placeholders for what is empty: "[无标题]" for the title, "无" for command, parameters and
    // identifier; the start folder is the command's folder when the command has a drive part.
    void Normalize();
    // A title and a command that are neither empty nor "无".
    bool IsUsable() const;
    int HasType(int bits) const { return type & bits; }

    int type = kNewEntryType;
    CString title;
    CString command;
    CString parameters;
    CString identifier;
    CString startFolder;
};

// The title of the profile value under the key ("" for an empty value or one of fewer than two
// fields); with an entry, fills its fields as far as the value has them.
CString ReadExternalProgram(const CString& key, ExternalProgramEntry* entry);
// The same for a command of 28902 to 28912; "" without reading for any other.
CString ReadExternalProgramById(UINT id, ExternalProgramEntry* entry);
// Appends the menu's programs (28902 to 28911, skipping hidden and untitled ones) at the menu's
// end; how many it appended, 0 without a menu.
int InsertExternalProgramMenuItems(CMenu* menu);
