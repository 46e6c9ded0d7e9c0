/*
 * Keeps named formula combinations in one profile section and converts between their stored text
 * and lists of groups. Loading reads a value through the application and parses it into newly
 * allocated records; saving joins the groups into text and writes that under the combination's
 * name. Listing the names instead reads the profile file directly, because it needs the section's
 * keys rather than one value.
 */
#include "lmr/settings/favorite_groups.h"

#include "common/config/marvane_app.h"
#include "common/config/program_profile.h"
#include "common/formula/formula_text.h"
#include "platform/base/file.h"
#include "platform/base/profile.h"
#include "platform/controls/combo_box.h"

#include <vector>

namespace {

CString ProfileFile() {
    return ProgramProfileFile();
}

} // namespace

int LoadFavoriteEntries(CStringArray& names) {
    if (GetMarvaneApp() == nullptr)
        return 0;
    const CString file = ProfileFile();
    CFileStatus status{};
    if (!CFile::GetStatus(file, status) || status.m_size == 0)
        return 0;
    // The names are part of the file, and each one's closing zero takes the place of the "="
    // behind it, so the file's size is room enough; one byte more ends the list.
    std::vector<char> buffer(static_cast<size_t>(status.m_size) + 1, 0);
    // A null key asks for all key names of the section, each ended by a zero.
    const DWORD used = GetPrivateProfileString(kFavoriteSection, nullptr, "", buffer.data(),
                                               static_cast<DWORD>(buffer.size()), file);
    for (DWORD at = 0; at < used && buffer[at] != 0;) {
        const CString name(buffer.data() + at);
        names.Add(name);
        // Steps over the name and its zero: for "AB" and "CD" the offset goes 0, 3, 6 and the loop
        // ends.
        at += static_cast<DWORD>(name.GetLength()) + 1;
    }
    return static_cast<int>(names.GetSize());
}

int ParseFavoriteGroups(LPCSTR text, std::vector<ZovWizardData*>* groups) {
    CStringArray pieces;
    SplitStringToArray(text, ";", pieces);
    for (int i = 0; i < pieces.GetSize(); ++i) {
        CStringArray parts;
        // A piece made only of commas has no parts and gives no group, so parts[0] below exists.
        if (SplitStringToArray(pieces[i], ",", parts) == 0)
            continue;
        auto* group = new ZovWizardData;
        group->name = parts[0];
        for (int k = 1; k < parts.GetSize(); ++k)
            group->formulas.Add(parts[k]);
        groups->push_back(group);
    }
    return static_cast<int>(groups->size());
}

int LoadFavoriteGroups(LPCSTR name, std::vector<ZovWizardData*>* groups) {
    IMarvaneApp* app = GetMarvaneApp();
    const CString text = app != nullptr ? app->GetProfileString(kFavoriteSection, name, "") : CString();
    return ParseFavoriteGroups(text, groups);
}

void SaveFavoriteEntry(LPCSTR key, LPCSTR value) {
    if (IMarvaneApp* app = GetMarvaneApp())
        app->WriteProfileString(kFavoriteSection, key, value);
}

CString FavoriteGroupsText(const std::vector<ZovWizardData*>& groups) {
    CString text;
    for (size_t i = 0; i < groups.size(); ++i) {
        const ZovWizardData* group = groups[i];
        if (group == nullptr || group->name.IsEmpty())
            continue;
        text += group->name;
        for (int k = 0; k < group->formulas.GetSize(); ++k)
            text += "," + group->formulas[k];
        // The test goes by position, not by what is still to be written: a nameless last group
        // leaves a ";" at the end, which parsing skips.
        if (i + 1 != groups.size())
            text += ";";
    }
    return text;
}

int SaveFavoriteGroups(LPCSTR name, const std::vector<ZovWizardData*>& groups) {
    if (name == nullptr || *name == 0)
        return 0;
    // The 1 returned afterwards says only that the name was not empty; SaveFavoriteEntry reports
    // nothing back.
    SaveFavoriteEntry(name, FavoriteGroupsText(groups));
    return 1;
}

void FillFavoriteCombo(CComboBox* combo) {
    CStringArray names;
    // Asked before the box is cleared, so an empty section leaves its items alone.
    if (combo == nullptr || LoadFavoriteEntries(names) == 0)
        return;
    combo->ResetContent();
    for (int i = 0; i < names.GetSize(); ++i)
        combo->AddString(names[i]);
}
