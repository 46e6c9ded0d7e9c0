#pragma once
// Fills a category tree from a tree file of the settings folder: each section's chain of
// categories (made where the tree lacks them) with the section's items under it, each item carrying
// its node. The deepest first item ends selected; the tree keeps the file's name and checksum, so
// that it can tell later whether the file changed.
#include "platform/base/cstring.h"
#include "platform/controls/tree_view.h"

class CNewsTreeCtrl;

// lastItem, when given, receives the last item made.
void FillNewsTreeFromFile(CNewsTreeCtrl* tree, const CString& fileName, HTREEITEM* lastItem);
