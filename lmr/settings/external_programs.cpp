/*
 * Turns the user's list of outside programs into entries and menu commands. A command id becomes a
 * profile key, the value under it is split at ";" and its pieces fill an entry in a fixed order.
 * The menu is built by reading each of its ids this way and leaving out hidden or untitled ones.
 * Normalize supplies placeholders, and a start folder where it can be taken from the command.
 */
#include "lmr/settings/external_programs.h"

#include "lmr/settings/config_files.h"

#include "common/config/marvane_app.h"
#include "common/formula/formula_text.h"
#include "platform/base/coll_types.h"
#include "platform/window/menu.h"

#include <cstdlib>

namespace {
constexpr char kNoValue[] = "无";
constexpr char kUntitled[] = "[无标题]";

bool IsNone(const CString& text) {
    return text.IsEmpty() || text == kNoValue;
}

void FillIfEmpty(CString& field) {
    if (field.IsEmpty())
        field = kNoValue;
}

// A command such as "C:\Tools\x.exe": a drive letter and a folder separator.
bool HasDrivePart(const CString& command) {
    // The length is tested first so that index 1 exists. "C:x.exe" has no separator and does not
    // count.
    return command.GetLength() >= 2 && command[1] == ':' && command.Find('\\') >= 0;
}
} // namespace

void ExternalProgramEntry::Normalize() {
    if (title.IsEmpty())
        title = kUntitled;
    FillIfEmpty(command);
    FillIfEmpty(parameters);
    FillIfEmpty(identifier);
    if (!startFolder.IsEmpty())
        return;
    // The folder is cut at a backslash, so slashes are turned first: "C:/Tools/x.exe" gives the
    // folder "C:\Tools\", while "x.exe" gives "无".
    command.Replace('/', '\\');
    if (HasDrivePart(command))
        startFolder = command.Left(command.ReverseFind('\\') + 1);
    else if (command.IsEmpty() || command.CompareNoCase(kNoValue) == 0)
        command = kNoValue;
    else
        startFolder = kNoValue;
}

bool ExternalProgramEntry::IsUsable() const {
    // The title placeholder "[无标题]" counts as a title here, so for a new entry it is the command
    // "无" that decides.
    return !IsNone(title) && !IsNone(command);
}

CString ReadExternalProgram(const CString& key, ExternalProgramEntry* entry) {
    IMarvaneApp* app = GetMarvaneApp();
    if (app == nullptr)
        return CString();
    const CString value = app->GetProfileString(GetConfigFileName(kConfigExternalPrograms), key, "");
    CStringArray fields;
    // The split drops empty pieces, so a field without content must hold "无" to keep its place: in
    // "a;b;;c" the c is the third field and lands in parameters.
    if (SplitStringToArray(value, ";", fields) < 2)
        return CString();
    if (entry != nullptr) {
        CString* const targets[] = {&entry->title, &entry->command, &entry->parameters, &entry->identifier,
                                    &entry->startFolder};
        const int count = static_cast<int>(fields.GetSize());
        for (int i = 0; i < count && i < 5; ++i)
            *targets[i] = fields[i];
        if (count > 5)
            entry->type = std::atoi(fields[5]);
    }
    return fields[0];
}

CString ReadExternalProgramById(UINT id, ExternalProgramEntry* entry) {
    if (!kExternalProgramCommands.Contains(id))
        return CString();
    CString key;
    key.Format("%u", id);
    return ReadExternalProgram(key, entry);
}

int InsertExternalProgramMenuItems(CMenu* menu) {
    if (menu == nullptr || menu->m_hMenu == nullptr)
        return 0;
    UINT position = menu->GetMenuItemCount();
    int inserted = 0;
    for (UINT id = kExternalProgramMenuCommands.first; id <= kExternalProgramMenuCommands.last; ++id) {
        // A new entry for each id keeps one program's type from carrying over to the next. Its
        // default 0x30 lacks the hidden bit, so a value without a type is shown.
        ExternalProgramEntry entry;
        const CString title = ReadExternalProgramById(id, &entry);
        if (entry.HasType(ExternalProgramEntry::kHiddenFromMenu) || title.IsEmpty())
            continue;
        menu->InsertMenu(position++, MF_BYPOSITION | MF_STRING, id, title);
        ++inserted;
    }
    return inserted;
}
