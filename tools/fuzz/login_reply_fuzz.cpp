// A login reply as a server sends it: the head, the configuration text and what follows. It is
// applied in a program folder of its own, so every file it writes stays there.
#include "lmr/settings/login_deal.h"

#include "common/config/user_path.h"
#include "fuzz_program_folder.h"
#include "platform/base/bounded_bytes.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    UseFuzzProgramFolder("login_reply");
    static const bool folder = std::filesystem::create_directories(
        platform::NativePath(static_cast<LPCSTR>(GetUserPath(kUserPathSettings, 0))));
    (void)folder;
    LoginDealTask task;
    task.rights = std::make_unique<UserRights>();
    // The worker's copy: the received bytes, bounded, and zeroes up to the length the head gives.
    task.reply.assign(data, data + size);
    if (size >= login_reply::kTextOffset) {
        const LONG length = BoundedBytes(data, size).Field<LONG>(login_reply::kTextLengthOffset);
        if (length > 0 && static_cast<size_t>(length) < (1u << 20))
            task.reply.resize(std::max(size, login_reply::kHeadAndTerminator + static_cast<size_t>(length)),
                              0);
    }
    ApplyLoginReply(task);
    return 0;
}
