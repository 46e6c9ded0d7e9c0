#pragma once
// The information tree page's browse dialog: the information browser made from its embedded
// template as the page's child, the opener that shows an information column on that page, and the
// shower of a column's titles that the download dialog received.
#include "lmr/info/web/info_tree_disp.h"

#include "platform/base/cstring.h"

#include <memory>
#include <vector>

std::unique_ptr<InfoTreeBrowser> MakeInfoTreeBrowseDialog(CInfoTreeDisp* page);
struct InfoFavouriteRecord;
struct InfoTitleList;

// The column of "InfoTree.ini"'s section shown on the information tree page; its titles are asked
// for through the title-list download.
void OpenInfoColumnOnTreePage(const CString& column, const CString& section);
// The titles listed on the information tree page, the first one selected.
void ShowTitleListOnTreePage(const InfoTitleList& list);
// The records of a favourites file listed on the information tree page under the list's name, the
// selected one (-1 for none) marked.
void ShowFavouritesOnTreePage(const CString& name, const std::vector<InfoFavouriteRecord>& records,
                              int selected);
