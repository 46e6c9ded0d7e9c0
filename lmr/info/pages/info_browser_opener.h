#pragma once
// The program's one floating information browser ("资讯浏览"), made on first use, filled with a
// browse request and brought up when it is hidden or minimised; and the opener through which the
// lower windows (intraday panes, the news bar, the trees, the lists) hand it their items.
#include "lmr/info/pages/info_browse_request.h"

class CDlgUOInfoDataBrowse;
struct InfoPopupRequest;

// The floating browser, or null while none is open.
CDlgUOInfoDataBrowse* FloatingInfoBrowser();
// listEnabled: the title list is shown (a plain text shows without it). Both it and the owner (null:
// the main window) shape only the browser the call makes; an open one is reused as it is.
CDlgUOInfoDataBrowse* ShowInfoBrowser(const InfoBrowseRequest& request, BOOL listEnabled = TRUE,
                                      CWnd* owner = nullptr);
// The opener the program installs for InfoPopupRequest; 1 when the browser shows the items.
int OpenInfoPopupInBrowser(const InfoPopupRequest& request);
