#pragma once
// Fetching one address into memory over the program's Internet functions (certificates checked):
// only a whole answer with status 200 counts, and a body larger than the caller allows is refused.
#include "platform/base/cstring.h"

#include <cstddef>
#include <string>

enum class UrlFetchStatus { Done, NoConnection, NotOk, TooLarge };

struct UrlFetchAnswer {
    UrlFetchStatus status = UrlFetchStatus::NoConnection;
    // The status line as the server gave it ("HTTP/1.1 404 Not Found"); empty without an answer.
    std::string statusLine;
    std::string body;
};

UrlFetchAnswer FetchUrlBody(const CString& url, size_t maxBytes);
