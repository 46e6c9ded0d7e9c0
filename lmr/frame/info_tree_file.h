#pragma once
// The tree files of the information-tree bar, "InfoTree.ini" and "SelectStockTree.ini" in the
// settings folder. Each section is a path of categories joined by "-"; each key is an item caption
// and its value the item's target and kind word joined by ";". Sections of the menus and of the
// system's own entries, and menu separators, are no part of the tree. The files are the user's to
// edit and the servers' to replace: whatever they hold gives a tree or an empty one.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

#include <vector>

inline constexpr const char* kInfoTreeFileName = "InfoTree.ini";
inline constexpr const char* kSelectStockTreeFileName = "SelectStockTree.ini";

// The kinds of the record an item carries: what a click on it opens.
inline constexpr BYTE kInfoTreeItemKind = 4;
inline constexpr BYTE kInfoTreeUrlKind = 6;
inline constexpr BYTE kSelectTreeItemKind = 7;
// An item whose kind word is empty opens nothing.
inline constexpr BYTE kInfoTreeNoKind = 255;

struct InfoTreeEntry {
    CString caption;
    CString target;
    BYTE kind = kInfoTreeItemKind;
};

struct InfoTreeSection {
    CString name;
    // The section name cut at "-": the chain of category nodes the entries hang under.
    std::vector<CString> categories;
    std::vector<InfoTreeEntry> entries;
};

// Whether the file name names the stock-selection tree (case ignored).
bool IsSelectStockTreeFile(const CString& fileName);
// The sections of the tree file at the path in file order, reserved ones left out; an unreadable
// file gives none.
std::vector<InfoTreeSection> ReadInfoTreeFile(const CString& path, bool selectionFile);
// The text cut at every separator, empty parts kept.
std::vector<CString> SplitInfoTreeText(const CString& text, char separator);
