#include "common/stock/hk_install_file.h"

#include <string>
#include <thread>

namespace {

TEST(HkInstallFileTest, WrittenOnAWorkerReadWholeElsewhere) {
    EXPECT_TRUE(GetHkInstallFile().IsEmpty());
    const std::string first(300, 'a'), second(20, 'b');
    std::thread installer([&] {
        for (int i = 0; i < 2000; ++i)
            SetHkInstallFile((i % 2 ? first : second).c_str());
        SetHkInstallFile(nullptr);
    });
    // Under the thread checker an unguarded slot shows as a race; here every read is one whole value.
    for (int i = 0; i < 2000; ++i) {
        const CString seen = GetHkInstallFile();
        EXPECT_TRUE(seen.IsEmpty() || seen == first.c_str() || seen == second.c_str());
    }
    installer.join();
    EXPECT_TRUE(GetHkInstallFile().IsEmpty());
}

} // namespace
