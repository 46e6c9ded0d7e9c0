#pragma once
// Fetching a page's body from an http or https address for the information views: a fresh copy
// (no cache), limits on connecting and on the whole exchange, and a cap on what a body may hold.
#include "platform/base/cstring.h"

#include <string>

// The body of a status-200 answer, read to its end and at most kMostPageBytes; false for another
// address kind, an error or another status. Runs on any thread.
bool FetchWebPageBody(const CString& address, std::string* body);
constexpr size_t kMostPageBytes = 16u << 20;
