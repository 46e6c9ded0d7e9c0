#pragma once
// The pages the program's browser views visited, kept in "UrlHistory.ini" of the settings folder as
// the browser history the favourites window lists: one section per page, named by its number, with
// its address, title and times (YYYYMMDDhhmmss as a number, so later times compare greater).
#include "platform/base/cstring.h"

#include <memory>
#include <string>
#include <vector>

struct ZovHistoryUrl {
    CString address;
    CString title;
    double lastVisited = 0;
    double lastUpdated = 0;
    double expires = 0;
};

// The pages of the file's text in its order; lines that are no section or known key are skipped.
std::vector<std::unique_ptr<ZovHistoryUrl>> ParseUrlHistory(const std::string& text);
// The pages of the file; a missing file gives none.
std::vector<std::unique_ptr<ZovHistoryUrl>> LoadUrlHistory();
// Notes a visit: the page's entry (found by its address) gets the title and the time, or a new entry
// is added; only the most recent pages are kept. A secret the program filled into the address is not
// kept with it (address_secrets.h).
void RecordUrlVisit(const CString& address, const CString& title);
// Newest last update first; equal times keep their order.
void SortHistoryNewestFirst(std::vector<std::unique_ptr<ZovHistoryUrl>>* history);
