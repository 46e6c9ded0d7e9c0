// Feeds arbitrary bytes as a quote server's login answer to the station test's load reader and to the
// page frame's answer reader, and as a region line of the login windows' region file.
#include "common/controls/login_pos_region.h"
#include "lmr/frame/login_answer_options.h"
#include "lmr/tools/data/login_load_block.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    LONG load[kLoginLoadValues] = {};
    ReadLoginLoadBlock(data, size, load);
    LoginAnswer answer;
    if (ReadLoginAnswer(data, size, &answer))
        LoginAnswerDelay(answer);
    LoginPosRegion region;
    ParseLoginPosRegion(CString(std::string(reinterpret_cast<const char*>(data), size).c_str()), region);
    return 0;
}
