/*
 * Exercises loading and saving of the chip settings through a real profile file. Each test starts
 * with an empty file and an application object, because loading and saving return 0 without one.
 * The settings record is shared by the whole process, so the fixture copies it on construction and
 * puts it back in TearDown; without that, one test's values would reach the next.
 */
#include "lmr/chart/drawing/figures/move_cost_settings.h"

#include "platform/testing/test_environment.h"
#include "platform/window/win_app.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

class CMoveCostTestApp : public CWinApp {
public:
    CMoveCostTestApp() : CWinApp("MoveCostTest") {
        // The base class keeps this name in malloc memory, so the old one is freed and the new one
        // comes from strdup.
        std::free(const_cast<char*>(m_pszProfileName));
        m_pszProfileName = strdup("Setting\\Quillmere.ini");
    }
};

// Differs from the defaults in mode, steps and earlier day counts, so a load that took effect can
// be told from one that did not. No day count is zero, so loading leaves the bytes unchanged.
MoveCostData ActivityTenToHundred() {
    MoveCostData data{};
    data.mode = 2;
    for (int i = 0; i < 10; ++i) {
        data.steps[i] = i;
        data.daysBefore[i] = (i + 1) * 7;
        data.daysAfter[i] = (i + 1) * 10;
    }
    data.countBefore = 10;
    data.countAfter = 10;
    return data;
}

class MoveCostSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { platform::testing::WriteTestFile("Setting\\Quillmere.ini", ""); }
    void TearDown() override { *GetMoveCostGlobal() = saved; }
    void Store(const void* bytes, UINT size) {
        app.WriteProfileBinary("UserData", "MoveCostData", static_cast<LPBYTE>(const_cast<void*>(bytes)),
                               size);
    }

    const MoveCostData saved = *GetMoveCostGlobal();
    CMoveCostTestApp app;
};

TEST_F(MoveCostSettingsTest, OnlyAStoredRecordOfItsExactSizeReplacesTheSettings) {
    const MoveCostData stored = ActivityTenToHundred();
    // One byte longer than the record, so storing 149 bytes reads inside the buffer.
    std::vector<BYTE> bytes(sizeof stored + 1);
    std::memcpy(bytes.data(), &stored, sizeof stored);
    EXPECT_EQ(LoadMoveCostData(), 0) << "no value yet";
    for (UINT size : {100u, 147u, 149u}) {
        Store(bytes.data(), size);
        EXPECT_EQ(LoadMoveCostData(), 0) << size;
        // Mode 1 and 100 days are the defaults; the refused record holds 2 and 70.
        EXPECT_EQ(GetMoveCostGlobal()->mode, 1) << size;
        EXPECT_EQ(GetMoveCostGlobal()->daysBefore[9], 100) << size;
    }
    Store(bytes.data(), sizeof stored);
    EXPECT_EQ(LoadMoveCostData(), 1);
    EXPECT_EQ(std::memcmp(GetMoveCostGlobal(), &stored, sizeof stored), 0);
}

TEST_F(MoveCostSettingsTest, TheSavedRecordIsWhatTheNextStartLoads) {
    MoveCostData& data = *GetMoveCostGlobal();
    data.daysAfter[2] = 35;
    data.mode = 2;
    ASSERT_EQ(SaveMoveCostData(), 1);
    const MoveCostData written = data;
    // Undoes the edit in memory, so the values can only come back from the profile.
    data = saved;
    ASSERT_EQ(LoadMoveCostData(), 1);
    EXPECT_EQ(std::memcmp(&data, &written, sizeof data), 0);
    BYTE* raw = nullptr;
    UINT size = 0;
    ASSERT_TRUE(app.GetProfileBinary("UserData", "MoveCostData", &raw, &size));
    EXPECT_EQ(size, 148u);
    EXPECT_EQ(std::memcmp(raw, &written, size), 0) << "stored byte for byte";
    delete[] raw;
}

TEST_F(MoveCostSettingsTest, EditedCountsStayWithinTheTenSlots) {
    struct Case {
        LONG count;
        LONG kept;
    };
    // Covers both sides of each limit and the largest LONG.
    const Case cases[] = {{-3, 0}, {0, 0}, {7, 7}, {10, 10}, {11, 10}, {0x7FFFFFFF, 10}};
    for (const Case& c : cases) {
        MoveCostData stored = ActivityTenToHundred();
        stored.countBefore = c.count;
        stored.countAfter = c.count;
        stored.daysAfter[4] = 0;
        Store(&stored, sizeof stored);
        ASSERT_EQ(LoadMoveCostData(), 1);
        EXPECT_EQ(GetMoveCostGlobal()->countBefore, c.kept) << c.count;
        EXPECT_EQ(GetMoveCostGlobal()->countAfter, c.kept) << c.count;
        EXPECT_EQ(GetMoveCostGlobal()->daysAfter[4], -1) << "a day count of 0 is an empty slot";
    }
}

} // namespace
