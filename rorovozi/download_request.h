#pragma once
// What one download asks of a web service: a GET of the address, or, with a form, a POST of the
// form (percent-encoded, "application/x-www-form-urlencoded") to the address. Logins, session keys,
// passwords and orders travel in forms, never in an address, so an address may be logged without
// its query and a form never is.
#include <string>

struct DownloadRequest {
    std::string url;
    std::string form;

    bool operator==(const DownloadRequest& other) const = default;
};
