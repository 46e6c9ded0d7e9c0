#pragma once
// The demo's web services as its tests meet them: pages fetched with the terminal's own HTTP client
// (the layer's WinINet, which checks certificates against the authority a test trusts), a test
// authority for the HTTPS side, and the content folder of the sources.
#include "platform/net/wininet.h"
#include "platform/testing/test_environment.h"
#include "tools/peers/test_ca.h"
#include "tools/peers/tls_server_context.h"

#include <memory>
#include <optional>
#include <string>

struct DemoFetched {
    DWORD status = 0;
    std::string body;
};

// A GET of the address, or nothing when no answer came (refused, unreachable, untrusted).
inline std::optional<DemoFetched> DemoFetch(const std::string& url) {
    HINTERNET session = InternetOpen("demo test", INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0);
    HINTERNET request = InternetOpenUrl(session, url.c_str(), nullptr, 0, INTERNET_FLAG_RELOAD, 0);
    std::optional<DemoFetched> fetched;
    if (request != nullptr) {
        DemoFetched answer;
        DWORD size = sizeof answer.status;
        HttpQueryInfo(request, HTTP_QUERY_STATUS_CODE | HTTP_QUERY_FLAG_NUMBER, &answer.status, &size,
                      nullptr);
        char buffer[8192];
        DWORD read = 0;
        while (InternetReadFile(request, buffer, sizeof buffer, &read) && read > 0)
            answer.body.append(buffer, read);
        fetched = answer;
        InternetCloseHandle(request);
    }
    InternetCloseHandle(session);
    return fetched;
}

// A test authority in the test's folder and the server identity it signed.
struct DemoTestAuthority {
    peers::TestCa ca{platform::testing::TestProgramFolder(), "demo"};
    std::shared_ptr<peers::TlsServerContext> identity = peers::TlsServerContext::Of(ca);
};
