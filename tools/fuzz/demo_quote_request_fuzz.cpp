// Answers an arbitrary request body as the demo quote server would, for a logged-in connection.
#include "tools/demo_market/demo_quote_server.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const DemoModel model(7, 20261216);
    static DemoQuoteServer server(model);
    DemoQuoteServer::Session session;
    session.loggedIn = true;
    server.Answer(session, std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
