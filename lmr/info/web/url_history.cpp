/*
 * Keeps the visited pages as sections of an ini text. A visit is recorded by parsing the whole
 * file, changing the list and writing it out again inside one locked rewrite. The list runs from
 * the oldest recorded visit to the newest, and the trimming relies on that order.
 */
#include "lmr/info/web/url_history.h"

#include "lmr/frame/address_secrets.h"

#include "common/config/uo_tools.h"
#include "common/config/user_path.h"
#include "platform/base/locked_rewrite.h"
#include "platform/base/native_path.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace {
// Enough for the pages of a session or two; the oldest visits go first.
constexpr size_t kMostPages = 100;

std::string HistoryPath() {
    return platform::NativePath(static_cast<LPCSTR>(GetUserPath(kUserPathSettings, 0) + "UrlHistory.ini"));
}

// A line as it is stored: no line breaks inside a value.
std::string OneLine(const CString& text) {
    std::string line = static_cast<LPCSTR>(text);
    std::replace(line.begin(), line.end(), '\r', ' ');
    std::replace(line.begin(), line.end(), '\n', ' ');
    return line;
}

// Sections are numbered afresh from 0 at each write, so a number is a place in the list and no
// lasting name of a page.
std::string HistoryText(const std::vector<std::unique_ptr<ZovHistoryUrl>>& history) {
    std::string text;
    // With 14-digit times the three lines take 28, 28 and 24 characters, 80 in all, which fits
    // with the closing null.
    char times[96];
    for (size_t i = 0; i < history.size(); ++i) {
        const ZovHistoryUrl& page = *history[i];
        std::snprintf(times, sizeof times, "LastVisited=%.0f\r\nLastUpdated=%.0f\r\nExpires=%.0f\r\n",
                      page.lastVisited, page.lastUpdated, page.expires);
        text += "[" + std::to_string(i) + "]\r\nURL=" + OneLine(page.address) +
                "\r\nTitle=" + OneLine(page.title) + "\r\n" + times;
    }
    return text;
}

// The date moves six digits up to make room for the time: 20300102 and 30405 give 20300102030405,
// which a double holds exactly.
double Now() {
    return static_cast<double>(CUOTools::TodayNumber()) * 1000000.0 + CUOTools::CurrentTimeNumber();
}
} // namespace

std::vector<std::unique_ptr<ZovHistoryUrl>> ParseUrlHistory(const std::string& text) {
    std::vector<std::unique_ptr<ZovHistoryUrl>> history;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // Lines are split at the line feed, so the carriage return of a CRLF ending is still
        // there.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // Any line that starts with a bracket opens a new page; the number in it is not read.
        if (!line.empty() && line.front() == '[') {
            history.push_back(std::make_unique<ZovHistoryUrl>());
            continue;
        }
        const size_t equals = line.find('=');
        if (history.empty() || equals == std::string::npos)
            continue;
        const std::string key = line.substr(0, equals);
        const std::string value = line.substr(equals + 1);
        ZovHistoryUrl& page = *history.back();
        if (key == "URL")
            page.address = value.c_str();
        else if (key == "Title")
            page.title = value.c_str();
        else if (key == "LastVisited")
            page.lastVisited = std::strtod(value.c_str(), nullptr);
        else if (key == "LastUpdated")
            page.lastUpdated = std::strtod(value.c_str(), nullptr);
        else if (key == "Expires")
            page.expires = std::strtod(value.c_str(), nullptr);
    }
    // A section without an address names no page.
    std::erase_if(history,
                  [](const std::unique_ptr<ZovHistoryUrl>& page) { return page->address.IsEmpty(); });
    return history;
}

std::vector<std::unique_ptr<ZovHistoryUrl>> LoadUrlHistory() {
    std::string text;
    if (!platform::ReadWholeFile(HistoryPath(), text))
        return {};
    return ParseUrlHistory(text);
}

void RecordUrlVisit(const CString& visited, const CString& title) {
    // Stripped before the search, so visits that differ only in such a secret share one entry.
    const CString address = AddressWithoutSecrets(visited);
    if (address.IsEmpty())
        return;
    // Reading, changing and writing happen under one lock, so a visit noted elsewhere in between
    // is not lost.
    platform::RewriteFileLocked(HistoryPath(), [&](std::string& content) {
        std::vector<std::unique_ptr<ZovHistoryUrl>> history = ParseUrlHistory(content);
        auto found =
            std::find_if(history.begin(), history.end(), [&](const std::unique_ptr<ZovHistoryUrl>& page) {
                return page->address == address;
            });
        std::unique_ptr<ZovHistoryUrl> page;
        if (found != history.end()) {
            // The entry is taken out of its old place and appended below. The move leaves a null
            // pointer in the list, which must be erased before anything looks at it.
            page = std::move(*found);
            history.erase(found);
        } else {
            page = std::make_unique<ZovHistoryUrl>();
            page->address = address;
        }
        // An entry found again keeps its expiry; the title and both times are replaced.
        page->title = title;
        page->lastVisited = page->lastUpdated = Now();
        history.push_back(std::move(page));
        // The front holds the oldest visits, so with 101 pages the first one goes.
        if (history.size() > kMostPages)
            history.erase(history.begin(), history.begin() + static_cast<long>(history.size() - kMostPages));
        content = HistoryText(history);
        return true;
    });
}

void SortHistoryNewestFirst(std::vector<std::unique_ptr<ZovHistoryUrl>>* history) {
    std::stable_sort(history->begin(), history->end(),
                     [](const std::unique_ptr<ZovHistoryUrl>& a, const std::unique_ptr<ZovHistoryUrl>& b) {
                         // Strictly greater, as the sort requires: equal times must compare false
                         // both ways, and the stable sort then keeps their order.
                         return a->lastUpdated > b->lastUpdated;
                     });
}
