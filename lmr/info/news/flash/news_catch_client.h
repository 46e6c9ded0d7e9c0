#pragma once
// The news-catch client: one gSOAP context that calls the service's conditionalCatchNews operation
// (SOAP 1.1, RPC-encoded, "urn:NewsCatchService", empty SOAPAction). Texts pass as UTF-8 both
// ways. A call gives up after 5 s without a connection and 15 s without progress in sending or
// receiving. A context serves one thread at a time.
#include <string>

struct soap;

class NewsCatchClient {
public:
    static constexpr int kDefaultPort = 8930;

    NewsCatchClient();
    ~NewsCatchClient();
    NewsCatchClient(const NewsCatchClient&) = delete;
    NewsCatchClient& operator=(const NewsCatchClient&) = delete;

    // 0 on success, else gSOAP's status (a fault's code when the service answered a fault). After a
    // sent request `newsJson` is null, or points to the answer's text, which lives in the context
    // until its next call.
    int ConditionalCatchNews(const std::string& endpoint, const std::string& key,
                             const std::string& clientTime, const std::string& newsCatchTime, int action,
                             const char** newsJson);

private:
    soap* soap_;
};
