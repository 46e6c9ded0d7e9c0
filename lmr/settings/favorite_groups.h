#pragma once
// Named indicator combinations kept as keys of one section of the application profile: each key a
// combination's name, its value the groups joined by ";", each group its figure's formula followed
// by the formulas drawn over it, each preceded by ",".
#include "common/formula/zov_wizard_data.h"
#include "platform/base/coll_types.h"
#include "platform/base/cstring.h"

#include <vector>

class CComboBox;

// The profile section that holds the combinations.
inline constexpr const char* kFavoriteSection = "我的收藏夹";

// Appends every combination's name in file order; the array's size (0 without an application or
// with a missing or empty profile file).
int LoadFavoriteEntries(CStringArray& names);
// Appends one record per group of the combination (none for a missing key); the caller owns them.
// The array's size.
int LoadFavoriteGroups(LPCSTR name, std::vector<ZovWizardData*>* groups);
void SaveFavoriteEntry(LPCSTR key, LPCSTR value);
// 0 without writing for an empty name, else 1.
int SaveFavoriteGroups(LPCSTR name, const std::vector<ZovWizardData*>& groups);
// The combination's text as it is stored; groups without a name are left out.
CString FavoriteGroupsText(const std::vector<ZovWizardData*>& groups);
// The groups of a stored text, appended; runs of separators count as one.
int ParseFavoriteGroups(LPCSTR text, std::vector<ZovWizardData*>* groups);
// With at least one combination the box lists their names in file order; else it stays as it is.
void FillFavoriteCombo(CComboBox* combo);
