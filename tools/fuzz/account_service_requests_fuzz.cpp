// Arbitrary form posts to the account service: the first byte picks the path, the rest is the body.
#include "tools/peers/account_service_peer.h"
#include "tools/peers/test_ca.h"
#include "tools/peers/tls_server_context.h"

#include <cstdint>
#include <stdlib.h>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built once, on the first input, so every input of the run meets the same service and
    // account. The static ca is finished first and therefore outlives the service made from it.
    static peers::AccountServicePeer& service = []() -> peers::AccountServicePeer& {
        char folder[] = "/tmp/account_service_fuzz_XXXXXX";
        static const peers::TestCa ca(mkdtemp(folder));
        static peers::AccountServicePeer made(peers::TlsServerContext::Of(ca));
        made.AddAccount({"13800000001", "pw", "nick", "u-1", "https://img.example/1.png", "tk", "T-1"});
        return made;
    }();
    static const char* const kPaths[] = {"/interface/login",    "/token",
                                         "/resource",           "/api/tradesync",
                                         "/interface/message",  "/interface/checkoutMobile",
                                         "/interface/register", "/timestamp.txt"};
    // The first byte must exist, and size - 1 below would wrap around for an empty input.
    if (size == 0)
        return 0;
    peers::RecordedRequest request;
    // The top bit picks the method without affecting the path, as 128 is a multiple of the eight
    // paths: 0x81 gives GET, and 129 % 8 = 1 picks /token.
    request.method = data[0] & 0x80 ? "GET" : "POST";
    request.target = kPaths[data[0] % (sizeof kPaths / sizeof kPaths[0])];
    request.body.assign(reinterpret_cast<const char*>(data) + 1, size - 1);
    service.Answer(request);
    return 0;
}
