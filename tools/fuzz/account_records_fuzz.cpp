// Answers arbitrary bytes as an account-service request record from the quote channel, for a
// service with one function's table.
#include "tools/peers/account_records_service.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static peers::AccountRecordService& service = []() -> peers::AccountRecordService& {
        static peers::AccountRecordService made;
        made.SetTable(20054, {{"l_service_no", "vc_service_name"}, {{"11", "news"}}});
        made.SetError(20100, 7, "taken");
        return made;
    }();
    service.Answer(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
