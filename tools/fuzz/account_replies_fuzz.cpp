// Feeds arbitrary bytes as the account services' replies: the profile (an object or one wrapped in
// an array) and its members, and a public-address echo reply.
#include "common/config/json_fields.h"
#include "lmr/account/account_reply.h"
#include "lmr/account/public_ip_lookup.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const CString reply(std::string(reinterpret_cast<const char*>(data), size));
    const CString profile = FirstJsonObject(reply);
    CString member;
    GetJsonString(profile, "nickname", member);
    JsonTextGbk(reply, "content");
    ParseIpReply(reply);
    return 0;
}
