#include "lmr/account/shell_open_command.h"

#include "platform/testing/desktop_applications.h"

#include <gtest/gtest.h>

namespace {

TEST(ShellOpenCommandTest, ANameCountsWhenTheDesktopHasAReaderForItsType) {
    platform::testing::DesktopApplications desktop;
    desktop.InstallReaderFor("application/pdf");
    const struct {
        const char* name;
        int found;
    } cases[] = {
        {"report.pdf", 1}, {".pdf", 1}, {"archive.tar.pdf", 1}, {"研究报告.PDF", 1}, {"noextension", 0},
        {"", 0},           {".doc", 0}, {"list.torrent", 0},    {"x.lmrnokind", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HasShellOpenCommand(c.name), c.found) << c.name;
    EXPECT_EQ(HasShellOpenCommand(nullptr), 0);
}

} // namespace
