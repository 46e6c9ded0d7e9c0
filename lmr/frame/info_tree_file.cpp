/*
 * Reads a tree file into sections, each with its chain of categories and the items under it.
 * ReadInfoTreeFile lists the section names, drops blank and reserved ones, then reads the keys of
 * each section left and turns their values into entries. SplitInfoTreeText makes both cuts, the
 * name at "-" and the value at ";". No state is kept between calls.
 */
#include "lmr/frame/info_tree_file.h"

#include "common/config/ini_file.h"

#include <cstring>
#include <strings.h>

namespace {

// Sections that fill the menus or hold the service list.
constexpr const char* kReservedSectionPrefixes[] = {"添加主菜单", "添加资料子菜单", "_系统信息_", "$$$$$$"};
constexpr char kSeparatorKeyPrefix[] = "菜单分割条";
constexpr char kUrlKindWord[] = "url";

bool StartsWithNoCase(const CString& text, const char* prefix) {
    const size_t length = std::strlen(prefix);
    return static_cast<size_t>(text.GetLength()) >= length &&
           ::strncasecmp(text.GetString(), prefix, length) == 0;
}

bool IsReservedSection(const CString& name) {
    for (const char* prefix : kReservedSectionPrefixes)
        if (StartsWithNoCase(name, prefix))
            return true;
    return false;
}

// The selection file matters only for a word that is neither empty nor "url"; those two give the
// same kind in both files.
BYTE KindOf(const CString& kindWord, bool selectionFile) {
    if (kindWord.IsEmpty())
        return kInfoTreeNoKind;
    if (kindWord.CompareNoCase(kUrlKindWord) == 0)
        return kInfoTreeUrlKind;
    return selectionFile ? kSelectTreeItemKind : kInfoTreeItemKind;
}

} // namespace

bool IsSelectStockTreeFile(const CString& fileName) {
    return fileName.CompareNoCase(kSelectStockTreeFileName) == 0;
}

// "A;;B" gives "A", "" and "B". An empty text gives one empty part, so the result always has a
// first element.
std::vector<CString> SplitInfoTreeText(const CString& text, char separator) {
    std::vector<CString> parts;
    int start = 0;
    for (int at = text.Find(separator); at >= 0; at = text.Find(separator, start)) {
        parts.push_back(text.Mid(start, at - start));
        start = at + 1;
    }
    parts.push_back(text.Mid(start));
    return parts;
}

std::vector<InfoTreeSection> ReadInfoTreeFile(const CString& path, bool selectionFile) {
    std::vector<InfoTreeSection> sections;
    CStringArray names;
    ReadIniKeyNames(nullptr, names, path);
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        CString name = names[i];
        // The trimmed name serves the checks and the tree; keys and values are still read under
        // names[i], the name as listed.
        name.Trim();
        if (name.IsEmpty() || IsReservedSection(name))
            continue;
        InfoTreeSection section;
        section.name = name;
        section.categories = SplitInfoTreeText(name, '-');
        CStringArray keys;
        ReadIniKeyNames(names[i], keys, path);
        for (INT_PTR k = 0; k < keys.GetSize(); ++k) {
            if (StartsWithNoCase(keys[k], kSeparatorKeyPrefix))
                continue;
            const std::vector<CString> parts =
                SplitInfoTreeText(ReadIniText(names[i], keys[k], "", path), ';');
            // A value without ";" is skipped. "x;" has two parts, the second empty, and is kept as
            // an item that opens nothing; parts after the second are ignored.
            if (parts.size() < 2)
                continue;
            section.entries.push_back({keys[k], parts[0], KindOf(parts[1], selectionFile)});
        }
        sections.push_back(std::move(section));
    }
    return sections;
}
