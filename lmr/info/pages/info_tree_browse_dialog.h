#pragma once
// The information tree page's browse dialog: the information browser made from its embedded
// template as the page's child, and the opener that shows an information column on that page.
#include "lmr/info/web/info_tree_disp.h"

#include "platform/base/cstring.h"

#include <memory>

std::unique_ptr<InfoTreeBrowser> MakeInfoTreeBrowseDialog(CInfoTreeDisp* page);
// The column of "InfoTree.ini"'s section shown on the information tree page.
void OpenInfoColumnOnTreePage(const CString& column, const CString& section);
