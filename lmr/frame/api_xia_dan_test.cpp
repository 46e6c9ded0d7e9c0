/*
 * Checks the container binding against fake libraries and a missing one: what a load needs, what a
 * window request gives, and that a loaded library is not swapped.
 */
#include "lmr/frame/api_xia_dan.h"

#include <gtest/gtest.h>

namespace {

TEST(ApiXiaDanTest, TheBindingHoldsOnlyWithTheContainerAndLoginEntries) {
    const struct {
        const char* name;
        const char* library;
        bool loads;
    } cases[] = {
        {"the container library", FAKE_BIZ_CONTNR_PATH, true},
        {"no such library", "/nonexistent/BizContnr.dll", false},
        {"a library without the entries", FAKE_DOWNLOAD_PATH, false},
    };
    for (const auto& c : cases) {
        // A fresh binding for each case, since one that holds a library answers true to any later
        // Load.
        CApiXiaDan binding;
        EXPECT_EQ(binding.Load(c.library), c.loads) << c.name;
        EXPECT_EQ(binding.GetContainerWindow(0) != nullptr, c.loads) << c.name;
    }
}

TEST(ApiXiaDanTest, TheContainerComesFromTheLibraryAndAThrowingCallGivesNone) {
    CApiXiaDan binding;
    ASSERT_TRUE(binding.Load(FAKE_BIZ_CONTNR_PATH));
    // The path names nothing, so true can only come from the library loaded above.
    EXPECT_TRUE(binding.Load("/nonexistent/other.dll")) << "a loaded library stays";
    EXPECT_EQ(binding.GetContainerWindow(0), reinterpret_cast<HWND>(0x5000));
    EXPECT_EQ(binding.GetContainerWindow(-1), nullptr);
    binding.ResetLoginState();
    EXPECT_EQ(binding.GetLoginState(), 0);
}

} // namespace
