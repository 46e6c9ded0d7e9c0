/*
 * Checks the single-instance rule with two calls in one process, and the form of the program
 * folder.
 */
#include "inkpane/program_start.h"

#include <gtest/gtest.h>

#include "platform/base/kernel_objects.h"

namespace inkpane {
namespace {

TEST(InkpaneProgramStart, SecondInstanceIsRefusedWhileTheFirstRuns) {
    HANDLE first = nullptr;
    ASSERT_TRUE(EinzelInstanzSichern(first));
    ASSERT_NE(first, nullptr);
    HANDLE second = nullptr;
    EXPECT_FALSE(EinzelInstanzSichern(second));
    // The refused call has opened a handle too. The name lives until its last handle is closed, so
    // both must go before the third attempt.
    CloseHandle(second);
    CloseHandle(first);
    HANDLE again = nullptr;
    EXPECT_TRUE(EinzelInstanzSichern(again));
    CloseHandle(again);
}

TEST(InkpaneProgramStart, ProgramFolderEndsInABackslash) {
    const std::string folder = ProgrammOrdner();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '\\');
    EXPECT_EQ(folder.find('/'), std::string::npos);
}

} // namespace
} // namespace inkpane
