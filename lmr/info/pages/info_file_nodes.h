#pragma once
// A favourites or search-result file made known to the user's trees: its node under the group of
// the main window's information-tree bar, and the same node for the tree pages of the information
// frame, told through the active page frame.
#include "platform/base/cstring.h"

inline constexpr const char* kFavouritesGroup = "我的收藏";
inline constexpr const char* kSearchGroup = "我的检索";

// flag: 0 for a favourites file, 1 for search results.
void AnnounceInfoFile(const CString& group, const CString& caption, const CString& path, int flag);
// The file's title: its name without folder and extension.
CString InfoFileTitle(const CString& path);
