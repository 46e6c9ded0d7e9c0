#pragma once
// A favourites or search-result file made known to the user's trees: its node under the group of
// the main window's information-tree bar, and the same node for the tree pages of the information
// frame, told through the active page frame.
#include "platform/base/cstring.h"
#include "platform/base/win_types.h"

inline constexpr const char* kFavouritesGroup = "我的收藏";
inline constexpr const char* kSearchGroup = "我的检索";

class CDlgToolBarInfoTree;
class CPageFrameBase;

// The information-tree bar of the main window, or null.
CDlgToolBarInfoTree* MainInfoTreeBar();

// The operation and its record to each of the information frame's three tree pages that exists.
void SendToTreePages(CPageFrameBase* frame, WPARAM operation, LPARAM data);
// The item of the caption goes from the user's own folders of the tree pages.
void RemoveInfoFileNode(const CString& caption);
// flag: 0 for a favourites file, 1 for search results.
void AnnounceInfoFile(const CString& group, const CString& caption, const CString& path, int flag);
// The file's title: its name without folder and extension.
CString InfoFileTitle(const CString& path);
